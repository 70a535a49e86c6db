#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "build/ErrorFile.h"

// Readable failure output; static, so that no other test file's printer clashes.
static void PrintTo(const CompilerMessage& m, std::ostream* os) {
  *os << "{\"" << m.Text << "\", " << m.Line << ", \"" << m.Source << "\"}";
}

namespace {

using Messages = std::vector<CompilerMessage>;

const std::string ActivePath = "C:\\Src\\Util.c";
const std::vector<std::string> Sources = {ActivePath, "C:\\Src\\sub\\Other.c"};

struct ErrorFileCase {
  const char* name;
  std::string bytes;
  Messages syntaxCheck;  // as read by Check Syntax
  Messages compile;      // as read by Compile
};

TEST(ErrorFile, LineFormsInBothBuilds) {
  const ErrorFileCase cases[] = {
      {"header of the active file is skipped, only in lower case", "util.c:\r\nUtil.c:\r\n", {{"Util.c:", -1}},
       {{"Util.c:", -1}}},
      {"header of another source: skipped by Compile only", "other.c:\r\n", {{"other.c:", -1}}, {}},
      {"header must match exactly", "util.c: \r\nutil.c\r\n", {{"util.c: ", -1}, {"util.c", -1}},
       {{"util.c: ", -1}, {"util.c", -1}}},
      {"error and warning about the active file", "Error util.c: 12   missing ;\nWarning util.c: 1 unused x\n",
       {{"Error util.c: 12   missing ;", 11}, {"Warning util.c: 1 unused x", 0}},
       {{"Error util.c: 12   missing ;", 11}, {"Warning util.c: 1 unused x", 0}}},
      // xtra.c has the length of util.c, so only the name test keeps its
      // number from being read as a line of util.c.
      {"a message about a file outside the library has no line, in both builds",
       "Error xtra.c: 12 bad\nWarning util.h: 3 x\n", {{"Error xtra.c: 12 bad", -1}, {"Warning util.h: 3 x", -1}},
       {{"Error xtra.c: 12 bad", -1}, {"Warning util.h: 3 x", -1}}},
      {"the words are case-sensitive", "error util.c: 12 x\nWARNING util.c: 2 y\n",
       {{"error util.c: 12 x", -1}, {"WARNING util.c: 2 y", -1}},
       {{"error util.c: 12 x", -1}, {"WARNING util.c: 2 y", -1}}},
      {"number missing, not numeric, or not followed by a space",
       "Error util.c:  x\nError util.c: x12 y\nError util.c: 12\nError util.c: -4 z\nErrorutil.c\n",
       {{"Error util.c:  x", -1}, {"Error util.c: x12 y", -1}, {"Error util.c: 12", -1}, {"Error util.c: -4 z", -5},
        {"Errorutil.c", -1}},
       {{"Error util.c:  x", -1}, {"Error util.c: x12 y", -1}, {"Error util.c: 12", -1}, {"Error util.c: -4 z", -5},
        {"Errorutil.c", -1}}},
      {"other lines are listed without a line", "cpp: 3 errors\n\n", {{"cpp: 3 errors", -1}, {"", -1}},
       {{"cpp: 3 errors", -1}, {"", -1}}},
      {"LF, CR LF and a lone CR each end a line", "a\nb\r\nc\rd\r\re", {{"a", -1}, {"b", -1}, {"c", -1}, {"d", -1},
       {"", -1}, {"e", -1}}, {{"a", -1}, {"b", -1}, {"c", -1}, {"d", -1}, {"", -1}, {"e", -1}}},
      {"a lone CR does not swallow the next byte", "Error util.c: 5 x\rError util.c: 6 y",
       {{"Error util.c: 5 x", 4}, {"Error util.c: 6 y", 5}}, {{"Error util.c: 5 x", 4}, {"Error util.c: 6 y", 5}}},
      {"empty file", "", {}, {}},
      {"huge numbers saturate", "Error util.c: 99999999999999 x\n", {{"Error util.c: 99999999999999 x", INT32_MAX}},
       {{"Error util.c: 99999999999999 x", INT32_MAX}}},
  };
  for (const ErrorFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorFile::ReadForSyntaxCheck(c.bytes, ActivePath, Sources), c.syntaxCheck);
    EXPECT_EQ(ErrorFile::ReadForCompile(c.bytes, Sources, ActivePath), c.compile);
  }
}

// The library's further sources: the message keeps the source's path and
// its line, whatever the letter case of either name.
TEST(ErrorFile, MessagesAboutTheLibrarysOtherSourcesKeepTheirTarget) {
  const std::string other = "C:\\Src\\sub\\Other.c";
  const std::string upper = "D:\\Lib\\\xC4XTRA.C";
  const std::vector<std::string> library = {ActivePath, other, upper};
  const std::string bytes =
      "Error other.c: 14 bad\r\n"
      "Warning OTHER.C: 2 odd\r\n"
      "Error \xE4xtra.c: 7 x\r\n"
      "Error other.c:  no number\r\n"
      "Error other.c\r\n"
      "error other.c: 3 lower-case word\r\n"
      "Error util.c: 5 the active document's own\r\n";
  const Messages expected = {{"Error other.c: 14 bad", 13, other},
                             {"Warning OTHER.C: 2 odd", 1, other},
                             {"Error \xE4xtra.c: 7 x", 6, upper},
                             {"Error other.c:  no number", -1, {}},
                             {"Error other.c", -1, {}},
                             {"error other.c: 3 lower-case word", -1, {}},
                             {"Error util.c: 5 the active document's own", 4, {}}};
  EXPECT_EQ(ErrorFile::ReadForSyntaxCheck(bytes, ActivePath, library), expected);
  EXPECT_EQ(ErrorFile::ReadForCompile(bytes, library, ActivePath), expected);
  // Without the library's sources no other file is a target.
  EXPECT_EQ(ErrorFile::ReadForSyntaxCheck("Error other.c: 14 bad\r\n", ActivePath),
            (Messages{{"Error other.c: 14 bad", -1}}));
  // A further source named like the active document is the active one.
  const std::vector<std::string> twin = {ActivePath, "C:\\Else\\UTIL.C"};
  EXPECT_EQ(ErrorFile::ReadForCompile("Error util.c: 9 x\r\n", twin, ActivePath),
            (Messages{{"Error util.c: 9 x", 8}}));
}

TEST(ErrorFile, NamesAreLoweredIncludingUpperLatin1) {
  // 0xC4 (A with diaeresis) is lowered to 0xE4, as the compiler writes it.
  const std::string active = "C:\\Src\\\xC4Nd.C";
  const std::string bytes = "\xE4nd.c:\nError \xE4nd.c: 4 x\nError \xC4Nd.C: 4 x\n";
  const Messages expected = {{"Error \xE4nd.c: 4 x", 3}, {"Error \xC4Nd.C: 4 x", -1}};
  EXPECT_EQ(ErrorFile::ReadForSyntaxCheck(bytes, active), expected);
  EXPECT_EQ(ErrorFile::LowerFileName("AZ@[\xC0\xDF\xE0\xBF"), "az@[\xE0\xFF\xE0\xBF");
}

TEST(ErrorFile, NeverStoresMoreThanItsCapacity) {
  std::string bytes;
  for (int i = 1; i <= 350; ++i) bytes += "Warning util.c: " + std::to_string(i) + " w\r\n";
  const Messages all = ErrorFile::ReadForCompile(bytes, Sources, ActivePath);
  ASSERT_EQ(all.size(), 300u);
  EXPECT_EQ(all.front().Line, 0);
  EXPECT_EQ(all.back().Line, 299);  // the first 300 lines, in order
  // A caller may keep room for lines of its own.
  EXPECT_EQ(ErrorFile::ReadForSyntaxCheck(bytes, ActivePath, Sources, 298).size(), 298u);
  EXPECT_EQ(ErrorFile::ReadForSyntaxCheck(bytes, ActivePath, Sources, 1000).size(), 300u);
  EXPECT_EQ(ErrorFile::ReadForSyntaxCheck(bytes, ActivePath, Sources, -1).size(), 0u);
}

TEST(ErrorFile, NeverSavedDocumentHasAnEmptyName) {
  // Lcc.exe was given no file: the header is a bare ":", and every Error
  // line passes the (empty) name test.
  EXPECT_EQ(ErrorFile::ReadForSyntaxCheck(":\nError : 3 x\n", ""), (Messages{{"Error : 3 x", 2}}));
}

}  // namespace
