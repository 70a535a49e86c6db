/*
 * Tests how the library maker reads its parameter string and names its files. Parameter strings,
 * some built by ToolCommandLine::LibraryMaker and some written by hand, go through
 * MakerCommandLine::Parse, and the filled request or the exact error text is compared. The last
 * test holds the names LibraryMaker derives against those of BuildNames, so the two sides cannot
 * drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include <string>

#include "build/BuildNames.h"
#include "build/ToolCommandLine.h"
#include "librarymaker/LibraryMaker.h"
#include "librarymaker/MakerCommandLine.h"

namespace {

// In the cases below a listing fills only list and listFile, while a build fills both folders and
// leaves listFile empty.
struct Expected {
  bool list;
  const char* listFile;
  const char* source;
  const char* target;
  bool compressed;
};

// The values 0, 1 and 7 handed to the builder show that a nonzero number, not just 1, asks for
// compression. A backslash before a closing quote does not escape it: "C:\T\" gives C:\T\. Options
// match in either case, but a quoted "/ALL" is a folder name, so that line needs a second,
// unquoted /ALL.
TEST(MakerCommandLine, ReadsTheLinesZelvoraGives) {
  const struct Case {
    std::string parameters;
    Expected expected;
  } cases[] = {
      {ToolCommandLine::LibraryMaker("C:\\Temp\\", "C:\\Lang\\UserLibraries\\", 0),
       {false, "", "C:\\Temp\\", "C:\\Lang\\UserLibraries\\", false}},
      {ToolCommandLine::LibraryMaker("C:\\Temp\\", "C:\\Lang\\UserLibraries\\", 1),
       {false, "", "C:\\Temp\\", "C:\\Lang\\UserLibraries\\", true}},
      {ToolCommandLine::LibraryMaker("C:\\My Temp\\", "D:\\Korvalith Lang\\User Libraries\\", 7),
       {false, "", "C:\\My Temp\\", "D:\\Korvalith Lang\\User Libraries\\", true}},
      {R"(  C:\Temp	/to   C:\Libs /all /Compressed )", {false, "", "C:\\Temp", "C:\\Libs", true}},
      {R"(/ALL /TO "C:\L\" "C:\T\")", {false, "", "C:\\T\\", "C:\\L\\", false}},
      {R"("/ALL" /TO "C:\L\" /ALL)", {false, "", "/ALL", "C:\\L\\", false}},
      {R"(/LIST "C:\Lang\UserLibraries\My Lib")", {true, "C:\\Lang\\UserLibraries\\My Lib", "", "", false}},
      {R"(/list C:\Libs\KvString)", {true, "C:\\Libs\\KvString", "", "", false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    MakerCommandLine::Request request;
    std::string error;
    // ASSERT ends the whole test at a refused line, because the request is worth comparing only
    // after a successful parse.
    ASSERT_TRUE(MakerCommandLine::Parse(c.parameters, request, error)) << error;
    EXPECT_EQ(request.List, c.expected.list);
    EXPECT_EQ(request.ListFile, c.expected.listFile);
    EXPECT_EQ(request.SourceFolder, c.expected.source);
    EXPECT_EQ(request.TargetFolder, c.expected.target);
    EXPECT_EQ(request.Compressed, c.expected.compressed);
  }
}

TEST(MakerCommandLine, RefusesMalformedLinesWithTheReason) {
  const struct Case {
    const char* parameters;
    const char* error;
  } cases[] = {
      {"", "no parameters: give \"<folder>\" /TO \"<folder>\" /ALL [/COMPRESSED], or /LIST \"<library>\""},
      {R"("C:\Temp\ /TO "C:\L\" /ALL)", R"(a blank must follow the closing double quote of "C:\Temp\ /TO ")"},
      {R"("C:\Temp\" /TO "C:\L\ /ALL)", R"(the value "C:\L\ /ALL has no closing double quote)"},
      {R"(C:\Te"mp /TO C:\L /ALL)", R"(stray double quote in C:\Te"mp)"},
      {R"("C:\Temp\" /ALL)", R"(no target folder given: /TO "<folder>" is missing)"},
      {R"(/TO "C:\L\" /ALL)", "no source folder given"},
      {R"("C:\Temp\" /TO "C:\L\")", "/ALL is missing"},
      {R"("C:\Temp\" /ALL /TO)", "/TO must be followed by a folder"},
      {R"("C:\Temp\" /TO /ALL)", "/TO must be followed by a folder"},
      {R"("C:\Temp\" /TO "" /ALL)", "/TO is followed by an empty name"},
      {R"("" /TO "C:\L\" /ALL)", "the source folder is an empty name"},
      {R"("C:\T\" /TO "C:\L\" /ALL /FAST)", "unknown option /FAST"},
      {R"("C:\T\" /TO "C:\L\" /ALL /all)", "/all is given more than once"},
      {R"("C:\T\" /TO "C:\L\" /TO "C:\M\" /ALL)", "/TO is given more than once"},
      {R"("C:\T\" "C:\U\" /TO "C:\L\" /ALL)", R"(unexpected "C:\U\": the source folder is "C:\T\")"},
      {"/LIST", "/LIST must be followed by a library file"},
      {R"(/LIST "C:\a" "C:\b")", R"(unexpected "C:\b" after the library file)"},
  };
  for (const Case& c : cases) {
    MakerCommandLine::Request request;
    std::string error;
    EXPECT_FALSE(MakerCommandLine::Parse(c.parameters, request, error)) << c.parameters;
    EXPECT_EQ(error, c.error) << c.parameters;
  }
}

TEST(MakerCommandLine, NamesTheArchiveAndTheLibraryAsZelvoraExpectsThem) {
  for (const char* descName : {"MyLib.desc", "KvString.DESC", "My.dsc", "a.b.desc", "x", ".desc", "My Lib.desc"}) {
    SCOPED_TRACE(descName);
    // The archive name is the input for the library name, so both steps of the naming chain are
    // checked for each description name.
    const std::string archive = LibraryMaker::ArchiveNameFor(descName);
    EXPECT_EQ(archive, BuildNames::LibraryName(descName));
    EXPECT_EQ("C:\\L\\" + LibraryMaker::LibraryNameFor(archive), BuildNames::ExpectedLibraryFile("C:\\L\\", archive));
  }
}

}  // namespace
