// Opening a file the fast way (the load pass done in memory and streamed in
// as RTF) and the program's plain way (a plain stream-in, then
// WholeDocumentPass) must both leave exactly what the reference leaves: a
// plain stream-in and the pass done message by message on the control. The
// same text, the same colour and font for every character, the same options,
// nothing to undo or redo, the same selection and focus, the same procedures
// listed, and lines scrolled by the same height.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Paths.h"
#include "csyntax/ProcedureBrowser.h"
#include "documents/DocumentNames.h"
#include "documents/DocumentStream.h"
#include "documents/DocumentWindow.h"
#include "documents/EditorControl.h"
#include "documents/LoadPassStream.h"
#include "documents_test_support.h"
#include "reference_load_pass.h"

namespace {

using namespace DocumentsTest;

// This opens a C comment without closing it, so a text built on it must bring its own closing
// mark, or leave it out on purpose as unclosed-block.c does.
constexpr const char* Marker = "/* {==Zelvora InfoStart==}";

// The control's own account of its text and every character's format.
std::string StreamedRtf(HWND editor) {
  std::string rtf;
  EditorControl::StreamOut(editor, SF_RTF, rtf);
  return rtf;
}

// One opening reduced to plain values, so that two openings can be compared after their windows
// are gone. The -1 defaults are not valid readings; they remain when the document did not open.
struct OpenedState {
  std::string Text;
  std::string Rtf;
  BuildOptions Options;
  int StoreOptions = 0;
  bool Modified = false;
  bool CanUndo = false;
  bool CanRedo = false;
  LONG SelectionStart = -1;
  LONG SelectionEnd = -1;
  bool Focused = false;
  LRESULT EventMask = 0;
  bool Enabled = false;
  std::vector<std::string> Procedures;  // text and line
  LONG ScrolledBy = -1;                 // pixels EM_LINESCROLL moves the view for three lines
  std::string TypedAtEnd;               // the colour a character typed at the very end gets
};

// Reference builds the document by hand and does not call OpenDocument; Plain and Fast both call
// it and differ in LoadPassStream::PlainRouteOnly.
enum class Route { Reference, Plain, Fast };

// OpenDocument's steps with the reference pass after a plain stream-in.
void OpenWithReferencePass(const std::string& path) {
  // Stays set while the document is half built. It is cleared once the text is in, just before the
  // explicit ActivateDocument.
  DocumentState.ActivationSuppressed = true;
  FileSlots.Reading = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(FileSlots.Reading, INVALID_HANDLE_VALUE);
  SourceDocument* document = DocumentList::Insert();
  document->Path = path;
  document->Name = Paths::FilePart(path);
  document->IsCSource = DocumentNames::IsCSourceName(document->Name) ? 1 : 0;
  document->ChildWindow = DocumentWindow::CreateChild(document->Name);
  DocumentWindow::BuildEditor(document);
  SendMessageA(document->Editor, EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
  EDITSTREAM stream = {};
  // The cookie is a fixed value and carries no handle; the file reaches the callback through
  // FileSlots.Reading, which therefore has to be filled before EM_STREAMIN is sent.
  stream.dwCookie = StreamCookieRead;
  stream.pfnCallback = StreamCallback;
  SendMessageA(document->Editor, EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
  // EM_STREAMIN returns when the streaming is over, so the handle can be closed here; the slot is
  // reset so that no stale handle stays behind in shared state.
  CloseHandle(FileSlots.Reading);
  FileSlots.Reading = INVALID_HANDLE_VALUE;
  SendMessageA(document->Editor, EM_SETMODIFY, FALSE, 0);
  DocumentState.ActivationSuppressed = false;
  // The pass and the scan below are given no document, so the new one has to be made the active
  // one first.
  ActivateDocument();
  ReferencePass::Run(true);
  ScanProcedures();
}

// A readable account of where two long strings part.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // Starts up to 40 characters before the difference: strings parting at 250 are shown from 210 to
  // 309, strings parting at 10 from the start. If one string is a prefix of the other, i is the
  // shorter length, so both substr calls still start within their strings.
  const size_t from = i > 40 ? i - 40 : 0;
  return "at " + std::to_string(i) + ":\n  reference: " + a.substr(from, 100) + "\n  route:     " + b.substr(from, 100);
}

class DocumentsOpenRoutes : public testing::Test {
 protected:
  void SetUp() override {
    EnsureStarted();
    folder = MakeScratchFolder();
  }
  void TearDown() override {
    LoadPassStream::PlainRouteOnly = false;
    CloseAllDocuments();
    RemoveFolder(folder);
  }

  // Opens the file by one route, reads the state and closes the document again, so that the next
  // route starts afresh. The order of the readings matters: what merely looks comes first, then
  // the scrolling, then the typing, which changes text, selection and modified flag.
  OpenedState OpenAndRead(const std::string& name, Route route) {
    if (route == Route::Reference) {
      OpenWithReferencePass(folder + name);
    } else {
      // The switch is global, so it is put back right after the call. False lifts the restriction
      // to the plain way.
      LoadPassStream::PlainRouteOnly = route == Route::Plain;
      OpenDocument(folder + name);
      LoadPassStream::PlainRouteOnly = false;
    }
    OpenedState state;
    SourceDocument* document = DocumentList::Current();
    // Also catches OpenWithReferencePass giving up early, because a failed ASSERT returns from
    // that helper alone and not from its caller.
    if (!document || document->Path != folder + name) {
      ADD_FAILURE() << name << " did not open";
      return state;
    }
    HWND editor = document->Editor;
    state.Text = EditorText(editor);
    state.Rtf = StreamedRtf(editor);
    state.Options = document->Options;
    state.StoreOptions = document->StoreOptions;
    state.Modified = IsModified(editor);
    state.CanUndo = SendMessageA(editor, EM_CANUNDO, 0, 0) != 0;
    state.CanRedo = SendMessageA(editor, EM_CANREDO, 0, 0) != 0;
    const CHARRANGE selection = Selection(editor);
    state.SelectionStart = selection.cpMin;
    state.SelectionEnd = selection.cpMax;
    state.Focused = GetFocus() == editor;
    state.EventMask = SendMessageA(editor, EM_GETEVENTMASK, 0, 0);
    state.Enabled = IsWindowEnabled(editor) != FALSE;
    // Text and line are joined into one string, such as "name@12", so that a single vector
    // comparison covers both.
    for (int i = 0; i < document->ProcedureCount; ++i)
      state.Procedures.push_back(document->Procedures[i].Text + "@" + std::to_string(document->Procedures[i].Line));
    // Scrolling goes by lines but the position is read in pixels, so a difference in line height
    // shows up here, as does a view that was not left at the top.
    SendMessageA(editor, EM_LINESCROLL, 0, 3);
    POINT scrolled = {};
    SendMessageA(editor, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scrolled));
    state.ScrolledBy = scrolled.y;
    // Last, as it changes the text: what the final paragraph mark hands on.
    const LONG end = static_cast<LONG>(state.Text.size());
    CHARRANGE atEnd = {end, end};
    SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&atEnd));
    SendMessageA(editor, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("q"));
    state.TypedAtEnd = ColourMap(editor, end, end + 1);
    SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
    CloseDocument(document);
    return state;
  }

  std::string folder;
};

// Whole functions are added until the size is reached, so the result may exceed `bytes` by part of
// a function.
std::string GeneratedSource(size_t bytes) {
  std::string text = "#include <stdio.h>\r\n";
  for (int n = 0; text.size() < bytes; ++n) {
    const std::string id = std::to_string(n);
    text += "/* Function " + id + "\r\n * sums {values}. */\r\n";
    text += "static int Sum" + id + "(int* v, unsigned long n) {\r\n";
    // Real tabs in three places: the indentation, between code and comment, and inside the
    // comment.
    text += "\tint total = 0;\t// running\tsum\r\n";
    text += "\tfor (unsigned long i = 0; i < n; i++) total += v[i];\r\n";
    // The doubled backslashes put a backslash and a letter into the source, so this string holds
    // escape sequences and no tab character; tabs.c has a real tab in a string.
    text += "\tprintf(\"sum\\t%d\\n\", total);\r\n";
    text += "\treturn total;\r\n}\r\n\r\n";
  }
  return text;
}

TEST_F(DocumentsOpenRoutes, EveryWayLeavesWhatTheReferenceLeaves) {
  const std::string m = Marker;
  // Starts with a line break but ends without one, so a text that goes on after the block adds its
  // own.
  const std::string block = "\r\n" + m + "\r\n * USEDFILES = 1\r\n * FILE0     = more.c\r\n * DESC      = lib.desc\r\n"
                            " * DEFINE    = LIB\r\n * COMPRESS  = 1\r\n * {==Zelvora InfoEnd==}\r\n */";
  // Puts "int" at offset 1990, a tab at 1993, the "//" at 1997 and another tab at 2001; after 200
  // letters and a tab, the last "int" at 2203 lies inside the comment. The line is 2206 characters
  // long.
  const std::string longLine = std::string(1990, ' ') + "int\tx; // y\t" + std::string(200, 'z') + "\tint";
  const struct {
    const char* Name;
    // Carries its own length, which nul-byte.c needs: it passes 15 explicitly, as the literal
    // would otherwise end at the NUL after "int".
    std::string Bytes;
  } files[] = {
      {"tabs.c", "\tint a;\r\n\tchar *s = \"x\ty\";\r\nint b; // c\td\r\n/*\t*/ while\r\n"},
      {"block-first.c", m + "\r\n * DESC = first.desc\r\n */\r\n\tint main;\r\n"},
      {"block-end.c", "int main(void) {\r\n\treturn 0;\r\n}\r\n" + block},
      {"comment-before-block.c", "x; // c" + block + "\r\nint b;"},
      {"block-in-comment.c", "/* a\r\n" + m + "\r\n */\r\nb */ int"},
      {"unclosed-block.c", "int a;\r\n" + m + "\r\n * DESC = d\r\n\tint q;"},
      {"unclosed-comment.c", "int a; /* open\r\nint b;\r\n\treturn 1;"},
      {"long-lines.c", longLine + "\r\n" + std::string(2500, 'a') + " /* c\r\n */ int\r\n" + longLine},
      {"cr-only.c", "int a;\r\tint b;\rchar c; // x\r"},
      {"lf-only.c", "int a;\n\tint b;\n/* x\n*/ char\n"},
      {"escapes.c", "char *p = \"\\\\{}\"; /* {\\} */\r\nint \xe9\x80\xff\x01\x0b\x0c\x7f x;\r\n"},
      {"procedures.c", "int\r\nmain (void)\r\n#undef main\r\n{\r\n}\r\n//- Section\r\nstatic void f(char *s) {"
                       " s = \"}\\\\\"; }\r\n" + block + "\r\nvoid g(void) { /* { */ }\n//- lf\rvoid h() {}"},
      {"ends-in-comment.c", "int a; // last"},
      {"ends-with-break.c", "int a; // last\r\n"},
      {"empty.c", ""},
      {"notes.txt", "\tint a; /* c */" + block},
      {"generated.c", GeneratedSource(40 * 1024)},
      // Only the plain way keeps these as the control makes them.
      {"nul-byte.c", std::string("int\0a;\r\n\tint b;", 15)},
      {"crcrlf.c", "int a;\r\r\n\tint b;"},
      {"bom.c", "\xEF\xBB\xBFint a;\r\n\tint b;"},
  };
  for (const auto& file : files) {
    ASSERT_TRUE(WriteBytes(folder + file.Name, file.Bytes));
    // Rules out a file that differs on disk, so that a later mismatch can be put down to the
    // routes.
    ASSERT_TRUE(ReadBytes(folder + file.Name) == file.Bytes) << file.Name << " does not hold what was written";
    const OpenedState reference = OpenAndRead(file.Name, Route::Reference);
    // Absolute checks on the reference itself, since the comparisons below would also pass if
    // every way were wrong alike.
    EXPECT_FALSE(reference.Modified);
    EXPECT_FALSE(reference.CanUndo);
    EXPECT_TRUE(reference.Focused);
    for (Route route : {Route::Plain, Route::Fast}) {
      SCOPED_TRACE(std::string(file.Name) + (route == Route::Plain ? " plain" : " fast"));
      const OpenedState opened = OpenAndRead(file.Name, route);
      EXPECT_EQ(reference.Text, opened.Text);
      // Compared as a bool, so that a failure prints the short stretch around the first difference
      // and not two whole RTF texts.
      EXPECT_TRUE(reference.Rtf == opened.Rtf) << FirstDifference(reference.Rtf, opened.Rtf);
      EXPECT_EQ(reference.Options, opened.Options);
      EXPECT_EQ(reference.StoreOptions, opened.StoreOptions);
      EXPECT_EQ(reference.Modified, opened.Modified);
      EXPECT_EQ(reference.CanUndo, opened.CanUndo);
      EXPECT_EQ(reference.CanRedo, opened.CanRedo);
      EXPECT_EQ(reference.SelectionStart, opened.SelectionStart);
      EXPECT_EQ(reference.SelectionEnd, opened.SelectionEnd);
      EXPECT_EQ(reference.Focused, opened.Focused);
      EXPECT_EQ(reference.EventMask, opened.EventMask);
      EXPECT_EQ(reference.Enabled, opened.Enabled);
      EXPECT_EQ(reference.Procedures, opened.Procedures);
      EXPECT_EQ(reference.TypedAtEnd, opened.TypedAtEnd);
      EXPECT_EQ(reference.ScrolledBy, opened.ScrolledBy);
    }
  }
}

}  // namespace
