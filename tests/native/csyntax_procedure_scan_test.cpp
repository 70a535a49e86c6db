// The procedure scan over texts as the editor streams them out (CR LF breaks).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "csyntax/Keywords.h"
#include "csyntax/ProcedureScan.h"

namespace {

class CSyntaxProcedureScan : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Keywords::FillKeywordTable();
    Keywords::FillIdentifierChars();
  }
};

// Entries as "text@line".
std::vector<std::string> Scan(const std::string& text) {
  std::vector<ProcedureEntry> entries(ProcedureCapacity);
  const int count = ProcedureScan::ScanText(text.c_str(), entries.data(), ProcedureCapacity);
  std::vector<std::string> found;
  for (int i = 0; i < count; ++i) found.push_back(entries[i].Text + "@" + std::to_string(entries[i].Line));
  return found;
}

struct Case {
  const char* name;
  const char* text;
  std::vector<std::string> expected;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Scan(c.text), c.expected) << c.name;
}

TEST_F(CSyntaxProcedureScan, FunctionDefinitions) {
  RunCases({
      {"brace on next line", "int main(void)\r\n{\r\n  return 0;\r\n}\r\n", {"main@0"}},
      {"one line", "\r\nstatic int add(int a, int b) { return a + b; }", {"add@1"}},
      {"prototype", "int f(void);\r\n", {}},
      {"struct and array", "struct S { int a; };\r\nint t[] = { 1, 2 };\r\n", {}},
      {"pointer result", "struct S *make(void) { return 0; }", {"make@0"}},
      {"keyword names, any case", "int If(void) { }\r\nint RETURN(void) { }\r\nInt ok(void) { }", {"ok@2"}},
      {"tab before brace", "int f(void)\t{ }", {}},
      {"comments and breaks before brace",
       "int f(void) /* c */ { }\r\nint g(void) // c\r\n{ }\r\nint h(void)\r\n\r\n{ }",
       {"f@0", "g@1", "h@3"}},
      {"name on its own line", "static int\r\nlater(int a)\r\n{ }", {"later@1"}},
      {"nested braces and calls", "int f(void) { if (x) { g(); } while (y) { } }", {"f@0"}},
      {"parens inside braces", "void f(void) { int q = (1 + (2)); }", {"f@0"}},
      {"braces inside parens", "int f(struct { int a; } s) { }", {"f@0"}},
      {"macro with braces", "#define MAX(a,b) { x; }", {"MAX@0"}},
      {"macro without braces", "#define MAX(a,b) ((a)>(b)?(a):(b))\r\n", {}},
      {"second group cancels", "int (*f(void))(int) { }", {}},
      {"stray closers clamp", "}}) int f(void) { }", {"f@0"}},
      {"extra ')' keeps the candidate", "int f() ) { }", {"f@0"}},
      {"line feed is white space", "int\nf(void)\n{\n}", {"f@0"}},
      {"CR-only breaks", "\rint f(void)\r{\r}", {"f@1"}},
      {"high byte cancels", "int f\xe9(void) { }", {}},
      {"strings keep the candidate", "int f(void) \"x\" { }", {"f@0"}},
      {"character constants keep the candidate", "int f(void) 'x' { }", {"f@0"}},
  });
}

TEST_F(CSyntaxProcedureScan, Markers) {
  RunCases({
      {"trimmed blanks", "x;\r\n//-   Utilities  \r\n", {"> Utilities@1"}},
      {"inner blanks and tabs stay", "//- a  b\t \r\n", {"> a  b\t@0"}},
      {"empty marker", "//-\r\n", {"> @0"}},
      {"last line without break", "int f(void) { }\r\n//- Last", {"f@0"}},
      {"plain line comment", "// - not a marker\r\n//x\r\n", {}},
      {"inside block comment or string", "/* //- no */\r\n\"//- no\"\r\n", {}},
      {"inside a body comes first", "void f(void)\r\n{\r\n//- Setup\r\n}\r\n", {"> Setup@2", "f@0"}},
      {"keeps the candidate", "int f(void) //- note\r\n{ }", {"> note@0", "f@0"}},
  });
}

TEST_F(CSyntaxProcedureScan, LineCounting) {
  RunCases({
      {"block comment counts its breaks", "/*\r\n\r\n*/\r\nint f(void) {}", {"f@3"}},
      {"'/*/' does not close", "/*/ int a(void) {} */ int b(void) {}", {"b@0"}},
      {"backslash-continued string", "char* s = \"a\\\r\nb\";\r\nint g(void) {}\r\n", {"g@2"}},
      {"string over breaks, then a marker", "s = \"\r\n\r\n\";\r\n//- After\r\n", {"> After@3"}},
      {"escaped quote", "s = \"a\\\"b\"; int f(void) {}", {"f@0"}},
      {"escaped backslash", "s = \"a\\\\\"; int f(void) {}", {"f@0"}},
      {"empty string", "\"\" int f(void) {}", {"f@0"}},
  });
}

// A character constant is stepped over whole, like a string: a quote or a
// brace inside it is not code, and the entries after it keep their lines.
TEST_F(CSyntaxProcedureScan, CharacterConstants) {
  RunCases({
      // The rest of the line after the constant is code again.
      {"double quote", "c = '\"'; int f(void) { }\r\nint g(void) { }", {"f@0", "g@1"}},
      {"escaped double quote", "c = '\\\"'; int f(void) { }\r\nint g(void) { }", {"f@0", "g@1"}},
      {"escaped single quote", "c = '\\''; int f(void) { }\r\nint g(void) { }", {"f@0", "g@1"}},
      {"escaped backslash", "c = '\\\\'; int f(void) { }\r\nint g(void) { }", {"f@0", "g@1"}},
      {"quotes and braces inside a body",
       "int f(int c)\r\n{\r\n  if (c == '{' || c == '\"') return '}';\r\n}\r\nint g(void) { }\r\n",
       {"f@0", "g@4"}},
      {"comment openers inside", "c = '/*';\r\nint f(void) { }\r\nc = '//';\r\nint g(void) { }", {"f@1", "g@3"}},
      // A stray apostrophe ends with its line instead of swallowing the file.
      {"stray apostrophe at file level", "#error don't\r\nint f(void) { }\r\nint g(void) { }", {"f@1", "g@2"}},
      {"stray apostrophe in a body", "void f(void)\r\n{\r\n  x = 'a;\r\n}\r\nint g(void) { }", {"f@0", "g@4"}},
      {"apostrophe at the end of the text", "int f(void) { }\r\n'", {"f@0"}},
      {"escaped apostrophe at the end of the text", "int f(void) { }\r\n'\\'", {"f@0"}},
  });
}

// A quote ends a string or a character constant when the run of backslashes
// just before it is even; after an odd run it is escaped and the literal goes
// on to the next quote.
TEST_F(CSyntaxProcedureScan, AQuoteAfterAnEvenRunOfBackslashesEndsTheLiteral) {
  for (int run = 1; run <= 5; ++run) {
    const std::string backslashes(static_cast<size_t>(run), '\\');
    // Ended: f is code and the last quote opens a literal that ends the scan.
    // Escaped: the literal runs to the second quote and g is code.
    const std::vector<std::string> expected = run % 2 == 0 ? std::vector<std::string>{"f@0"} : std::vector<std::string>{"g@0"};
    for (const char quote : {'"', '\''}) {
      const std::string text = "s = " + (quote + backslashes) + quote + " int f(void) { } " + quote + "; int g(void) { }";
      EXPECT_EQ(Scan(text), expected) << text;
    }
  }
}

// A serialiser that writes an escaped quote as the literal "\\\"" (a backslash,
// then a quote) must not hide the functions behind it.
TEST_F(CSyntaxProcedureScan, ListsEveryFunctionAfterAnEscapedBackslashAndQuote) {
  const char* const text =
      "static int put_escaped(struct out *o, const char *s)\r\n"  // 0
      "{\r\n"
      "  for (; *s; ++s) {\r\n"
      "    if (*s == '\"') APPEND_STRING(\"\\\\\\\"\");\r\n"          // 3: APPEND_STRING("\\\"")
      "    else if (*s == '\\\\') APPEND_STRING(\"\\\\\\\\\");\r\n"   // 4: APPEND_STRING("\\\\")
      "    else APPEND_CHAR(*s);\r\n"
      "  }\r\n"
      "  return 0;\r\n"
      "}\r\n"
      "\r\n"
      "static int put_key(struct out *o, const char *key)\r\n"       // 10
      "{\r\n"
      "  APPEND_STRING(\"\\\"\");\r\n"                               // 12: APPEND_STRING("\"")
      "  put_escaped(o, key);\r\n"
      "  APPEND_STRING(\"\\\":\");\r\n"
      "  return 0;\r\n"
      "}\r\n"
      "\r\n"
      "//- Values\r\n"                                               // 18
      "static int put_bool(struct out *o, int b)\r\n"                // 19
      "{\r\n"
      "  APPEND_STRING(b ? \"true\" : \"false\");\r\n"
      "  return 0;\r\n"
      "}\r\n"
      "int put_object(struct out *o, const struct obj *v) { return put_key(o, v->key); }\r\n";  // 24
  EXPECT_EQ(Scan(text), (std::vector<std::string>{"put_escaped@0", "put_key@10", "> Values@18", "put_bool@19",
                                                  "put_object@24"}));
}

// Between a function's parameters and its body a preprocessor line (with its
// continuations) is stepped over whole: the function keeps its entry and its
// line, and the lines after it keep theirs.
TEST_F(CSyntaxProcedureScan, DirectivesBetweenParametersAndBody) {
  RunCases({
      {"#undef", "int\r\nrpl_chmod (const char *f, mode_t m)\r\n#undef chmod\r\n{\r\n}\r\nint g(void) { }",
       {"rpl_chmod@1", "g@5"}},
      {"# undef", "int\r\nrpl_chmod (const char *f, mode_t m)\r\n# undef chmod\r\n{\r\n}\r\nint g(void) { }",
       {"rpl_chmod@1", "g@5"}},
      {"indented, several", "int f (void)\r\n  #  undef a\r\n#undef b\r\n{ }", {"f@0"}},
      {"#if and #endif",
       "int\r\nf (int m)\r\n#undef chmod\r\n#if defined _WIN32 && !defined __CYGWIN__\r\n# define chmod _chmod\r\n#endif\r\n"
       "{\r\n}\r\nint g(void) { }",
       {"f@1", "g@8"}},
      {"continued line",
       "int f (void)\r\n#define TWICE(a) \\\r\n  ((a) + \\\r\n   (a))\r\n{ }\r\nint g(void) { }", {"f@0", "g@5"}},
      {"comment openers in literals", "int f (void)\r\n#define OPEN \"/*\" '/*'\r\n{ }\r\nint g(void) { }",
       {"f@0", "g@3"}},
      {"apostrophe in a directive", "int f (void)\r\n#error don't\r\n{ }\r\nint g(void) { }", {"f@0", "g@3"}},
      {"block comment over lines", "int f (void)\r\n#endif /* a\r\nb */\r\n{ }\r\nint g(void) { }", {"f@0", "g@4"}},
      {"marker on a directive line", "int f (void)\r\n#endif //- Note\r\n{ }", {"> Note@1", "f@0"}},
      // Only a '#' that begins its line starts a directive.
      {"'#' after code", "int f (void) #undef x\r\n{ }", {}},
      // Without parameters there is nothing to keep: the rules stay.
      {"no candidate", "int x;\r\n#undef y\r\n{ }\r\nint g(void) { }", {"g@3"}},
  });
}

// Parameters that arose on a directive line are a macro's, never a function's:
// the directives after them are read as code, as everywhere else.
TEST_F(CSyntaxProcedureScan, ParametersOnADirectiveLineKeepNoDirectiveAside) {
  RunCases({
      {"object-like macro, then one with braces", "# define X (Y - 1)\r\n#define N(name) { (name); }\r\n", {"N@1"}},
      {"function-like macro, then a brace", "#define X(a)\r\n#undef Z\r\n{ }\r\n", {}},
      {"parameters on a continued line", "#define X \\\r\n  f (Y)\r\n#undef Z\r\n{ }\r\n", {}},
  });
}

TEST_F(CSyntaxProcedureScan, UnterminatedConstructsEndTheScan) {
  RunCases({
      {"block comment", "int a(void){}\r\n/* open\r\nint b(void){}", {"a@0"}},
      {"string", "int a(void){}\r\n\"open\r\nint b(void){}", {"a@0"}},
      {"line comment", "int a(void){}\r\n// open", {"a@0"}},
      {"lone slash at end", "int a(void){}/", {"a@0"}},
      {"open body", "int a(void){", {}},
      {"empty", "", {}},
  });
}

TEST_F(CSyntaxProcedureScan, StoringStopsAtCapacity) {
  std::string text;
  for (int i = 0; i < 310; ++i) text += "void f" + std::to_string(i) + "(void) { }\r\n";
  // One slot more than allowed, holding a sentinel that must survive.
  std::vector<ProcedureEntry> entries(ProcedureCapacity + 1);
  entries[ProcedureCapacity] = ProcedureEntry{"sentinel", -7};
  EXPECT_EQ(ProcedureScan::ScanText(text.c_str(), entries.data(), ProcedureCapacity), ProcedureCapacity);
  EXPECT_EQ(entries[0].Text, "f0");
  EXPECT_EQ(entries[ProcedureCapacity - 1].Text, "f299");
  EXPECT_EQ(entries[ProcedureCapacity - 1].Line, 299);
  EXPECT_EQ(entries[ProcedureCapacity].Text, "sentinel");

  std::vector<ProcedureEntry> two(2);
  EXPECT_EQ(ProcedureScan::ScanText("//- a\r\n//- b\r\n//- c\r\n", two.data(), 2), 2);
  EXPECT_EQ(two[1].Text, "> b");
}

TEST_F(CSyntaxProcedureScan, ReusedEntriesAreOverwrittenWhole) {
  std::vector<ProcedureEntry> entries(ProcedureCapacity);
  ProcedureScan::ScanText("int longer_name(void) {}", entries.data(), ProcedureCapacity);
  EXPECT_EQ(ProcedureScan::ScanText("\r\nint f(void) {}", entries.data(), ProcedureCapacity), 1);
  EXPECT_EQ(entries[0].Text, "f");
  EXPECT_EQ(entries[0].Line, 1);
}

// A real C source that nobody here wrote, read where Debian's gnulib package
// installs it: GNU's quotearg.c, which writes '"' and '\"' constants. The
// expected list was checked by hand against the file (gnulib 20230209): in its
// GNU layout every function definition has its name at the start of a line and
// its opening brace alone at the start of a later line; those are the 35 below.
// The other four braces at the start of a line open a struct and three
// initialisers. Lines are as an editor numbers them, from 1.
TEST_F(CSyntaxProcedureScan, ListsEveryFunctionOfARealSource) {
  const char* const path = "/usr/share/gnulib/lib/quotearg.c";
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path << " is missing: scripts/deps.sh installs the gnulib package";
  const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_NE(source.find("'\"'"), std::string::npos) << "the file no longer holds a '\"' constant";

  // The editor streams a text out with CR LF breaks.
  std::string text;
  for (char c : source) {
    if (c == '\n') text += '\r';
    text += c;
  }

  const std::vector<std::pair<const char*, int>> definitions = {
      {"clone_quoting_options", 114}, {"get_quoting_style", 125},      {"set_quoting_style", 133},
      {"set_char_quoting", 144},      {"set_quoting_flags", 160},      {"set_custom_quoting", 171},
      {"quoting_options_from_style", 185}, {"gettext_quote", 199},     {"quotearg_buffer_restyled", 248},
      {"quotearg_buffer", 776},       {"quotearg_alloc", 790},         {"quotearg_alloc_mem", 803},
      {"quotearg_free", 839},         {"quotearg_n_options", 869},     {"quotearg_n", 922},
      {"quotearg_n_mem", 928},        {"quotearg", 934},               {"quotearg_mem", 940},
      {"quotearg_n_style", 946},      {"quotearg_n_style_mem", 953},   {"quotearg_style", 961},
      {"quotearg_style_mem", 967},    {"quotearg_char_mem", 973},      {"quotearg_char", 982},
      {"quotearg_colon", 988},        {"quotearg_colon_mem", 994},     {"quotearg_n_style_colon", 1000},
      {"quotearg_n_custom", 1009},    {"quotearg_n_custom_mem", 1017}, {"quotearg_custom", 1027},
      {"quotearg_custom_mem", 1034},  {"quote_n_mem", 1052},           {"quote_mem", 1058},
      {"quote_n", 1064},              {"quote", 1070},
  };
  std::vector<std::string> expected;
  for (const auto& [name, editorLine] : definitions) expected.push_back(name + ("@" + std::to_string(editorLine - 1)));
  EXPECT_EQ(Scan(text), expected);
}

}  // namespace
