// The rules of the Compiler Options dialog: how a chosen file is named in the
// list, what Add accepts, and which values may go into the OptionBlock (each
// checked against what the real writer and reader make of it).
#include <gtest/gtest.h>

#include <string>

#include "buildoptions/FileToAdd.h"
#include "buildoptions/OptionBlock.h"
#include "buildoptions/StoredValues.h"

namespace {

TEST(FileToAdd, FileInTheSourceFolderIsNamedRelativeToIt) {
  struct Case {
    const char* Chosen;
    const char* Folder;
    const char* Named;
  };
  const Case cases[] = {
      {"C:\\Lib\\util.c", "C:\\Lib\\", "util.c"},
      {"C:\\lib\\UTIL.C", "C:\\Lib\\", "UTIL.C"},  // the folder matched without regard to case
      {"c:\\LIB\\Sub\\X.c", "C:\\Lib\\", "Sub\\X.c"},
      {"C:\\Lib\\sub\\x.c", "C:\\Lib\\", "sub\\x.c"},
      {"D:\\other\\y.c", "C:\\Lib\\", "D:\\other\\y.c"},
      {"C:\\Library\\z.c", "C:\\Lib\\", "C:\\Library\\z.c"},  // a longer folder name is another folder
      {"C:\\Li", "C:\\Lib\\", "C:\\Li"},
      {"C:\\Lib\\util.c", "", "C:\\Lib\\util.c"},  // a document never saved has no folder
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileToAdd::RelativeToFolder(c.Chosen, c.Folder), c.Named) << c.Chosen << " in " << c.Folder;
}

TEST(FileToAdd, AddRefusesAFullListNothingAndTheSourceItselfAsTyped) {
  using FileToAdd::Verdict;
  struct Case {
    int Items;
    const char* Text;
    const char* Source;
    Verdict Expected;
  };
  const Case cases[] = {
      {0, "util.c", "C:\\Lib\\main.c", Verdict::Add},
      {29, "util.c", "C:\\Lib\\main.c", Verdict::Add},
      {30, "util.c", "C:\\Lib\\main.c", Verdict::ListFull},
      {30, "", "C:\\Lib\\main.c", Verdict::ListFull},  // the count is checked first
      {31, "util.c", "C:\\Lib\\main.c", Verdict::ListFull},
      {3, "", "C:\\Lib\\main.c", Verdict::Empty},
      {3, "main.c", "C:\\Lib\\main.c", Verdict::SourceFileItself},
      {3, "C:\\Lib\\main.c", "C:\\Lib\\main.c", Verdict::SourceFileItself},
      {3, "MAIN.C", "C:\\Lib\\main.c", Verdict::Add},  // compared with case
      {3, "c:\\lib\\main.c", "C:\\Lib\\main.c", Verdict::Add},
      {3, "sub\\main.c", "C:\\Lib\\main.c", Verdict::Add},
      {3, "main.c", "", Verdict::Add},  // a document never saved
      {3, "main.c", "main.c", Verdict::SourceFileItself},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileToAdd::Check(c.Items, c.Text, c.Source), c.Expected)
        << c.Items << " items, \"" << c.Text << "\" for " << c.Source;
}

// The editor's form of saved bytes: every line break, CR LF or a lone CR or
// LF, is the single character CR.
std::string AsEditorText(const std::string& bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && i > 0 && bytes[i - 1] == '\r') continue;
    text += bytes[i] == '\n' ? '\r' : bytes[i];
  }
  return text;
}

// The options after a save and a reopen, and whether the block stayed one C
// comment that ends where the writer ended it.
struct RoundTrip {
  BuildOptions Read;
  bool OneComment = false;
};

RoundTrip SaveAndReopen(const BuildOptions& options) {
  const std::string block = OptionBlock::Format(options);
  RoundTrip trip;
  trip.OneComment = block.find("*/") == block.size() - 2;
  int32_t storeOptions = 0;
  const std::string rest = OptionBlock::ExtractFromEditorText(AsEditorText("int x;\r\n" + block), trip.Read,
                                                              storeOptions);
  EXPECT_EQ(rest, "int x;\r");
  return trip;
}

constexpr size_t LongestLine = 2000;

TEST(StoredValues, AValueIsRefusedExactlyWhenTheBlockCannotCarryIt) {
  using StoredValues::Fault;
  struct Case {
    std::string Value;
    Fault Expected;
  };
  const Case cases[] = {
      {"", Fault::None},
      {"C:\\Lib\\my lib.desc", Fault::None},
      {"X=1", Fault::None},
      {"C:\\a=b\\x.desc", Fault::None},
      {"A==B=C", Fault::None},
      {"tab\there", Fault::None},
      {"\tedge\t", Fault::None},
      {"/*", Fault::None},
      {"a*b/c", Fault::None},
      {"a*", Fault::None},
      {"/b", Fault::None},
      {"{==Zelvora InfoEnd==}", Fault::None},
      {"two\r\nlines", Fault::LineBreak},
      {"two\rlines", Fault::LineBreak},
      {"two\nlines", Fault::LineBreak},
      {"FOO\r\n * FILE3 = evil.c", Fault::LineBreak},
      {"end*/", Fault::CommentEnd},
      {"*/", Fault::CommentEnd},
      {"a */ b", Fault::CommentEnd},
      {" lead", Fault::OuterBlank},
      {"trail ", Fault::OuterBlank},
      {" ", Fault::OuterBlank},
      {std::string(StoredValues::LongestValue(LongestLine), 'x'), Fault::None},
  };
  const std::string fields[] = {"DescFile", "Files[0]", "Define"};
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.Value + "\"");
    EXPECT_EQ(StoredValues::Check(c.Value, LongestLine), c.Expected);
    for (const std::string& field : fields) {
      SCOPED_TRACE(field);
      BuildOptions options;
      options.FileCount = 1;
      options.Files[0] = "other.c";
      if (field == "DescFile") options.DescFile = c.Value;
      if (field == "Files[0]") options.Files[0] = c.Value;
      if (field == "Define") options.Define = c.Value;
      const RoundTrip trip = SaveAndReopen(options);
      // Accepted values come back as typed inside one comment; each refused
      // one is lost, changed or ends the comment early.
      EXPECT_EQ(trip.OneComment && trip.Read == options, c.Expected == Fault::None);
    }
  }
}

TEST(StoredValues, TheLongestValueFillsTheLongestLineTheLoadPassReads) {
  const size_t longest = StoredValues::LongestValue(LongestLine);
  BuildOptions options;
  options.Define = std::string(longest, 'd');
  const std::string block = OptionBlock::Format(options);
  const size_t start = block.find(" * DEFINE");
  EXPECT_EQ(block.find("\r\n", start) - start, LongestLine);
  EXPECT_EQ(StoredValues::Check(options.Define, LongestLine), StoredValues::Fault::None);
  EXPECT_EQ(StoredValues::Check(options.Define + "d", LongestLine), StoredValues::Fault::TooLong);
}

TEST(StoredValues, FirstRefusalFollowsTheDialogsOrderAndNamesTheField) {
  using StoredValues::Field;
  BuildOptions options;
  options.FileCount = 3;
  options.Files = {"a.c", "b*/.c", "c\r.c", "ignored\r.c"};
  options.Define = " X";
  auto refusal = StoredValues::FirstRefusal(options, LongestLine);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->Where, Field::File);
  EXPECT_EQ(refusal->FileIndex, 1);
  EXPECT_EQ(StoredValues::WarningText(*refusal, LongestLine),
            "File 2 of the Files to include into the Library can't be stored in the source file: it holds "
            "\"*/\", which would end the comment that carries the options.\rPlease change it, or untick "
            "\"Store Options in Source File\".");

  options.DescFile = "x.desc\n";
  refusal = StoredValues::FirstRefusal(options, LongestLine);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->Where, Field::DescFile);

  options = {};
  options.FileCount = 1;
  options.Files[1] = "past the count*/";  // not stored, not checked
  options.Define = std::string(StoredValues::LongestValue(LongestLine) + 1, 'x');
  refusal = StoredValues::FirstRefusal(options, LongestLine);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->Where, Field::Define);
  EXPECT_EQ(refusal->Why, StoredValues::Fault::TooLong);
  EXPECT_EQ(StoredValues::WarningText(*refusal, LongestLine),
            "The Predefined Symbol can't be stored in the source file: it is longer than 1985 characters.\r"
            "Please change it, or untick \"Store Options in Source File\".");

  options.Define = "DEBUG";
  EXPECT_FALSE(StoredValues::FirstRefusal(options, LongestLine));
}

}  // namespace
