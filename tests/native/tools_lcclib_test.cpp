/*
 * Tests the librarian from its arguments to the finished archive. ParseArguments turns the
 * argument list into a Request and a list of errors; Run does the whole job in a given folder. The
 * Run tests compare the folder's names afterwards, so a leftover temporary file or a stale archive
 * shows up as well as wrong content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/ArArchive.h"
#include "common/ObjectFile.h"
#include "lcclib/LccLib.h"
#include "tools_test_support.h"

namespace {

using Args = std::vector<std::string>;
using Lines = std::vector<std::string>;

TEST(LccLib, ReadsItsArguments) {
  const struct Case {
    Args arguments;
    std::string outName;
    Args objects;
    Lines errors;
  } cases[] = {
      {{"/OUT:MyLib.lib", "Util.obj", "Io.obj"}, "MyLib.lib", {"Util.obj", "Io.obj"}, {}},
      {{"/out:My Lib.lib", "my file.obj", ".\\-dash.obj", "./\\/"},
       "My Lib.lib",
       {"my file.obj", "-dash.obj"},
       {"object name '\\/' is not a plain file name: it contains '\\'"}},
      {{"Util.obj"}, "", {"Util.obj"}, {"no archive named: give /OUT:<name>"}},
      {{"/OUT:x.lib"}, "x.lib", {}, {"no object files given"}},
      {{"/OUT:", "a.obj"}, "", {"a.obj"}, {"archive name '' is not a plain file name: it is empty"}},
      {{"/OUT:..\\x.lib", "a.obj"},
       "..\\x.lib",
       {"a.obj"},
       {"archive name '..\\x.lib' is not a plain file name: it contains '\\'"}},
      {{"/OUT:nul.lib", "a.obj"},
       "nul.lib",
       {"a.obj"},
       {"archive name 'nul.lib' is not a plain file name: it is the name of a device"}},
      {{"/OUT:x.lib", "/OUT:y.lib", "a.obj"}, "x.lib", {"a.obj"}, {"/OUT: is given more than once"}},
      {{"/OUT:x.lib", "..\\a.obj", "C:a.obj", "sub/a.obj", ".\\..\\a.obj", "a.obj.", ".", "COM1", "a|b"},
       "x.lib",
       {},
       {"object name '..\\a.obj' is not a plain file name: it contains '\\'",
        "object name 'C:a.obj' is not a plain file name: it contains ':'",
        "object name 'sub/a.obj' is not a plain file name: it contains '/'",
        "object name '..\\a.obj' is not a plain file name: it contains '\\'",
        "object name 'a.obj.' is not a plain file name: it ends with a dot or a blank",
        "object name '.' is not a plain file name: it names a folder, not a file",
        "object name 'COM1' is not a plain file name: it is the name of a device",
        "object name 'a|b' is not a plain file name: it contains '|'"}},
      {{"/OUT:x.lib", "/tmp/a.obj", "-v"},
       "x.lib",
       {},
       {"unknown option '/tmp/a.obj' (write an object named so as .\\/tmp/a.obj)",
        "unknown option '-v' (write an object named so as .\\-v)"}},
      {{"/OUT:x.lib", "a.obj", "A.OBJ"}, "x.lib", {"a.obj"}, {"object 'A.OBJ' is named more than once"}},
      {{"/OUT:A.obj", "a.obj"}, "A.obj", {"a.obj"}, {"the archive 'A.obj' would replace the object of that name"}},
  };
  for (const Case& c : cases) {
    LccLib::Request request;
    Lines errors;
    // The result is true exactly when no error was recorded. The request is filled in either way:
    // refused objects are left out, while a refused archive name stays in OutName, and of two
    // /OUT: options the first counts.
    EXPECT_EQ(LccLib::ParseArguments(c.arguments, request, errors), c.errors.empty()) << c.arguments[0];
    EXPECT_EQ(request.OutName, c.outName);
    EXPECT_EQ(request.Objects, c.objects);
    EXPECT_EQ(errors, c.errors);
  }
}

// Gives the bytes of a valid object file that defines the given functions, with its other two
// lists empty.
std::string ObjectBytes(const std::string& source, const Args& functions) {
  return ObjectFile::Write({source, functions, {}, {}});
}

TEST(LccLib, ArchivesTheObjectsUnderTheirNamesAndLeavesNothingElse) {
  ToolsTest::ScratchFolder folder;
  const std::string util = ObjectBytes("Util.c", {"Util_Add"}), io = ObjectBytes("Io.c", {"Io_Read", "Io_Write"});
  ToolsTest::WriteBytes(folder / "Util.obj", util);
  ToolsTest::WriteBytes(folder / "my io.obj", io);
  // The existing archive holds other bytes, so the test also shows that a successful run replaces
  // it.
  ToolsTest::WriteBytes(folder / "MyLib.lib", "an archive of an earlier run");

  Lines errors;
  ASSERT_TRUE(LccLib::Run(folder.Path, {"/OUT:MyLib.lib", "Util.obj", "my io.obj"}, errors));
  EXPECT_EQ(errors, Lines{});
  // Members must stand in the order of the arguments and hold the object files' bytes unchanged.
  EXPECT_EQ(ToolsTest::ReadBytes(folder / "MyLib.lib"), ArArchive::Write({{"Util.obj", util}, {"my io.obj", io}}));
  // The exact list proves that the inputs are still there and nothing was added beside the
  // archive.
  EXPECT_EQ(folder.Names(), (Args{"MyLib.lib", "Util.obj", "my io.obj"}));
}

// A build step that finds an old archive after a failure could link outdated code, so Run has to
// delete it. The last case fails while the arguments are being checked, before an object is
// opened, and the old archive must go even then.
TEST(LccLib, AFailureWritesNoArchiveAndRemovesAStaleOne) {
  const struct Case {
    const char* name;
    Args objects;
    Lines errors;  // "@" stands for the folder
  } cases[] = {
      {"missing object", {"Util.obj", "Gone.obj"}, {"'@Gone.obj' does not exist"}},
      {"object of another kind",
       {"Util.obj", "Other.obj"},
       {"'Other.obj' is not an object file of Lcc.exe: not an object file (no \"KVOBJ 1\" signature)"}},
      {"folder named like an object", {"Dir.obj"}, {"cannot open '@Dir.obj'"}},
      {"object too large", {"Big.obj"}, {"'@Big.obj' is larger than 16777216 bytes"}},
      {"object outside the folder",
       {"Util.obj", "../Util.obj"},
       {"object name '../Util.obj' is not a plain file name: it contains '/'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolsTest::ScratchFolder folder;
    ToolsTest::WriteBytes(folder / "Util.obj", ObjectBytes("Util.c", {"f"}));
    // This is an ar signature with no members: a readable file, but not an object file.
    ToolsTest::WriteBytes(folder / "Other.obj", "!<arch>\n");
    std::filesystem::create_directory(folder / "Dir.obj");
    ToolsTest::WriteBytes(folder / "Big.obj", "");
    // One byte over the limit is the smallest size that must be refused; resizing gets there
    // without writing 16 MB of data.
    std::filesystem::resize_file(folder / "Big.obj", LccLib::ObjectSizeLimit + 1);
    ToolsTest::WriteBytes(folder / "MyLib.lib", "stale");
    const Args before = folder.Names();

    Args arguments = {"/OUT:MyLib.lib"};
    arguments.insert(arguments.end(), c.objects.begin(), c.objects.end());
    Lines errors;
    EXPECT_FALSE(LccLib::Run(folder.Path, arguments, errors));
    Lines expected;
    for (std::string line : c.errors) {
      // The folder path is not known until the case runs, so it is filled in here. It is joined
      // directly to the file name, with no separator added.
      if (const size_t at = line.find('@'); at != std::string::npos) line.replace(at, 1, folder.Path);
      expected.push_back(line);
    }
    // The removal is reported last, after the error that caused it.
    expected.push_back("removed 'MyLib.lib' of an earlier run");
    EXPECT_EQ(errors, expected);

    // Apart from the old archive, the folder must be just as it was, inputs included.
    Args after = before;
    after.erase(std::find(after.begin(), after.end(), "MyLib.lib"));
    EXPECT_EQ(folder.Names(), after);
  }
}

TEST(LccLib, AnArchiveThatCannotBeWrittenLeavesNoTemporaryFile) {
  ToolsTest::ScratchFolder folder;
  ToolsTest::WriteBytes(folder / "Util.obj", ObjectBytes("Util.c", {"f"}));
  std::filesystem::create_directory(folder / "Out.lib");  // the rename onto a folder fails

  Lines errors;
  EXPECT_FALSE(LccLib::Run(folder.Path, {"/OUT:Out.lib", "Util.obj"}, errors));
  // This must be the only message. The folder in the archive's place is not an archive of an
  // earlier run, so it is neither removed nor reported as such.
  EXPECT_EQ(errors, Lines{"cannot replace '" + folder.Path + "Out.lib'"});
  // The new archive was complete when the rename failed, so its temporary file has to be cleaned
  // up on this path too.
  EXPECT_EQ(folder.Names(), (Args{"Out.lib", "Util.obj"}));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Out.lib"));
}

}  // namespace
