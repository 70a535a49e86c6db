// SettingsFile: group and key lookup, value parsing, and the exact bytes written.
#include <climits>
#include <functional>
#include <optional>
#include <vector>

#include "settings/SettingsFile.h"
#include "settings_test_support.h"

namespace {

using SettingsTest::ReadBytes;
using SettingsTest::WriteBytes;

// Fallback handed to ReadLong in the lookup table. No row's Content holds this number, so getting
// it back means the key was not found, while a key with an unreadable value such as "MainX = abc"
// gives 0.
constexpr int32_t LongDefault = 7777;
// The same marker for ReadString. It differs from the empty string, which is what a key with
// nothing after its = gives.
const char* const StringDefault = "dflt";

// One row of the lookup table: a whole file, the groups selected in it, and what reading one key
// must then return. An expectation left as {} is not checked, so a row can test the number, the
// string or both.
struct LookupCase {
  const char* Name;
  std::string Content;
  std::vector<const char*> Groups;  // selected in order; none = read before any header
  // Result of the last SelectGroup only. Rows without groups must say true here, because the test
  // starts from true and no call changes it.
  bool LastGroupFound;
  const char* Key;
  std::optional<int32_t> Long;       // expected ReadLong, when checked
  std::optional<std::string> String; // expected ReadString, when checked
};

// Each row becomes a file of its own, so rows do not depend on each other. Where both readers are
// checked they answer from the same line: "MainX = abc" is 0 as a number and "abc" as a string. A
// row that expects LongDefault or StringDefault states that the key must not be found.
const LookupCase LookupCases[] = {
    // Keys are matched whole.
    {"File_10 does not answer for File_1", "[FILES]\r\nFile_10 = ten\r\nFile_1 = one\r\n", {"FILES"}, true,
     "File_1", {}, "one"},
    {"File_2 absent although File_10 and File_1 exist", "[FILES]\r\nFile_10 = ten\r\nFile_1 = one\r\n", {"FILES"},
     true, "File_2", LongDefault, StringDefault},
    {"longer key is not a match", "[EDITOR]\r\nMainXY = 1\r\nMainX = 2\r\n", {"EDITOR"}, true, "MainX", 2, {}},
    {"space inside a key is part of it", "[EDITOR]\r\nMain X = 1\r\n", {"EDITOR"}, true, "MainX", LongDefault, {}},
    {"tab before a key is not skipped", "[EDITOR]\r\n\tMainX = 1\r\n", {"EDITOR"}, true, "MainX", LongDefault, {}},
    {"line without = is no key line", "[EDITOR]\r\nMainX 5\r\n", {"EDITOR"}, true, "MainX", LongDefault, {}},
    {"empty key is never looked up", "[EDITOR]\r\n = 5\r\n", {"EDITOR"}, true, "", LongDefault, StringDefault},

    // Spelling of key lines.
    {"lower case key, no spaces", "[EDITOR]\r\nmainx=42\r\n", {"EDITOR"}, true, "MainX", 42, "42"},
    {"many spaces around key and =", "[EDITOR]\r\n   MainX    =    42\r\n", {"EDITOR"}, true, "MainX", 42, "42"},
    {"comment line", "[EDITOR]\r\n;MainX = 5\r\n", {"EDITOR"}, true, "MainX", LongDefault, {}},
    {"comment after spaces", "[EDITOR]\r\n   ;MainX = 5\r\n", {"EDITOR"}, true, "MainX", LongDefault, {}},
    {"first of two wins", "[EDITOR]\r\nMainX = 1\r\nMainX = 2\r\n", {"EDITOR"}, true, "MainX", 1, "1"},
    {"bare LF lines", "[EDITOR]\nMainX = 9\nLccPath = x\n", {"EDITOR"}, true, "LccPath", {}, "x"},
    {"last line without line end", "[EDITOR]\r\nMainX = 77", {"EDITOR"}, true, "MainX", 77, "77"},

    // Values.
    {"letters read as 0", "[EDITOR]\r\nMainX = abc\r\n", {"EDITOR"}, true, "MainX", 0, "abc"},
    {"nothing after = is empty, not default", "[EDITOR]\r\nMainX =\r\n", {"EDITOR"}, true, "MainX", 0, ""},
    {"number never taken from the next line", "[EDITOR]\r\nMainX =\r\n12\r\n", {"EDITOR"}, true, "MainX", 0, ""},
    {"leading value spaces lost, trailing kept", "[PREFS]\r\nTempPath =   C:\\t mp\\  \r\n", {"PREFS"}, true,
     "TempPath", {}, "C:\\t mp\\  "},
    {"negative", "[E]\r\nK = -5\r\n", {"E"}, true, "K", -5, {}},
    {"plus sign", "[E]\r\nK = +7\r\n", {"E"}, true, "K", 7, {}},
    {"tab before digits skipped as atoi does", "[E]\r\nK = \t8\r\n", {"E"}, true, "K", 8, {}},
    {"digits then text", "[E]\r\nK = 12abc\r\n", {"E"}, true, "K", 12, {}},
    {"sign apart from digits", "[E]\r\nK = - 5\r\n", {"E"}, true, "K", 0, {}},
    {"largest int32", "[E]\r\nK = 2147483647\r\n", {"E"}, true, "K", INT32_MAX, {}},
    {"smallest int32", "[E]\r\nK = -2147483648\r\n", {"E"}, true, "K", INT32_MIN, {}},
    {"above int32 saturates", "[E]\r\nK = 2147483648\r\n", {"E"}, true, "K", INT32_MAX, {}},
    {"far below int32 saturates", "[E]\r\nK = -99999999999999999999999\r\n", {"E"}, true, "K", INT32_MIN, {}},

    // Groups.
    {"lower case header", "[editor]\r\nMainX = 3\r\n", {"EDITOR"}, true, "MainX", 3, {}},
    {"text after ] ignored", "[EDITOR] settings of the frame\r\nMainX = 3\r\n", {"EDITOR"}, true, "MainX", 3, {}},
    {"header without ]", "[EDITOR\r\nMainX = 3\r\n", {"EDITOR"}, true, "MainX", 3, {}},
    {"space before [ is no header", " [EDITOR]\r\nMainX = 3\r\n", {"EDITOR"}, false, "MainX", LongDefault, {}},
    {"longer group name is no match", "[EDITORS]\r\nMainX = 3\r\n", {"EDITOR"}, false, "MainX", LongDefault, {}},
    {"groups in any order", "[FILES]\r\nMainX = 1\r\n[EDITOR]\r\nMainX = 2\r\n", {"EDITOR"}, true, "MainX", 2, {}},
    {"key of another group not found", "[PREFS]\r\nMainX = 1\r\n[EDITOR]\r\nMainY = 2\r\n", {"EDITOR"}, true,
     "MainX", LongDefault, {}},
    {"group ends at next header", "[EDITOR]\r\n[PREFS]\r\nMainX = 1\r\n", {"EDITOR"}, true, "MainX", LongDefault, {}},
    {"failed select forgets the previous group", "[EDITOR]\r\nMainX = 1\r\n", {"EDITOR", "NOPE"}, false, "MainX",
     LongDefault, StringDefault},
    {"before any select: lines above the first header", "MainX = 3\r\n[EDITOR]\r\nMainX = 4\r\n", {}, true, "MainX",
     3, {}},
    {"before any select: nothing above the first header", "[EDITOR]\r\nMainX = 4\r\n", {}, true, "MainX",
     LongDefault, {}},
    {"empty file", "", {"EDITOR"}, false, "MainX", LongDefault, StringDefault},
};

// SettingsFile is used without a handle, so the open file and the selected group are state shared
// by all tests in this program. The fixture closes it after each test to keep one test from
// leaking into the next.
class SettingsFileTest : public SettingsTest::ScratchFolder {
 protected:
  // Also reached when an ASSERT leaves a test early with a file still open. Close comes first so
  // that the base class tears down with no settings file open.
  void TearDown() override {
    SettingsFile::Close();
    ScratchFolder::TearDown();
  }
};

// Runs each table row through the same sequence: write the file, open it, select the groups, read
// the key, close.
TEST_F(SettingsFileTest, LooksUpGroupsAndKeysAndParsesValues) {
  const std::string path = PathOf("Zelvora.prefs");
  for (const LookupCase& c : LookupCases) {
    SCOPED_TRACE(c.Name);
    WriteBytes(path, c.Content);
    ASSERT_TRUE(SettingsFile::Open(path.c_str()));
    bool found = true;
    // Only the last result is kept. For {"EDITOR", "NOPE"} found goes true, then false, and the
    // reads that follow must give defaults rather than EDITOR's values.
    for (const char* group : c.Groups) found = SettingsFile::SelectGroup(group);
    EXPECT_EQ(found, c.LastGroupFound);
    // Tests whether an expectation is present, not its value, so an expected 0 is still compared.
    if (c.Long) {
      EXPECT_EQ(SettingsFile::ReadLong(c.Key, LongDefault), *c.Long);
    }
    // An expected empty string counts as present too and is compared.
    if (c.String) {
      EXPECT_EQ(SettingsFile::ReadString(c.Key, StringDefault), *c.String);
    }
    // The next row rewrites the same path, so the file is released first.
    SettingsFile::Close();
  }
}

// A lookup must start from the top of the selected group each time, whatever was read before.
TEST_F(SettingsFileTest, ReadsDoNotMoveTheGroupPosition) {
  const std::string path = PathOf("Zelvora.prefs");
  WriteBytes(path, "[EDITOR]\r\nMainX = 1\r\nMainY = 2\r\n[PREFS]\r\nMainX = 3\r\n");
  ASSERT_TRUE(SettingsFile::Open(path.c_str()));
  ASSERT_TRUE(SettingsFile::SelectGroup("EDITOR"));
  EXPECT_EQ(SettingsFile::ReadLong("MainY", 0), 2);
  // MainX stands above MainY, which was just read. A search going on from the last hit would miss
  // it, or run into PREFS and return 3.
  EXPECT_EQ(SettingsFile::ReadLong("MainX", 0), 1);
  EXPECT_EQ(SettingsFile::ReadLong("MainY", 0), 2);
}

// After a failed Open the readers still answer, each with the default it was given, so callers
// need no separate path for a first start.
TEST_F(SettingsFileTest, MissingFileGivesDefaultsEverywhere) {
  const std::string path = PathOf("absent.prefs");
  EXPECT_FALSE(SettingsFile::Open(path.c_str()));
  EXPECT_FALSE(SettingsFile::SelectGroup("EDITOR"));
  EXPECT_EQ(SettingsFile::ReadLong("MainX", 5), 5);
  EXPECT_EQ(SettingsFile::ReadString("LccPath", "x"), "x");
  // A null default comes back as an empty string.
  EXPECT_EQ(SettingsFile::ReadString("LccPath", nullptr), "");
  // Open only reads: a failed attempt must not leave an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(path));
}

// One row of the write table: Write runs between Create and Close, and Bytes is the entire file
// expected afterwards.
struct WriteCase {
  const char* Name;
  std::function<void()> Write;
  std::string Bytes;
};

TEST_F(SettingsFileTest, WritesExactBytes) {
  using namespace SettingsFile;
  // While writing, SelectGroup puts out a header line instead of searching. Text is cut at its
  // first line break before the rest of the line is added: "A]\r\nMainX = 1" becomes "A]", and the
  // closing bracket then makes "[A]]".
  const WriteCase cases[] = {
      {"header", [] { SelectGroup("EDITOR"); }, "[EDITOR]\r\n"},
      {"negative number", [] { WriteLong("MainX", -5); }, "MainX = -5\r\n"},
      {"int32 limits", [] { WriteLong("A", INT32_MIN); WriteLong("B", INT32_MAX); },
       "A = -2147483648\r\nB = 2147483647\r\n"},
      {"string kept as is", [] { WriteString("TempPath", " C:\\t mp\\ "); }, "TempPath =  C:\\t mp\\ \r\n"},
      {"absent string is empty", [] { WriteString("LccPath", nullptr); }, "LccPath = \r\n"},
      {"empty key writes nothing", [] { WriteString("", "x"); WriteLong(nullptr, 1); }, ""},
      {"empty comment", [] { WriteComment(""); WriteComment(nullptr); }, ";\r\n;\r\n"},
      {"comment text", [] { WriteComment(" note"); }, "; note\r\n"},
      // Line breaks in given text end it there: nothing after them can become a line.
      {"value cut at CR LF", [] { WriteString("LccPath", "C:\\a.exe\r\n[FILES]\r\nOpenFiles = 9"); },
       "LccPath = C:\\a.exe\r\n"},
      {"value cut at bare LF", [] { WriteString("LccPath", "a\nMainX = 1"); }, "LccPath = a\r\n"},
      {"value cut at bare CR", [] { WriteString("LccPath", "a\rb"); }, "LccPath = a\r\n"},
      {"key cut at line break", [] { WriteLong("Main\nX", 1); }, "Main = 1\r\n"},
      {"comment cut at line break", [] { WriteComment("x\r\nMainX = 1"); }, ";x\r\n"},
      {"group name cut at line break", [] { SelectGroup("A]\r\nMainX = 1"); }, "[A]]\r\n"},
  };
  const std::string path = PathOf("Zelvora.prefs");
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // All rows share one path, so Create must also discard what the previous row wrote.
    ASSERT_TRUE(Create(path.c_str()));
    c.Write();
    // The bytes are compared only once the file is closed and therefore complete.
    Close();
    EXPECT_EQ(ReadBytes(path), c.Bytes);
  }
}

// Writes a file and reads it back, so that both directions are held to the same format.
TEST_F(SettingsFileTest, ValuesWrittenReadBackWithoutInjectedKeys) {
  const std::string path = PathOf("Zelvora.prefs");
  ASSERT_TRUE(SettingsFile::Create(path.c_str()));
  SettingsFile::SelectGroup("PREFS");
  // The trailing spaces must survive, since reading drops only those in front of a value.
  SettingsFile::WriteString("TempPath", "C:\\temp\\  ");
  // Uncut, this value would put a second [FILES] header with OpenFiles = 99 ahead of the real
  // group written below.
  SettingsFile::WriteString("LccPath", "C:\\lcc.exe\r\n[FILES]\r\nOpenFiles = 99");
  SettingsFile::SelectGroup("FILES");
  SettingsFile::WriteLong("OpenFiles", 1);
  SettingsFile::Close();

  ASSERT_TRUE(SettingsFile::Open(path.c_str()));
  ASSERT_TRUE(SettingsFile::SelectGroup("PREFS"));
  EXPECT_EQ(SettingsFile::ReadString("TempPath", ""), "C:\\temp\\  ");
  EXPECT_EQ(SettingsFile::ReadString("LccPath", ""), "C:\\lcc.exe");
  ASSERT_TRUE(SettingsFile::SelectGroup("FILES"));
  EXPECT_EQ(SettingsFile::ReadLong("OpenFiles", 0), 1);
}

// Walks through nothing open, writing, reading and closed again, calling in each state operations
// that belong to another.
TEST_F(SettingsFileTest, OneFileAtATimeAndOperationsOutsideTheirMode) {
  const std::string written = PathOf("written.prefs");
  const std::string other = PathOf("other.prefs");
  WriteBytes(other, "MainX = 3\r\n");

  // Nothing open: writes and Close are harmless.
  SettingsFile::WriteLong("MainX", 1);
  SettingsFile::WriteComment("");
  SettingsFile::Close();

  ASSERT_TRUE(SettingsFile::Create(written.c_str()));
  // In write mode this succeeds without any search, because it writes the header.
  EXPECT_TRUE(SettingsFile::SelectGroup("EDITOR"));
  EXPECT_EQ(SettingsFile::ReadLong("MainX", 5), 5);  // write mode never reads
  SettingsFile::WriteLong("MainX", 1);

  // Open closes the file being written, complete.
  ASSERT_TRUE(SettingsFile::Open(other.c_str()));
  // Only the header and the one WriteLong arrived; the ReadLong between them left no trace.
  EXPECT_EQ(ReadBytes(written), "[EDITOR]\r\nMainX = 1\r\n");
  SettingsFile::WriteLong("MainY", 2);  // read mode never writes
  // Found without a SelectGroup: the key stands above any header, and the group selected while
  // writing no longer applies.
  EXPECT_EQ(SettingsFile::ReadLong("MainX", 0), 3);
  SettingsFile::Close();
  SettingsFile::Close();
  EXPECT_EQ(ReadBytes(other), "MainX = 3\r\n");
  // The file on disk still says 3, but once closed nothing of it is remembered.
  EXPECT_EQ(SettingsFile::ReadLong("MainX", 5), 5);
}

// A failed Create leaves nothing open, so SelectGroup reports false here, unlike in write mode,
// and WriteLong has no effect.
TEST_F(SettingsFileTest, CreateFailsInAMissingFolder) {
  const std::string path = PathOf("no-such-folder/Zelvora.prefs");
  EXPECT_FALSE(SettingsFile::Create(path.c_str()));
  EXPECT_FALSE(SettingsFile::SelectGroup("EDITOR"));
  SettingsFile::WriteLong("MainX", 1);
  // Neither Create nor the later write may make the missing folder.
  EXPECT_FALSE(std::filesystem::exists(PathOf("no-such-folder")));
}

}  // namespace
