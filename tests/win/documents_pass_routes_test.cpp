// WholeDocumentPass as Refresh, Paste and Save As run it (starting from the
// control's text and colours) must leave what the reference pass leaves on an
// identical document: the same text, every character's colour and font, and
// an undo history in which the user's edits before the pass stay undoable and
// nothing of the pass is recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "csyntax/Keywords.h"
#include "documents/EditorControl.h"
#include "documents/RtfText.h"
#include "documents_test_support.h"
#include "reference_load_pass.h"

namespace {

using namespace DocumentsTest;

// The control's own account of its text and every character's format.
std::string StreamedRtf(HWND editor) {
  std::string rtf;
  EditorControl::StreamOut(editor, SF_RTF, rtf);
  return rtf;
}

// The text as the control holds it, characters outside the code page
// included. (Messages below WM_USER to an ANSI control go through the code
// page on the way; these do not.)
std::wstring WideText(HWND editor) {
  GETTEXTLENGTHEX lengthQuery = {GTL_NUMCHARS | GTL_PRECISE, 1200};
  const LRESULT length = SendMessageW(editor, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&lengthQuery), 0);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GETTEXTEX query = {};
  query.cb = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  query.codepage = 1200;
  const LRESULT copied = SendMessageW(editor, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&query),
                                      reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(copied));
  return text;
}

// An undoable edit, as typing or pasting makes it; `text` may hold a NUL and
// characters outside the code page.
void Insert(HWND editor, int at, const std::wstring& text) {
  CHARRANGE place = {at, at};
  SendMessageW(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&place));
  SETTEXTEX how = {ST_SELECTION | ST_KEEPUNDO, 1200};
  if (text.find(L'\0') == std::wstring::npos) {
    SendMessageW(editor, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how), reinterpret_cast<LPARAM>(text.c_str()));
    return;
  }
  // The control reads a NUL only from a stream.
  struct Source {
    std::wstring Text;
    size_t At = 0;
  } source{text};
  EDITSTREAM stream = {};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
  stream.pfnCallback = [](DWORD_PTR cookie, LPBYTE bytes, LONG count, LONG* transferred) -> DWORD {
    auto* from = reinterpret_cast<Source*>(cookie);
    const size_t n = std::min(static_cast<size_t>(count), (from->Text.size() - from->At) * sizeof(wchar_t));
    std::memcpy(bytes, reinterpret_cast<const char*>(from->Text.data()) + from->At * sizeof(wchar_t), n);
    from->At += n / sizeof(wchar_t);
    *transferred = static_cast<LONG>(n);
    return 0;
  };
  SendMessageW(editor, EM_STREAMIN, SF_TEXT | SF_UNICODE | SFF_SELECTION, reinterpret_cast<LPARAM>(&stream));
}

struct PassState {
  std::wstring Edited;  // the text after the edits, before the pass
  std::wstring Text;
  std::string Rtf;
  bool Modified = false;
  CHARRANGE Selection = {};
  LRESULT FirstVisibleLine = 0;
  std::vector<std::wstring> AfterUndo;  // the text after each of two undos
  bool CanUndoAtEnd = true;
};

class DocumentsPassRoutes : public testing::Test {
 protected:
  void SetUp() override {
    EnsureStarted();
    folder = MakeScratchFolder();
  }
  void TearDown() override {
    while (SourceDocument* document = DocumentList::Current()) {
      SendMessageA(document->Editor, EM_SETMODIFY, FALSE, 0);
      CloseDocument(document);
    }
    PumpMessages();
    RemoveFolder(folder);
  }

  // Opens the file, makes the edits, runs a pass and reads what it left.
  PassState Run(const std::string& name, const std::function<void(SourceDocument*)>& edit, bool reference) {
    OpenDocument(folder + name);
    SourceDocument* document = DocumentList::Current();
    PassState state;
    if (!document) {
      ADD_FAILURE() << name << " did not open";
      return state;
    }
    edit(document);
    state.Edited = WideText(document->Editor);
    CHARRANGE chosen = {2, 5};
    SendMessageA(document->Editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&chosen));
    if (reference)
      ReferencePass::Run(false);
    else
      WholeDocumentPass(false);
    HWND editor = document->Editor;
    state.Text = WideText(editor);
    state.Rtf = StreamedRtf(editor);
    state.Modified = IsModified(editor);
    state.Selection = Selection(editor);
    state.FirstVisibleLine = SendMessageA(editor, EM_GETFIRSTVISIBLELINE, 0, 0);
    for (int i = 0; i < 2; ++i) {
      SendMessageA(editor, EM_UNDO, 0, 0);
      state.AfterUndo.push_back(WideText(editor));
    }
    state.CanUndoAtEnd = SendMessageA(editor, EM_CANUNDO, 0, 0) != 0;
    SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
    CloseDocument(document);
    return state;
  }

  std::string folder;
};

// A paste of some 200 tab-indented lines, with a block comment from line 99
// to line 100 of it: enough changes in a row for the pass to stream
// stretches of lines in over themselves.
std::wstring LargePaste() {
  std::wstring text;
  for (int i = 0; i < 99; ++i) text += L"\tint v" + std::to_wstring(i) + L" = 0;\t// n\r";
  text += L"/* opened\r\tclosed */ int y;\r";
  for (int i = 0; i < 100; ++i) text += L"\t\tif (a) { break; }\r";
  return text;
}

TEST_F(DocumentsPassRoutes, RefreshPasteAndSaveAsLeaveWhatTheReferenceLeaves) {
  const std::string longLine = std::string(1995, ' ') + "int\tx; // y\t" + std::string(100, 'z');
  const struct {
    const char* Name;
    std::string Bytes;
    std::function<void(SourceDocument*)> Edit;
    bool EditedHoldsNul = false;
  } cases[] = {
      // Typing opens a comment over lines whose colours are now stale.
      {"refresh.c", "int a;\r\nchar b;\r\nreturn c; // d\r\n",
       [](SourceDocument* d) {
         Insert(d->Editor, 7, L"/* ");
         Insert(d->Editor, 20, L" */ while");
       }},
      {"large-paste.c", "int a;\r\nchar b;", [](SourceDocument* d) { Insert(d->Editor, 7, LargePaste()); }},
      // The last line becomes a comment, up to the final paragraph mark.
      {"last-line.c", "int a;\r\nb", [](SourceDocument* d) { Insert(d->Editor, 7, L"// "); }},
      // A paste brings tabs in code, strings and behind "//".
      {"paste.c", "int a;\r\n/* c */ x;\r\n",
       [](SourceDocument* d) { Insert(d->Editor, 7, L"\tint x;\r\tif (s == \"\t\")\t// c\tz\r\t\tbreak;\t{\\}\r"); }},
      // Save As of a text file under a C name: tabs, a block and comments
      // meet the pass for the first time.
      {"renamed.txt", "\tint a; /* c\r\n\t*/ char\tb;\r\n/* {==Zelvora InfoStart==}\r\n */\r\n",
       [](SourceDocument* d) {
         d->IsCSource = 1;
         Insert(d->Editor, 0, L"x");
       }},
      // A character outside the code page: the control's text cannot be read
      // exactly, so only the tabs themselves may be replaced.
      {"wide.c", "int a;\r\n", [](SourceDocument* d) { Insert(d->Editor, 7, L"\tx\x4E2D\ty\tint\r"); }},
      // A NUL, which no replacement text can carry, between two tabs.
      {"nul-in-text.c", "int a;\r\n", [](SourceDocument* d) { Insert(d->Editor, 3, std::wstring(L"\tq\0r\tint", 8)); },
       true},
      {"long.c", "a;\r\n", [&longLine](SourceDocument* d) {
         Insert(d->Editor, 3, std::wstring(longLine.begin(), longLine.end()) + L"\tint\r");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(WriteBytes(folder + c.Name, c.Bytes));
    ASSERT_EQ(ReadBytes(folder + c.Name), c.Bytes) << "the file does not hold what was written";
    const PassState reference = Run(c.Name, c.Edit, true);
    const PassState pass = Run(c.Name, c.Edit, false);
    EXPECT_EQ(pass.Edited.find(L'\0') != std::wstring::npos, c.EditedHoldsNul);
    EXPECT_TRUE(reference.Edited == pass.Edited);
    EXPECT_TRUE(reference.Text == pass.Text);
    EXPECT_TRUE(reference.Rtf == pass.Rtf) << "reference:\n" << reference.Rtf << "\npass:\n" << pass.Rtf;
    EXPECT_TRUE(pass.Modified);
    EXPECT_EQ(reference.Selection.cpMin, pass.Selection.cpMin);
    EXPECT_EQ(reference.Selection.cpMax, pass.Selection.cpMax);
    EXPECT_EQ(reference.FirstVisibleLine, pass.FirstVisibleLine);
    EXPECT_TRUE(reference.AfterUndo == pass.AfterUndo);
    EXPECT_FALSE(pass.CanUndoAtEnd);
  }
}

// The pass trusts the colours it reads back from the control's RTF: they must
// be the colours the control reports character by character, wherever the
// reader gives one.
TEST_F(DocumentsPassRoutes, ColoursReadFromTheControlsRtfAreItsColours) {
  ASSERT_TRUE(WriteBytes(folder + "read.c", "/* x */ int y; // c d\r\nint a; {\\}\xE9\r\n"));
  OpenDocument(folder + "read.c");
  SourceDocument* document = DocumentList::Current();
  ASSERT_NE(document, nullptr);
  HWND editor = document->Editor;
  // Tabs typed into runs of every colour take the colour around them.
  for (int at : {28, 22, 19, 11, 7, 3}) Insert(editor, at, L"\t");
  const std::string text = EditorText(editor);
  std::vector<uint32_t> colours;
  ASSERT_TRUE(RtfText::ReadColours(StreamedRtf(editor), text, colours));
  ASSERT_GE(colours.size(), text.size());
  const std::string actual = ColourMap(editor, 0, static_cast<int>(text.size()));
  std::string read;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint32_t colour = colours[i];
    read += colour == KeywordColour ? 'k' : colour == CommentColour ? 'c' : colour == PlainTextColour ? '.' : '?';
    if (read.back() == '?') read.back() = actual[i];
  }
  EXPECT_EQ(read, actual);
  EXPECT_NE(actual.find('k'), std::string::npos);
  EXPECT_NE(actual.find('c'), std::string::npos);
}

}  // namespace
