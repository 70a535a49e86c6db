// The checker over small C fragments: each lexical, directive and syntax
// error, the warnings of -unused and -check, and sources that must pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lcc/Driver.h"
#include "lcc_test_support.h"

namespace {

// One row of a table. Findings are compared as a whole list, so their order and number count as
// much as their wording, and an empty list means that the source must pass in silence.
struct Case {
  const char* name;
  // Keys are paths as an #include reaches them from Frag.c, such as "sub/Defs.h". Messages show
  // just the last part in lower case, so an error in that header reads "defs.h".
  std::map<std::string, std::string> files;  // "Frag.c" is checked
  std::vector<std::string> options;
  std::vector<std::string> expected;         // the error file's lines
};

// Runs the checker on Frag.c as a command line would, with the row's options placed between -c and
// the file name. The exit code is dropped, since the tables judge by the error file alone; tests
// that care about the code call RunLcc themselves.
std::vector<std::string> Run(const Case& c) {
  LccTest::MemoryFiles memory;
  // A copy for each run, because the error file is written among the sources and must not reach
  // the next row.
  memory.Files = c.files;
  std::vector<std::string> args = {"-c"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  args.push_back("Frag.c");
  args.push_back("-errout=err.txt");
  Lcc::RunLcc(args, memory.Layer(), LccTest::IncludeFolder);
  // For a row that expects nothing, the error file's empty text has to come back as no lines at
  // all, not as one empty line.
  return LccTest::Lines(memory.Files["err.txt"]);
}

void RunTable(const std::vector<Case>& cases) {
  // EXPECT rather than ASSERT, so a failing row is named and the rows after it still run.
  for (const Case& c : cases) EXPECT_EQ(Run(c), c.expected) << c.name;
}

TEST(LccChecker, ReportsEachLexicalError) {
  // The bad numbers show how a constant is split. "08" is octal because of its leading 0, so 8 is
  // the wrong digit; "0x" without digits is read as 0 with the suffix "x"; "0x1.8" lacks the p
  // exponent, which the good 0x1.8p3 has. A stray character that cannot be printed is named in
  // octal: byte 1 becomes '\001'.
  RunTable({
      {"unterminated comment", {{"Frag.c", "int a;\n/* open\nint b;\n"}}, {}, {"Error frag.c: 2 unterminated comment"}},
      {"unterminated string", {{"Frag.c", "char *s = \"abc\n;\n"}}, {}, {"Error frag.c: 1 missing terminating \" character"}},
      {"unterminated character", {{"Frag.c", "int c = 'a\n;\n"}}, {}, {"Error frag.c: 1 missing terminating ' character"}},
      {"empty character", {{"Frag.c", "int c = '';\n"}}, {}, {"Error frag.c: 1 empty character constant"}},
      {"stray characters", {{"Frag.c", "int a @;\nint b = 1\x01;\n"}}, {},
       {"Error frag.c: 1 stray '@' in program", "Error frag.c: 2 stray '\\001' in program"}},
      {"bad numbers",
       {{"Frag.c", "int a = 08;\nint b = 12abc;\ndouble c = 1e+;\nint d = 0x;\ndouble e = 0x1.8;\n"}},
       {},
       {"Error frag.c: 1 invalid digit \"8\" in octal constant", "Error frag.c: 2 invalid suffix \"abc\" on integer constant",
        "Error frag.c: 3 exponent has no digits", "Error frag.c: 4 invalid suffix \"x\" on integer constant",
        "Error frag.c: 5 hexadecimal floating constants require an exponent"}},
      {"good numbers and literals",
       {{"Frag.c", "unsigned long long a = 0x1FULL + 017 + 0b101 + 10u + 7LL + 3i64;\n"
                   "double b = 1.5e-3 + .5f + 2.L + 0x1.8p3;\n"
                   "char *s = L\"wide\" \"joined\\\"\";\nint c = '\\'' + u'x' + 'ab';\n"}},
       {},
       {}},
  });
}

TEST(LccChecker, ReportsEachDirectiveError) {
  RunTable({
      {"unknown directive", {{"Frag.c", "#foo bar\n"}}, {}, {"Error frag.c: 1 invalid preprocessing directive #foo"}},
      {"define without name", {{"Frag.c", "#define\n"}}, {}, {"Error frag.c: 1 no macro name given in #define directive"}},
      {"define of a number", {{"Frag.c", "\n#define 3x 1\n"}}, {}, {"Error frag.c: 2 macro names must be identifiers"}},
      {"duplicate parameter", {{"Frag.c", "#define F(a, a) a\n"}}, {}, {"Error frag.c: 1 duplicate macro parameter 'a'"}},
      {"missing parameter list end", {{"Frag.c", "#define F(a, b\n"}}, {}, {"Error frag.c: 1 missing ')' in macro parameter list"}},
      {"stringizing a non-parameter", {{"Frag.c", "#define G(x) #y\n"}}, {}, {"Error frag.c: 1 '#' is not followed by a macro parameter"}},
      {"pasting at the end", {{"Frag.c", "#define H(x) x ##\n"}}, {}, {"Error frag.c: 1 '##' cannot appear at either end of a macro expansion"}},
      {"if without expression", {{"Frag.c", "#if\n#endif\n"}}, {}, {"Error frag.c: 1 #if with no expression"}},
      {"division by zero", {{"Frag.c", "#if 1 / 0\n#endif\n#if 0 && 1 / 0\n#endif\n"}}, {}, {"Error frag.c: 1 division by zero in #if"}},
      {"missing parenthesis", {{"Frag.c", "#if (1 + 2\n#endif\n"}}, {}, {"Error frag.c: 1 missing ')' in expression"}},
      {"ifdef without name", {{"Frag.c", "#ifdef\n#endif\n"}}, {}, {"Error frag.c: 1 no macro name given in #ifdef directive"}},
      {"endif without if", {{"Frag.c", "int a;\n#endif\n"}}, {}, {"Error frag.c: 2 #endif without #if"}},
      {"else without if", {{"Frag.c", "#else\n"}}, {}, {"Error frag.c: 1 #else without #if"}},
      {"else after else", {{"Frag.c", "#if 1\n#else\n#else\n#endif\n"}}, {}, {"Error frag.c: 3 #else after #else"}},
      {"elif after else", {{"Frag.c", "#if 0\n#else\n#elif 1\n#endif\n"}}, {}, {"Error frag.c: 3 #elif after #else"}},
      {"else and elif after else in a skipped group", {{"Frag.c", "#if 0\n#if 1\n#else\n#else\n#elif 2\n#endif\n#endif\n"}}, {},
       {"Error frag.c: 4 #else after #else", "Error frag.c: 5 #elif after #else"}},
      {"unterminated if", {{"Frag.c", "#ifndef X\nint a;\n#if 1\n"}}, {},
       {"Error frag.c: 3 unterminated #if", "Error frag.c: 1 unterminated #ifndef"}},
      {"unterminated if whose group is skipped to the end of the file",
       {{"Frag.c", "#include \"h.h\"\nint b;\n#if 0\nint a;\n"}, {"h.h", "int c;\n#ifdef NOPE\nint a;\n#if 1\n#endif\n"}}, {},
       {"Error h.h: 2 unterminated #ifdef", "Error frag.c: 3 unterminated #if"}},
      {"error directive", {{"Frag.c", "#ifndef WINDOWS\n#error this needs Windows, doesn't it\n#endif\n"}}, {},
       {"Error frag.c: 2 #error this needs Windows, doesn't it"}},
      {"include without a name", {{"Frag.c", "#include\n"}}, {}, {"Error frag.c: 1 #include expects \"FILENAME\" or <FILENAME>"}},
      {"unterminated macro call", {{"Frag.c", "#define F(x) x\nint a = F(1;\n"}}, {},
       {"Error frag.c: 2 unterminated argument list invoking macro 'F'", "Error frag.c: 2 expected expression at end of input"}},
      {"macro undefined inside its unterminated call", {{"Frag.c", "#define M(x) x\nint a = M(1\n#undef M\n;\n"}}, {},
       {"Error frag.c: 2 unterminated argument list invoking macro 'M'", "Error frag.c: 4 expected expression at end of input"}},
      {"a call redefined inside its arguments keeps its definition",
       {{"Frag.c", "#define M(x) x\nint a = M(1\n#undef M\n#define M(x) x x\n);\nint b = M(2);\n"}}, {},
       {"Error frag.c: 6 expected ',' or ';' before '2'"}},
      {"a macro undefined before its '(' is not called", {{"Frag.c", "#define M(x) x\nint a = M\n#undef M\n(1);\n"}}, {},
       {"Warning frag.c: 2 implicit declaration of function 'M'"}},
      {"too few macro arguments", {{"Frag.c", "#define F(x, y) x\nint a = F(1);\n"}}, {},
       {"Error frag.c: 2 macro 'F' requires 2 arguments, but only 1 given", "Error frag.c: 2 expected expression before ';'"}},
      {"bad paste", {{"Frag.c", "#define P(a, b) a ## b\nint x = P(1, +);\n"}}, {},
       {"Error frag.c: 2 pasting \"1\" and \"+\" does not give a valid preprocessing token", "Error frag.c: 2 expected expression before ';'"}},
      {"redefinition warns", {{"Frag.c", "#define N 1\n#define N 1\n#define N 2\n"}}, {}, {"Warning frag.c: 3 'N' redefined"}},
      {"warning directive and extra tokens", {{"Frag.c", "#warning check me\n#if 1\n#endif X\n"}}, {},
       {"Warning frag.c: 1 #warning check me", "Warning frag.c: 3 extra tokens at end of #endif directive"}},
  });
}

// In a skipped group only the nesting of conditionals matters: "#if nested" is counted so that its
// #endif does not close the outer #if 0, while #foo and the open quote pass unseen. Each branch
// that must not be taken holds broken code, so a wrongly evaluated condition shows up as an error.
TEST(LccChecker, SkipsGroupsWhoseConditionFails) {
  RunTable({
      {"skipped groups hold anything",
       {{"Frag.c", "#if 0\nint = ;\n'unterminated\n#foo\n#if nested\n#endif\n#endif\n"
                   "#ifdef NOPE\n@\n#elif defined(__STDC__) && __STDC_VERSION__ >= 199901L\nint ok;\n#else\nbroken(\n#endif\n"
                   "#define TWO 2\n#if TWO * 3 == 6 && !defined NOPE && (-1 < 0u) == 0\nint right;\n#else\nint wrong(;\n#endif\n"}},
       {},
       {}},
      {"-D symbols", {{"Frag.c", "#if LEVEL != 3 || !defined(DEBUG) || DEBUG != 1\n#error wrong\n#endif\nint n = NAME;\n"}},
       {"-DLEVEL=3", "-DDEBUG", "-DNAME WITH BLANK"},
       {"Error frag.c: 4 'WITH' undeclared", "Error frag.c: 4 expected ',' or ';' before 'BLANK'"}},
  });
}

TEST(LccChecker, ReportsSyntaxErrorsOnTheirLineAndGoesOn) {
  // Whether a name is a type depends on scope. In Shadow the local int hides the typedef, so "Size
  // * 3;" must be read as a multiplication; as a declaration of a pointer it would be a syntax
  // error. In the last row a function name and a cast are no targets for an assignment, but a
  // member, a dereference or an element reached through a cast is.
  RunTable({
      {"missing semicolon after a declaration", {{"Frag.c", "int a = 1\nint b = 2;\n"}}, {}, {"Error frag.c: 1 expected ',' or ';' before 'int'"}},
      {"missing semicolon after a statement, and a later error",
       {{"Frag.c", "void f(int a)\n{\n  a = 2\n  a = 3;\n  a = (4;\n}\n"}}, {},
       {"Error frag.c: 3 expected ';' before 'a'", "Error frag.c: 5 expected ')' before ';'"}},
      {"unbalanced parenthesis", {{"Frag.c", "int g(int);\nvoid f(void) {\n  g((1);\n}\n"}}, {}, {"Error frag.c: 3 expected ')' before ';'"}},
      {"missing closing brace", {{"Frag.c", "void f(void) {\n  if (1) {\n    return;\n}\n"}}, {}, {"Error frag.c: 4 expected '}' at end of input"}},
      {"extra closing brace", {{"Frag.c", "void f(void) {\n}\n}\nint a;\n"}}, {}, {"Error frag.c: 3 expected declaration before '}'"}},
      {"missing expression", {{"Frag.c", "int f(int a) {\n  return a + ;\n}\n"}}, {}, {"Error frag.c: 2 expected expression before ';'"}},
      {"typedef names are types",
       {{"Frag.c", "typedef unsigned long Size;\ntypedef struct Node { struct Node *next; Size n; } Node;\n"
                   "Size Total(Node *list, Size (*weight)(const Node *)) {\n  Size t = 0;\n"
                   "  for (Node *n = list; n; n = n->next) t += (Size)weight(n) * sizeof(Size);\n  return t;\n}\n"
                   "void Shadow(void) {\n  int Size = 2;\n  Size * 3;\n}\n"}},
       {},
       {}},
      {"unknown type name", {{"Frag.c", "Size count;\n"}}, {}, {"Error frag.c: 1 unknown type name 'Size'"}},
      {"undeclared names and jumps",
       {{"Frag.c", "void f(void) {\n  missing = 1;\n  missing = 2;\n  helper();\n  goto nowhere;\n  break;\n}\n"}},
       {},
       {"Error frag.c: 2 'missing' undeclared", "Warning frag.c: 4 implicit declaration of function 'helper'",
        "Error frag.c: 6 break statement not within loop or switch", "Error frag.c: 5 label 'nowhere' used but not defined"}},
      {"two types", {{"Frag.c", "int char c;\n"}}, {}, {"Error frag.c: 1 two or more data types in declaration specifiers"}},
      {"assignment to a function or a cast",
       {{"Frag.c", "struct S { int m; };\ndouble f(double);\nvoid g(double x, void *p, int *q) {\n  x = f = (x);\n  (int)x = 1;\n"
                   "  x = (f)(x);\n  ((struct S *)p)->m = 1;\n  *(int *)p = 2;\n  ((int *)q)[0] = (int)x;\n}\n"}},
       {},
       {"Error frag.c: 4 lvalue required as left operand of assignment", "Error frag.c: 5 lvalue required as left operand of assignment"}},
  });
}

TEST(LccChecker, CountsLinesAsTheFileHasThemWhateverItsLineEndsAndSplices) {
  // The same source with LF, CR LF and CR line ends: macros continued over
  // lines, a name split by a splice, a backslash in a string; the error after
  // them stands on the line of the file.
  const std::string source =
      "#define TWICE(a) \\\n  ((a) + \\\n   (a))\nchar *s = \"a\\\\b\\\"\";\nin\\\nt x = TWICE(1)\nint y;\n";
  std::vector<Case> cases;
  // The first element spells out std::pair, which fixes the type for the two braced ones after it.
  for (const auto& [name, end] : {std::pair{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}}) {
    std::string text;
    // Only the line ends change; the backslash before each splice stays, so with CR LF the
    // two-character end must be removed whole for "in" and "t" to join into "int".
    for (const char c : source) text += c == '\n' ? std::string(end) : std::string(1, c);
    cases.push_back({name, {{"Frag.c", text}}, {}, {"Error frag.c: 6 expected ',' or ';' before 'int'"}});
  }
  RunTable(cases);
}

TEST(LccChecker, ReadsTheCornersOfTheLanguageThatRealCodeUses) {
  // The first __COUNTER__ is 0, so count has one element. pop_macro has to bring X back after the
  // #undef, or "int x = X;" would report an undeclared name. With <kvsdk.h> missing,
  // "(DWORD)(ULONG_PTR)p" must be taken as two casts; read as a call of DWORD it would leave p as
  // a syntax error.
  RunTable({
      {"_Static_assert in a block",
       {{"Frag.c", "int f(int a) {\n  _Static_assert(sizeof(int) >= 2, \"int\");\n  int b = a;\n  _Static_assert(1, \"\");\n  return b;\n}\n"}},
       {},
       {}},
      {"universal character names in identifiers",
       {{"Frag.c", "int caf\\u00e9 = 1, \\U0001F600x;\nint f(void) { return caf\\u00e9 + \\U0001F600x; }\nint \\u0041;\n"}},
       {},
       {"Error frag.c: 3 stray '\\' in program"}},
      {"defined made by a macro expansion in #if",
       {{"Frag.c", "#define HAS(n) defined(HAS_ ## n)\n#define HAS_a\n#define SET defined HAS_a && !defined(HAS_b)\n"
                   "#if HAS(a) && !HAS(b) && SET\nint ok;\n#else\n#error wrong\n#endif\n"}},
       {},
       {}},
      {"the preprocessor's own macros and a definition saved and put back",
       {{"Frag.c", "int line = __LINE__;\nconst char *file = __FILE__;\nint count[__COUNTER__ + 1];\n"
                   "#define X 1\n#pragma push_macro(\"X\")\n#undef X\n#pragma pop_macro(\"X\")\nint x = X;\n"
                   "#if __LINE__ != 9 || !defined(__FILE__)\n#error wrong line\n#endif\n"}},
       {},
       {}},
      {"two casts in a row to types of a missing header",
       {{"Frag.c", "#include <kvsdk.h>\nvoid *f(void *h, void *p) {\n  PFN a = (PFN)(void *)h;\n  DWORD d = (DWORD)(ULONG_PTR)p;\n"
                   "  a = (PFN)(FARPROC)(DWORD_PTR)d;\n  return (void *)(LPVOID)(UINT_PTR)d;\n}\n"}},
       {},
       {}},
  });
  // Names with universal characters are named in the object file in UTF-8, as compilers name their symbols.
  LccTest::MemoryFiles memory;
  // Both the definition and the use are spelt with escapes, and the function stands after the
  // variable, though the object file lists functions first.
  memory.Files["Frag.c"] = "int caf\\u00e9 = 1;\nint \\u00fcber(void) { return caf\\u00e9; }\n";
  ASSERT_EQ(Lcc::RunLcc({"-c", "Frag.c", "-FoFrag.obj", "-errout=err.txt"}, memory.Layer(), LccTest::IncludeFolder), 0);
  // U+00FC becomes the bytes C3 BC and U+00E9 becomes C3 A9. The literal is broken before "ber"
  // because b and e are hex digits and would be taken into the escape. The source line keeps the
  // capital of Frag.c, unlike the messages.
  EXPECT_EQ(memory.Files["Frag.obj"], "KVOBJ 1\nsource Frag.c\nfunc \xC3\xBC" "ber\ndata caf\xC3\xA9\n");
}

// A name is one thing however its token was made: read from the file, given
// with -D, pasted by ##, or named in a string of #pragma push_macro.
TEST(LccChecker, ANameMeansTheSameWhereverItsTokenCameFrom) {
  RunTable({
      {"a macro name and a keyword made by pasting",
       {{"Frag.c", "#define FOO 1\n#define CAT(a, b) a##b\nint v = CAT(FO, O);\nCAT(in, t) w = CAT(ba, r);\n"}},
       {},
       {"Error frag.c: 4 'bar' undeclared"}},
      {"a -D macro undefined in the source",
       {{"Frag.c", "int a[LIMIT];\n#undef LIMIT\nint b = LIMIT;\n"}},
       {"-DLIMIT=3"},
       {"Error frag.c: 3 'LIMIT' undeclared"}},
      {"push_macro and pop_macro by a name in a string",
       {{"Frag.c", "#define N 1\n#pragma push_macro(\"N\")\n#undef N\nint n = N;\n#pragma pop_macro(\"N\")\nint m = N;\n"}},
       {},
       {"Error frag.c: 4 'N' undeclared"}},
      {"a typedef name hidden by a local and back after its block",
       {{"Frag.c", "typedef int T;\nvoid f(void) {\n  { int T = 1; (void)T; }\n  T x = 2;\n  (void)x;\n}\n"}},
       {},
       {}},
  });
}

// The kind of #include decides what a missing header means. A quoted one is an error at its line.
// A <...> one is not reported, but from then on an unknown name may come from it, so undeclared
// names are accepted. When all <...> headers are found, a misspelling such as MB_OKK is an error;
// beside the missing <kvsdk.h> the same name passes.
TEST(LccChecker, HandlesIncludes) {
  RunTable({
      {"missing quoted include", {{"Frag.c", "int a;\n#include \"missing.h\"\nint b;\n"}}, {},
       {"Error frag.c: 2 cannot open include file 'missing.h'"}},
      {"missing system header makes unknown names acceptable",
       {{"Frag.c", "#include <kvwindow.h>\nint KVAPI KvMain(KVINSTANCE h, LPKVSTR cmd, int show) {\n"
                   "  KVMSG msg;\n  while (KvGetMessage(&msg, NULL, 0, 0)) KvDispatch(&msg);\n  return (int)msg.wParam;\n}\n"}},
       {},
       {}},
      {"with <windows.h> found, its names are known and a misspelt one is an error",
       {{"Frag.c", "#include <windows.h>\n#include <stdio.h>\n"
                   "int WINAPI WinMain(HINSTANCE h, HINSTANCE p, LPSTR cmd, int show) {\n"
                   "  MSG msg;\n  HWND w = CreateWindowExA(0, \"c\", cmd, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 0, 0, NULL, NULL, h, NULL);\n"
                   "  ShowWindow(w, show);\n  while (GetMessage(&msg, NULL, 0, 0)) DispatchMessage(&msg);\n"
                   "  printf(\"%d\", MB_OKK);\n  return (int)msg.wParam;\n}\n"}},
       {},
       {"Error frag.c: 8 'MB_OKK' undeclared"}},
      {"with the C runtime's headers found, their C99 names are known and misspelt ones are errors",
       {{"Frag.c", "#include <windows.h>\n#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\n"
                   "#include <math.h>\n#include <stdint.h>\n#include <ctype.h>\n"
                   "int main(void) {\n"
                   "  long double h = HUGE_VALL + floorl(2.5L);\n"
                   "  char buf[MAX_PATH];\n"
                   "  uint64_t u = UINT64_MAX;\n"
                   "  strcpy(buf, \"x\");\n"
                   "  printf(\"%d\", (int)h + FP_ILOGB0 + isalpha(buf[0]) + (int)u + (int)GetLastError());\n"
                   "  prinft(\"x\");\n"
                   "  return EXIT_SUCESS + (int)strlen(bf);\n}\n"}},
       {},
       {"Warning frag.c: 14 implicit declaration of function 'prinft'", "Error frag.c: 15 'EXIT_SUCESS' undeclared",
        "Error frag.c: 15 'bf' undeclared"}},
      {"a <...> header that is really missing makes unknown names acceptable beside <windows.h>",
       {{"Frag.c", "#include <windows.h>\n#include <kvsdk.h>\n"
                   "int f(HWND w) {\n  KVHANDLE k = KvOpen(w, KV_READ);\n  return MessageBoxA(w, \"t\", \"c\", MB_OKK) + KvClose(k);\n}\n"}},
       {},
       {}},
      {"names of a missing header in the shapes macros give them",
       {{"Frag.c", "#include <zlib.h>\n#include \"config.h\"\n"
                   "typedef BOOL (WINAPI *EnumProc)(LPCWSTR, DWORD *); typedef DWORD (__stdcall *Waiter)(HANDLE);\n"
                   "int deflate OF((z_streamp strm, int flush));\n"
                   "void NORETURN PRINTF_STYLE(1, 2) die(const char *format, ...);\nstruct CTX(struct aes, 16) ctx;\n"
                   "int main(int argc UNUSED, char **argv UNUSED) {\n  uLong *p = NULL; BOOL done; DWORD got; done = got = 0;\n  const Bytef *q = (const Bytef *)p;\n"
                   "  xmlChar *name = BAD_CAST \"n\";\n  printf(\"size \" SIZE_FMT \" bytes\\n\", sizeof(uLong));\n"
                   "  TAILQ_FOREACH(item, &head, entries) { use(item); }\n  return q == 0 || (1;\n}\n"}},
       {},
       {"Error frag.c: 2 cannot open include file 'config.h'", "Error frag.c: 13 expected ')' before ';'"}},
      {"include cycle", {{"Frag.c", "#include \"a.h\"\nint x;\n"}, {"a.h", "#include \"B.h\"\n"}, {"B.h", "int b;\n#include \"a.h\"\n"}}, {},
       {"Error b.h: 2 #include cycle: 'a.h' is already being included"}},
      {"errors in a header name the header",
       {{"Frag.c", "#include \"sub/Defs.h\"\nint a = LIMIT;\n"}, {"sub/Defs.h", "#define LIMIT 10\nint broken(;\n"}}, {},
       {"Error defs.h: 2 expected declaration specifiers or '...' before ';'"}},
  });
}

// A guarded header read through is kept without its guard's body; each case
// reads one again after its guard was undefined, which needs the whole file
// again, on its original lines (a splice comes before the body's #error).
TEST(LccChecker, ReadsAGuardedHeaderAgainAsItStands) {
  RunTable({
      {"the body and the last lines again, on their lines",
       {{"Frag.c", "#define READING 1\n#include \"A.h\"\n#undef READING\n#define READING 3\n#include \"A.h\"\n"
                   "#undef A_H\n#include \"A.h\"\nint x = SUM;\n"},
        {"A.h", "#ifndef A_H\n#define A_H\n#define SUM 1 + \\\n  2\n#if READING == SUM\n#error the body read for the third time\n"
                "#endif\n#endif\n#if __COUNTER__ == 2\n#warning the last lines read for the third time\n#endif\n"}},
       {},
       {"Error a.h: 6 #error the body read for the third time",
        "Warning a.h: 10 #warning the last lines read for the third time"}},
      {"a header that includes itself before its guard is defined, and again after it was undefined",
       {{"Frag.c", "#define AGAIN\n#define READING 1\n#include \"A.h\"\n#undef READING\n#define READING 3\n#include \"A.h\"\n"
                   "#define AGAIN\n#undef A_H\n#include \"A.h\"\nint main(void) { return 0; }\n"},
        {"A.h", "#include \"B.h\"\n#ifndef A_H\n#define A_H\n#if READING == 3\n#error the body read for the third time\n"
                "#endif\n#endif\n#if __COUNTER__ == 4\n#error the outer third reading goes on after the inner one\n#endif\n"},
        {"B.h", "#ifdef AGAIN\n#undef AGAIN\n#undef A_H\n#include \"A.h\"\n#endif\n"}},
       {},
       {"Error a.h: 5 #error the body read for the third time",
        "Error a.h: 9 #error the outer third reading goes on after the inner one"}},
  });
}

// Silent cases stand beside the reported ones: 'quiet' carries the unused attribute, 'counted' is
// returned, 'elsewhere' is only declared extern, and the parameter of proto belongs to no body. A
// static local such as 'kept' is reported like an ordinary one.
TEST(LccChecker, WarnsAboutUnusedNamesWithUnused) {
  const std::string source =
      "int f(int used, int spare, int quiet __attribute__((unused))) {\n"
      "  int local;\n  int counted = used;\n  static int kept;\n  extern int elsewhere;\n"
      "  return counted;\n}\nint proto(int unnamed);\n";
  // The same source runs without the option too, to show that these warnings are off by default.
  RunTable({
      {"with -unused", {{"Frag.c", source}}, {"-unused"},
       {"Warning frag.c: 1 unused parameter 'spare'", "Warning frag.c: 2 unused variable 'local'",
        "Warning frag.c: 4 unused variable 'kept'"}},
      {"without", {{"Frag.c", source}}, {}, {}},
  });
}

TEST(LccChecker, AddsStricterWarningsWithCheck) {
  const std::string source =
      "int f(int a) {\n  if (a = 1) return 1;\n  if (a);\n  a == 2;\n  { int a = 3; (void)a; }\n"
      "  if ((a = 2)) a++;\n  return 0;\n}\nint g();\n/* one /* two */\n";
  RunTable({
      {"with -check", {{"Frag.c", source}}, {"-check"},
       {"Warning frag.c: 10 \"/*\" within comment", "Warning frag.c: 2 suggest parentheses around assignment used as truth value",
        "Warning frag.c: 3 suggest braces around empty body in an 'if' statement", "Warning frag.c: 4 statement with no effect",
        "Warning frag.c: 5 declaration of 'a' shadows a parameter", "Warning frag.c: 9 function declaration isn't a prototype"}},
      {"without", {{"Frag.c", source}}, {}, {}},
  });
}

// Everything here has to pass with both -unused and -check on, so the source must use each local
// it declares: Use adds s, off, q, b and v into its result for that reason. A new construct added
// here needs the same care, or a warning will break the empty error file.
TEST(LccChecker, AcceptsCleanMultiFileSourceWithExtensions) {
  // LOG("done") passes no variable arguments, so ", ## __VA_ARGS__" must drop its comma or the
  // call would end in ", )". CAT(Cou, nt) names the static Count, which is thereby used. list.h
  // includes itself by way of "../inc", a path taken from its own folder, and its guard makes the
  // second reading empty.
  const std::map<std::string, std::string> files = {
      {"Frag.c",
       "#include <stdio.h>\n#include <string.h>\n#include <stdlib.h>\n#include <stdarg.h>\n#include <stddef.h>\n"
       "#include \"inc/list.h\"\n\n"
       "static int Count;\nint Shared = 3;\nextern int Elsewhere;\n"
       "#define MAX(a, b) ((a) > (b) ? (a) : (b))\n#define LOG(fmt, ...) fprintf(stderr, fmt, ## __VA_ARGS__)\n"
       "#define CAT(a, b) a##b\n#define STR(x) #x\n"
       "__declspec(dllexport) int __stdcall List_Length(const List *list) {\n"
       "  int n = 0;\n  for (const List *l = list; l; l = l->next) n++;\n  LOG(\"done\");\n  LOG(\"%d\", n);\n"
       "  return MAX(n, CAT(Cou, nt)) + Elsewhere;\n}\n"
       "static inline __attribute__((always_inline)) int Twice(int x) { return x * 2; }\n"
       "int Sum(int count, ...) {\n  va_list ap;\n  int total = 0;\n  va_start(ap, count);\n"
       "  while (count-- > 0) total += va_arg(ap, int);\n  va_end(ap);\n  return total;\n}\n"
       "_Static_assert(sizeof(int) == 4, \"int\");\n"
       "struct Point { int x, y; unsigned flags : 3; };\n"
       "int Use(void) {\n  struct Point p = { .x = 1, .y = Twice(2) };\n  int arr[4] = { [2] = 1 };\n"
       "  const char *s = STR(hello) \"!\";\n  size_t off = offsetof(struct Point, y);\n"
       "  __typeof__(p) q = (struct Point){ 3, 4 };\n  _Bool b = _Generic(q.x, int: 1, default: 0);\n"
       "  int v = ({ int t = p.x; t + 1; });\n  __asm__ __volatile__(\"nop\" : : \"r\"(v));\n"
       "  switch (arr[2]) { case 1 ... 3: break; default: ; }\n"
       "  return (int)strlen(s) + (int)off + q.y + b + v + (int)Sum(2, 1, 2);\n}\n"},
      {"inc/list.h", "#ifndef LIST_H\n#define LIST_H\n#pragma once\ntypedef struct List { struct List *next; } List;\n"
                     "int __stdcall List_Length(const List *list);\n#include \"../inc/list.h\"\n#endif\n"},
  };
  LccTest::MemoryFiles memory;
  memory.Files = files;
  // The object file lists only what other files can see or must supply: the static Count and Twice
  // are left out, Elsewhere appears under uses because it is merely declared, and List_Length
  // keeps its plain name in spite of __stdcall.
  EXPECT_EQ(Lcc::RunLcc({"-c", "-unused", "-check", "Frag.c", "-FoFrag.obj", "-errout=err.txt"}, memory.Layer(),
                        LccTest::IncludeFolder),
            0);
  EXPECT_EQ(memory.Files["err.txt"], "");
  // mingw-w64's C99 <stdio.h> defines fprintf inline (so the object does not
  // need it) and makes stderr a call of __acrt_iob_func.
  EXPECT_EQ(memory.Files["Frag.obj"],
            "KVOBJ 1\nsource Frag.c\nfunc List_Length\nfunc Sum\nfunc Use\ndata Shared\n"
            "uses __acrt_iob_func\nuses Elsewhere\nuses strlen\n");
}

}  // namespace
