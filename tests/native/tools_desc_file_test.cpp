/*
 * Tests reading and writing of library description files. Read fills a Description and collects
 * error lines, and succeeds only when there are none; Write turns a Description back into text.
 * Good files are checked by value and by a round trip, bad ones by the full list of messages in
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "librarymaker/DescFile.h"

namespace {

using DescFile::Description;
using Lines = std::vector<std::string>;

// Values are split at the first separator only, so "String helpers = handy" keeps its equals sign
// and a help text keeps its second colon. A function without help text gets an empty one.
TEST(DescFile, ReadsWellFormedFiles) {
  const struct Case {
    const char* name;
    std::string bytes;
    Description expected;
  } cases[] = {
      {"the documented form",
       "; KvString.desc\r\nLibrary     = KvString\r\nVersion     = 1.2\r\n"
       "Description = String helpers = handy\r\n\r\nFunction    = KvStr_Reverse : Reverses a string: in place\r\n"
       "Function    = KvStr_Length\r\n",
       {"KvString",
        "1.2",
        "String helpers = handy",
        {{"KvStr_Reverse", "Reverses a string: in place"}, {"KvStr_Length", ""}}}},
      {"case-blind keys, tabs, no blanks, LF ends, no final line end",
       "\t;comment\nLIBRARY=Lib\n  version\t=\t10.20.30.40\nfunction=f:\nFunction = _g2 :\thelp\t",
       {"Lib", "10.20.30.40", "", {{"f", ""}, {"_g2", "help"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Description description;
    Lines errors;
    EXPECT_TRUE(DescFile::Read(c.bytes, description, errors));
    EXPECT_EQ(errors, Lines{});
    EXPECT_EQ(description, c.expected);

    Description again;
    // Write's output must be readable again and yield the same Description, even where the first
    // file used tabs or other letter case.
    EXPECT_TRUE(DescFile::Read(DescFile::Write(description), again, errors));
    EXPECT_EQ(again, description);
  }
  // Write does not reproduce its source: comments, blank lines, CRLF ends and aligned columns give
  // way to one plain form.
  EXPECT_EQ(DescFile::Write(cases[0].expected),
            "Library = KvString\nVersion = 1.2\nDescription = String helpers = handy\n"
            "Function = KvStr_Reverse : Reverses a string: in place\nFunction = KvStr_Length\n");
}

// Problems tied to a line come in line order, with missing keys reported after them. A key with a
// refused value still counts as given: "Library =" is reported as empty but not also as missing,
// and a second Version is a repeat even though the first was malformed.
TEST(DescFile, ReportsEachProblemWithItsLine) {
  const std::string head = "Library = L\nVersion = 1.0\n";  // lines 1 and 2
  const struct Case {
    std::string bytes;
    Lines errors;
  } cases[] = {
      {"", {"no Library line", "no Version line", "no Function line: the library would offer nothing"}},
      {head, {"no Function line: the library would offer nothing"}},
      {head + "Funtcion = f\n",
       {"line 3: unknown key 'Funtcion'", "no Function line: the library would offer nothing"}},
      {head + "Function f\nFunction = f\n", {"line 3: expected Key = Value"}},
      {head + "Function = f\nFunction = g\nFunction = f : again\n",
       {"line 5: function f is offered again (first on line 3)"}},
      {head + "Function = 2f\nFunction = f g\nFunction = \nFunction = f\n",
       {"line 3: function name '2f' is not a C identifier", "line 4: function name 'f g' is not a C identifier",
        "line 5: function name '' is not a C identifier"}},
      {"Library =\nVersion = 1\nFunction = f\n",
       {"line 1: the library name is empty", "line 2: version '1' is not numbers with dots, like 1.0"}},
      {"Library = L\nVersion = 1.0.0.0.0\nVersion = 1.x\nLibrary = M\nFunction = f\n",
       {"line 2: version '1.0.0.0.0' is not numbers with dots, like 1.0",
        "line 3: Version is given again (first on line 2)", "line 4: Library is given again (first on line 1)"}},
      {"Version = 123456.0\nDescription = a\ndescription = b\nFunction = f\n",
       {"line 1: version '123456.0' is not numbers with dots, like 1.0",
        "line 3: Description is given again (first on line 2)", "no Library line"}},
      {head + std::string("Function = f\0g\n", 15) + "Function = h\x01\n",
       {"line 3: control character in the line (is this a text file?)",
        "line 4: control character in the line (is this a text file?)",
        "no Function line: the library would offer nothing"}},
  };
  // An equal error list also proves that one mistake does not set off further messages: a repeated
  // Version of "1.x" is reported as a repeat but not as malformed too.
  for (const Case& c : cases) {
    Description description;
    Lines errors;
    EXPECT_FALSE(DescFile::Read(c.bytes, description, errors)) << c.bytes;
    EXPECT_EQ(errors, c.errors) << c.bytes;
  }
}

TEST(DescFile, StopsAfterTooManyProblems) {
  std::string binary;
  // The E is written as \x45 because a plain E after \x7F would be read as one more hex digit of
  // that escape.
  for (int i = 0; i < 1000; ++i) binary += "\x7F\x45LF\n";
  Description description;
  Lines errors;
  EXPECT_FALSE(DescFile::Read(binary, description, errors));
  // The one entry beyond the limit is the closing message, so a binary file opened by mistake
  // cannot flood the user with a thousand lines.
  ASSERT_EQ(errors.size(), DescFile::ErrorLimit + 1);
  EXPECT_EQ(errors.back(), "too many problems: reading stopped at line 20");
}

}  // namespace
