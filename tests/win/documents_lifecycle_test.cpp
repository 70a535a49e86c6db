// Documents from birth to close: the new document, opening (C-source rule,
// relative names, large files, missing files, device names, a file that is
// already open), activation, the status line, the editor window's close box,
// and closing with the reopen list.
#include <gtest/gtest.h>

#include <string>

#include "core/Frame.h"
#include "core/Icons.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "documents/DocumentWindow.h"
#include "documents_test_support.h"
#include "settings/AppSettings.h"
#include "shell/Commands.h"

namespace {

using namespace DocumentsTest;

// DocumentList, OpenFiles and DocumentState outlive a single test, so the fixture empties the
// document and reopen lists at both ends. Each test gets its own scratch folder, and the checks
// compare the program's records with what the windows themselves report.
class DocumentsLifecycle : public testing::Test {
 protected:
  void SetUp() override {
    EnsureStarted();
    CloseAllDocuments();
    OpenFiles::Clear();
    folder = MakeScratchFolder();
  }
  void TearDown() override {
    // The order matters: closing a document that has a path adds it to the reopen list, so the
    // list is cleared after the closing, and the folder goes last, when no document from it is
    // open.
    CloseAllDocuments();
    OpenFiles::Clear();
    RemoveFolder(folder);
  }

  // Relies on opening to make the document current. If the opening failed, the result would be
  // whichever document is current, or null when there is none.
  SourceDocument* Open(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(WriteBytes(folder + name, bytes));
    OpenDocument(folder + name);
    return DocumentList::Current();
  }

  // GetMenuState answers -1 for a command the menu lacks, and that value has the grey bit set too,
  // so a missing item also counts as greyed.
  static bool MenuItemGreyed(int command) {
    return (GetMenuState(Commands::MenuBar(), static_cast<UINT>(command), MF_BYCOMMAND) & MF_GRAYED) != 0;
  }

  // Asks the MDI client itself, so that the window system's active child can be compared with
  // DocumentList::Current, the program's own record.
  static HWND ActiveChild() {
    return reinterpret_cast<HWND>(SendMessageA(Frame.MdiClient, WM_MDIGETACTIVE, 0, 0));
  }

  std::string folder;
};

TEST_F(DocumentsLifecycle, NewDocumentIsAnUntitledModifiedCSourceWithoutStar) {
  NewDocument();
  // Fatal, because the lines below dereference the current document.
  ASSERT_EQ(DocumentList::Count(), 1);
  SourceDocument* document = DocumentList::Current();
  HWND editor = document->Editor;
  EXPECT_EQ(document->Name, "Untitled");
  EXPECT_EQ(document->Path, "");
  // A new document counts as modified from the start, yet its title stays plain: the icon and
  // MarkerShown carry the mark instead of a star.
  EXPECT_EQ(WindowTitle(document->ChildWindow), "Untitled");
  EXPECT_EQ(SmallIcon(document->ChildWindow), Icons::Get(IconModifiedDocument));
  EXPECT_EQ(document->MarkerShown, 1);
  EXPECT_EQ(document->IsCSource, 1);
  EXPECT_EQ(document->StoreOptions, 1);
  EXPECT_TRUE(IsModified(editor));
  EXPECT_NE(document->EditorOle, nullptr);
  EXPECT_NE(document->TextDocument, nullptr);
  EXPECT_EQ(DocumentList::FromWindow(document->ChildWindow), document);
  EXPECT_EQ(DocumentState.ActiveEditor, editor);
  EXPECT_FALSE(DocumentState.ActivationSuppressed);

  // The editor's settings.
  char className[32] = {};
  GetClassNameA(editor, className, sizeof className);
  EXPECT_STREQ(className, "RichEdit20A");
  EXPECT_EQ(SendMessageA(editor, EM_GETEVENTMASK, 0, 0), 0xB0000);
  // The usual limit in characters; a file beyond it needs the limit raised, which the test of the
  // 1,300,000-byte file checks.
  EXPECT_EQ(SendMessageA(editor, EM_GETLIMITTEXT, 0, 0), 1000000);
  EXPECT_TRUE(GetWindowLongPtrA(editor, GWL_STYLE) & ES_MULTILINE);
  RECT client, editorRect;
  GetClientRect(document->ChildWindow, &client);
  GetWindowRect(editor, &editorRect);
  // The editor fills its child window. A client rectangle starts at 0, 0, so its right and bottom
  // are already the size, while the editor's rectangle is in screen coordinates and has to be
  // subtracted.
  EXPECT_EQ(editorRect.right - editorRect.left, client.right);
  EXPECT_EQ(editorRect.bottom - editorRect.top, client.bottom);

  // Typing never shows a star on an untitled document.
  SendMessageA(editor, WM_CHAR, 'x', 1);
  EXPECT_EQ(WindowTitle(document->ChildWindow), "Untitled");
}

TEST_F(DocumentsLifecycle, TheExtensionDecidesWhatIsACSource) {
  struct Case {
    const char* Name;
    int IsCSource;
  };
  // Capitals show that the case of the extension does not count, and prog.cpp that an extension
  // merely beginning with .c is not enough.
  for (const Case& c : {Case{"MAIN.C", 1}, Case{"LIB.H", 1}, Case{"notes.txt", 0}, Case{"prog.cpp", 0}}) {
    SourceDocument* document = Open(c.Name, "int\ta;");
    EXPECT_EQ(document->IsCSource, c.IsCSource) << c.Name;
    EXPECT_EQ(document->Name, c.Name);
    EXPECT_EQ(WindowTitle(document->ChildWindow), c.Name);
    EXPECT_EQ(SmallIcon(document->ChildWindow), nullptr) << "keeps the class icon";
    // The tab becomes two blanks in a C source; in other files the text stays as it was read.
    EXPECT_EQ(EditorText(document->Editor), c.IsCSource ? "int  a;" : "int\ta;") << c.Name;
    // The build commands follow the active document.
    EXPECT_EQ(MenuItemGreyed(CmdCompile), c.IsCSource == 0) << c.Name;
    // Saving, unlike compiling, is open to both kinds of file.
    EXPECT_FALSE(MenuItemGreyed(CmdSave)) << c.Name;
  }
}

TEST_F(DocumentsLifecycle, MissingFileIsReportedAndAddsNothing) {
  // A document is open beforehand, so the count of 1 below shows both that nothing was added and
  // that nothing was closed.
  NewDocument();
  const std::string missing = folder + "missing.c";
  // A message box holds up its caller until it is answered, so the answerer has to be set going
  // before OpenDocument is called; Finish then hands over what it saw.
  auto answerer = AnswerDialogs({{IDOK, ""}});
  OpenDocument(missing);
  const std::vector<SeenDialog> seen = Finish(answerer);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Title, "Zelvora");
  EXPECT_EQ(seen[0].Text, "Can't Open File!\r" + missing);
  EXPECT_EQ(DocumentList::Count(), 1);
  // The failed opening must leave this flag off, or the next document opened might not become the
  // active one.
  EXPECT_FALSE(DocumentState.ActivationSuppressed);

  // Activation still works afterwards.
  SourceDocument* other = Open("other.c", "x");
  EXPECT_EQ(DocumentState.ActiveEditor, other->Editor);
}

// Windows takes these names for a device in every folder. Opening reads and
// nothing else, and NUL is the device that gives nothing back: the worst a
// refusal that fails can do here is open an empty document.
TEST_F(DocumentsLifecycle, DeviceNamesAreRefusedBeforeAnythingIsRead) {
  // The name in small letters with an extension, bare, and in mixed case with a blank before the
  // dot: all three must be recognised, and the message names the device as NUL each time.
  for (const std::string name : {"nul.c", "NUL", "Nul .H"}) {
    const std::string path = folder + name;
    auto answerer = AnswerDialogs({{IDOK, ""}});
    OpenDocument(path);
    const std::vector<SeenDialog> seen = Finish(answerer);
    ASSERT_EQ(seen.size(), 1u) << name;
    EXPECT_EQ(seen[0].Title, "Zelvora");
    EXPECT_EQ(seen[0].Text, "Can't Open File!\r" + path +
                                "\rWindows reserves the name NUL, with or without an extension, for a device.");
    EXPECT_EQ(DocumentList::Count(), 0) << name;
    EXPECT_FALSE(DocumentState.ActivationSuppressed);
  }
}

// However the name is written, a file that is open already is not loaded a
// second time: its window comes forward with its unsaved text.
TEST_F(DocumentsLifecycle, OpeningAnOpenFileActivatesItsWindow) {
  SourceDocument* held = Open("held.c", "int held;");
  // The typed x goes in at the start and is never saved, so a second loading would show itself by
  // losing it.
  SendMessageA(held->Editor, WM_CHAR, 'x', 1);
  SourceDocument* other = Open("other.c", "int other;");
  std::string slashed = folder + "held.c";
  for (char& c : slashed)
    if (c == '\\') c = '/';
  // Relative names count from the program folder, which lies beside the
  // scratch folder.
  const std::string runFolder = Paths::FolderPart(Program.ProgramFolder.substr(0, Program.ProgramFolder.size() - 1));
  // The relative name is cut out of the scratch folder's path by length, which gives a usable name
  // just when that path begins with the shared parent folder.
  ASSERT_EQ(folder.compare(0, runFolder.size(), runFolder), 0);
  const std::string relative = "..\\" + folder.substr(runFolder.size()) + "held.c";
  struct Case {
    std::string Path;
    bool Minimised = false;  // the held window is minimised first
    bool FileGone = false;   // the file is deleted first: its name's case cannot be looked up
  };
  // The spellings differ in case, slashes, dot parts (the folder sub need not exist), a trailing
  // dot that Windows drops, and a relative form. The case that deletes the file stands last, since
  // nothing writes it again.
  const Case cases[] = {
      {folder + "HELD.C"},
      {slashed},
      {folder + ".\\sub\\..\\held.c"},
      {folder + "held.c."},
      {relative},
      {folder + "held.c", true},
      {folder + "HELD.C", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    if (c.Minimised) ShowWindow(held->ChildWindow, SW_MINIMIZE);
    if (c.FileGone) {
      ASSERT_TRUE(DeleteFileA((folder + "held.c").c_str()));
    }
    // The other window is made active first, so that the opening has to bring the held one forward
    // for the checks to pass.
    SendMessageA(Frame.MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(other->ChildWindow), 0);
    ASSERT_EQ(DocumentList::Current(), other);
    SetCurrentDirectoryA("C:\\");  // where the relative name would miss
    OpenDocument(c.Path);
    EXPECT_EQ(DocumentList::Count(), 2);
    EXPECT_EQ(ActiveChild(), held->ChildWindow);
    EXPECT_FALSE(IsIconic(held->ChildWindow));
    EXPECT_EQ(DocumentList::Current(), held);
    EXPECT_EQ(DocumentState.ActiveEditor, held->Editor);
    EXPECT_EQ(EditorText(held->Editor), "xint held;");
    // The path keeps the spelling of the first opening, whatever spelling was used to come back to
    // it.
    EXPECT_EQ(held->Path, folder + "held.c");
    // Removes a wrongly loaded second copy, so that one failing case does not upset the count in
    // the next.
    if (DocumentList::Count() > 2) CloseDocument(DocumentList::Current());
  }
}

TEST_F(DocumentsLifecycle, RelativeNamesResolveInTheProgramFolder) {
  const std::string name = "documents-relative-test.c";
  ASSERT_TRUE(WriteBytes(Program.ProgramFolder + name, "int rel;"));
  // The file does not exist in this folder, so resolving the name against the current directory
  // would miss it.
  SetCurrentDirectoryA(folder.c_str());
  OpenDocument(name);
  SourceDocument* document = DocumentList::Current();
  ASSERT_NE(document, nullptr);
  // The name is kept as it was given and not made absolute, so saving has to resolve it again.
  EXPECT_EQ(document->Path, name);
  EXPECT_EQ(EditorText(document->Editor), "int rel;");

  // Set again before the save, so that the check holds whatever directory the opening left behind.
  SetCurrentDirectoryA(folder.c_str());
  SendMessageA(document->Editor, WM_CHAR, 'x', 1);
  // Keeps the option block out of the save, so the bytes can be compared with the text alone.
  document->StoreOptions = 0;
  EXPECT_EQ(SaveDocument(document), 1);
  EXPECT_EQ(ReadBytes(Program.ProgramFolder + name), "xint rel;");
  EXPECT_FALSE(Exists(folder + name));
  CloseDocument(document);
  // The fixture removes just the scratch folder, and this file lies in the program folder.
  DeleteFileA((Program.ProgramFolder + name).c_str());
}

TEST_F(DocumentsLifecycle, FileLargerThanTheTextLimitIsKeptWhole) {
  std::string bytes;
  for (int line = 0; bytes.size() < 1300000; ++line)
    bytes += "line " + std::to_string(line) + " of a long text file that must not lose its end\r\n";
  bytes += "the very end";
  int lineBreaks = 0;
  for (char c : bytes) lineBreaks += c == '\n';
  SourceDocument* document = Open("large.txt", bytes);
  const std::string text = EditorText(document->Editor);
  // The editor holds each CR LF as a single character, so the text is shorter by one per line
  // break: the 4 bytes of a, CR, LF, b become 3 characters.
  EXPECT_EQ(text.size(), bytes.size() - static_cast<size_t>(lineBreaks));
  // Wine's control ignores its limit while streaming in; Windows' cuts the
  // text there, so the limit itself must have been raised.
  EXPECT_GE(SendMessageA(document->Editor, EM_GETLIMITTEXT, 0, 0), static_cast<LRESULT>(bytes.size()));
  EXPECT_EQ(text.substr(text.size() - 12), "the very end");
  ASSERT_EQ(SaveDocument(document), 1);
  // Saving must put the CR LF pairs back. Comparing inside EXPECT_TRUE keeps over a million
  // characters out of a failure message.
  EXPECT_TRUE(ReadBytes(folder + "large.txt") == bytes);
}

TEST_F(DocumentsLifecycle, CurrentDocumentFollowsOpeningActivationAndClosing) {
  SourceDocument* first = Open("first.c", "int a;");
  SourceDocument* second = Open("second.h", "int b;");
  EXPECT_EQ(DocumentList::Count(), 2);
  EXPECT_EQ(DocumentList::Current(), second);
  EXPECT_EQ(DocumentState.ActivePath, folder + "second.h");

  SendMessageA(Frame.MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(first->ChildWindow), 0);
  EXPECT_EQ(DocumentList::Current(), first);
  EXPECT_EQ(DocumentState.ActiveEditor, first->Editor);
  EXPECT_EQ(DocumentState.ActivePath, folder + "first.c");

  // The second document is made active again, so that closing it has to pass the activation on to
  // the first.
  SendMessageA(Frame.MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(second->ChildWindow), 0);
  CloseDocument(second);
  EXPECT_EQ(DocumentList::Count(), 1);
  EXPECT_EQ(DocumentList::Current(), first);
  EXPECT_EQ(DocumentState.ActiveEditor, first->Editor);

  NewDocument();
  CloseDocument(DocumentList::Current());  // never saved: not recorded
  CloseDocument(first);
  EXPECT_EQ(DocumentList::Count(), 0);
  EXPECT_EQ(DocumentList::Current(), nullptr);
  EXPECT_TRUE(MenuItemGreyed(CmdSave));
  EXPECT_TRUE(MenuItemGreyed(CmdCompile));

  // The reopen list keeps the order of closing, not of opening: second.h was closed before
  // first.c.
  ASSERT_EQ(OpenFileList.Count, 2);
  EXPECT_EQ(OpenFileList.Paths[0], folder + "second.h");
  EXPECT_EQ(OpenFileList.Paths[1], folder + "first.c");
}

TEST_F(DocumentsLifecycle, StatusLineShowsTheStartOfTheSelection) {
  SourceDocument* document = Open("status.c", "first\r\n  second\r\nthird");
  HWND editor = document->Editor;
  EXPECT_EQ(StatusText(), "\tLine: 0   Column: 0");

  struct Case {
    int From, To;
    const char* Status;
  };
  const Case cases[] = {
      {9, 9, "\tLine: 1   Column: 3"},
      {17, 3, "\tLine: 0   Column: 3"},  // made backwards: the start counts
      {15, 19, "\tLine: 2   Column: 0"},
  };
  for (const Case& c : cases) {
    SendMessageA(editor, EM_SETSEL, static_cast<WPARAM>(c.From), c.To);
    EXPECT_EQ(StatusText(), c.Status) << c.From << "-" << c.To;
  }
}

TEST_F(DocumentsLifecycle, CloseBoxActivatesTheWindowAndLeavesClosingToTheFrame) {
  SourceDocument* first = Open("one.c", "int a;");
  SourceDocument* second = Open("two.c", "int b;");
  ASSERT_EQ(ActiveChild(), second->ChildWindow);

  // Empties the queue first, so that a command found there afterwards comes from this close.
  PumpMessages();
  // Sent to the window that is not active: the handler must bring it forward and keep it open,
  // where the default handling would destroy it.
  EXPECT_EQ(SendMessageA(first->ChildWindow, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(ActiveChild(), first->ChildWindow);
  EXPECT_EQ(DocumentList::Current(), first);
  EXPECT_TRUE(IsWindow(first->ChildWindow));
  EXPECT_EQ(DocumentList::Count(), 2);

  MSG posted = {};
  // Taken off the queue without being dispatched, so the close command is examined but not carried
  // out.
  ASSERT_TRUE(PeekMessageA(&posted, Frame.Window, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(LOWORD(posted.wParam), CmdClose);
  // The command carries no window handle, so the activation before it is what settles which
  // document is meant.
  EXPECT_EQ(posted.lParam, 0);
}

}  // namespace
