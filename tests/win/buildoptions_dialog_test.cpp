// The Compiler Options dialog driven through its controls and keys, with the
// system's file dialogs answered through their own windows: where every
// control stands, the Tab order, Use and Return storing, Abort, Escape and
// the close box storing nothing, Add and Remove with their checks, the two
// file choosers and the relative-path rule, a save without the block, and the
// values the block cannot carry refused on Use.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "buildoptions/CompilerOptions.h"
#include "buildoptions/StoredValues.h"
#include "core/Frame.h"
#include "core/Program.h"
#include "dialogs_test_support.h"
#include "documents_test_support.h"
#include "panels/Panels.h"
#include "shell/Commands.h"

namespace {

using namespace CompilerOptionsGadget;
using namespace DialogsTest;
using DocumentsTest::DialogStep;
using DocumentsTest::SeenDialog;

// One line and its line break, so the editor has an empty second line; the caret check after
// Ctrl+End counts on it.
constexpr const char* SourceText = "int main(void) { return 0; }\r\n";

// FileCount is 2 but a third entry is filled. The dialog lists the first two, and the tests that
// compare whole options expect the third to come through Use unchanged.
BuildOptions SomeOptions() {
  BuildOptions options;
  options.DescFile = "C:\\Libs\\KvString.desc";
  options.Define = "DEBUG";
  options.Compress = 1;
  options.FileCount = 2;
  options.Files[0] = "StrCase.c";
  options.Files[1] = "sub\\StrSearch.c";
  options.Files[2] = "kept past the count.c";
  return options;
}

bool ProgramWindowsEnabled() {
  return IsWindowEnabled(Frame.Window) && IsWindowEnabled(PanelWindow(BrowserPanel)) &&
         IsWindowEnabled(PanelWindow(OutputPanel));
}

// Not the negation of ProgramWindowsEnabled: if just some of the three windows are enabled, both
// functions return false, so a half-done switch fails either check.
bool ProgramWindowsDisabled() {
  return !IsWindowEnabled(Frame.Window) && !IsWindowEnabled(PanelWindow(BrowserPanel)) &&
         !IsWindowEnabled(PanelWindow(OutputPanel));
}

// Each test works on Lib\main.c in a scratch folder, with the dialog opened by its menu command.
// The chooser's last path and the filter index are program state that outlives a dialog, so the
// fixture clears the one and saves and restores the other.
class CompilerOptionsDialog : public testing::Test {
 protected:
  void SetUp() override {
    DocumentsTest::EnsureStarted();
    DocumentsTest::CloseAllDocuments();
    savedPattern = DocumentState.LastPatternIndex;
    CompilerOptionsState.LastChosenPath.clear();
    root = DocumentsTest::MakeScratchFolder();
    lib = root + "Lib\\";
    CreateDirectoryA(lib.c_str(), nullptr);
    CreateDirectoryA((lib + "sub").c_str(), nullptr);
    CreateDirectoryA((root + "other").c_str(), nullptr);
    // Real files for the choosers to pick. "other" lies beside Lib, not below it, which gives the
    // relative-path rule a file outside the source's folder.
    for (const std::string& file : {lib + "util.c", lib + "sub\\x.c", root + "other\\y.c", root + "other\\KvString.desc"})
      ASSERT_TRUE(DocumentsTest::WriteBytes(file, "int x;\r\n"));
  }
  void TearDown() override {
    // A test that stops at a failed assertion, or ends with the dialog open, leaves the program's
    // windows disabled. Abort closes the dialog without storing, before the documents go.
    if (Ui::WindowHandle(CompilerOptionsWindow)) Click(AbortButton);
    DocumentsTest::CloseAllDocuments();
    CompilerOptionsState.LastChosenPath.clear();
    DocumentState.LastPatternIndex = savedPattern;
    DocumentsTest::RemoveFolder(root);
  }

  // Lib\main.c opened, with these options set as if read from its block.
  SourceDocument* OpenMain(const BuildOptions& options = SomeOptions(), int storeOptions = 1) {
    EXPECT_TRUE(DocumentsTest::WriteBytes(lib + "main.c", SourceText));
    OpenDocument(lib + "main.c");
    SourceDocument* document = DocumentList::Current();
    if (document) {
      // Assigned straight to the document, without touching the editor, so it still counts as
      // unmodified when the dialog opens. The file on disk holds no options block.
      document->Options = options;
      document->StoreOptions = storeOptions;
    }
    return document;
  }

  // Goes through the program's command, so the dialog opens for the current document, the one
  // OpenMain has just opened.
  static HWND OpenDialog() { return OpenByCommand(CmdCompilerOptions, CompilerOptionsWindow); }


  static std::vector<std::string> ListItems() { return ToolkitTest::GadgetItems(FileList); }

  std::string root, lib;
  int savedPattern = 0;
};

TEST_F(CompilerOptionsDialog, WindowAndControlsStandWhereTheTableHasThem) {
  ASSERT_NE(OpenMain(), nullptr);
  HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);

  ExpectToolDialog(dialog, "Zelvora - Compiler Options", 541, 386);
  EXPECT_TRUE(ProgramWindowsDisabled()) << "the frame and both panels wait while the dialog is open";

  // Each row gives the gadget (0 for one without a number of its own), kind, text, x, y, width and
  // height. The vectors are compared whole, so a missing, extra or reordered control fails as well
  // as a moved one.
  const std::vector<PlacedControl> expected = {
      {0, "frame", "", 5, 0, 530, 355},
      {0, "label", "Desc File Path:", 15, 20, 195, 15},
      {DescFileField, "field", "C:\\Libs\\KvString.desc", 15, 35, 460, 20},
      {DescFileButton, "button", "...", 480, 35, 45, 20},
      {0, "label", "Files to include into the Library:", 15, 70, 185, 15},
      {FileList, "list", "", 15, 85, 510, 125},
      {FileToAddField, "field", "", 15, 215, 460, 20},
      {AddButton, "button", "Add", 15, 240, 100, 20},
      {RemoveButton, "button", "Remove", 120, 240, 100, 20},
      {FileToAddButton, "button", "...", 480, 215, 45, 20},
      {CompressBox, "check box", "Compress the KorvalLibrary", 15, 325, 245, 20},
      {0, "label", "Predefined Symbol:  (passed as #defined to the compiler)", 15, 280, 300, 15},
      {DefineField, "field", "DEBUG", 15, 295, 510, 20},
      {AbortButton, "button", "Abort", 435, 360, 100, 20},
      {UseButton, "default button", "Use", 330, 360, 100, 20},
      {StoreOptionsBox, "check box", "Store Options in Source File", 10, 360, 250, 20},
  };
  EXPECT_EQ(ControlsOf(dialog), expected);
  // Two items for a FileCount of 2: the entry that SomeOptions keeps past the count must not
  // appear.
  EXPECT_EQ(ListItems(), (std::vector<std::string>{"StrCase.c", "sub\\StrSearch.c"}));
  EXPECT_EQ(Ui::GetGadgetState(CompressBox), 1);
  EXPECT_EQ(Ui::GetGadgetState(StoreOptionsBox), 1);
  EXPECT_EQ(FocusedGadget(), DescFileField);
}

TEST_F(CompilerOptionsDialog, TabVisitsTheControlsInTheirOrderOfCreation) {
  ASSERT_NE(OpenMain(), nullptr);
  ASSERT_NE(OpenDialog(), nullptr);
  ASSERT_EQ(FocusedGadget(), DescFileField);
  // Starts with the control after the focused one and ends on DescFileField again, so the twelve
  // steps cover the eleven stops and the wrap from last to first.
  const std::vector<int> order = {DescFileButton, FileList,    FileToAddField, AddButton,  RemoveButton,
                                  FileToAddButton, CompressBox, DefineField,    AbortButton, UseButton,
                                  StoreOptionsBox, DescFileField};
  EXPECT_EQ(FocusWalk(static_cast<int>(order.size())), order);
  // The walk above ended on DescFileField, the first stop, so Shift+Tab wraps backwards to the
  // last one and then to the one before it.
  EXPECT_EQ(FocusWalk(2, ShortcutShift), (std::vector<int>{StoreOptionsBox, UseButton}));
}

TEST_F(CompilerOptionsDialog, UseAndReturnStoreEverythingAndMarkTheDocumentModified) {
  enum class Way { UseUnchanged, UseAfterEdits, ReturnInTheFileToAddField };
  // Each way gets a newly opened document, so a modified mark or stored options from the previous
  // round can't make the next one pass.
  for (Way way : {Way::UseUnchanged, Way::UseAfterEdits, Way::ReturnInTheFileToAddField}) {
    SCOPED_TRACE(static_cast<int>(way));
    DocumentsTest::CloseAllDocuments();
    SourceDocument* document = OpenMain();
    ASSERT_NE(document, nullptr);
    ASSERT_FALSE(DocumentsTest::IsModified(document->Editor));
    ASSERT_NE(OpenDialog(), nullptr);

    BuildOptions expected = SomeOptions();
    int expectedStore = 1;
    if (way != Way::UseUnchanged) {
      Type(DescFileField, "D:\\other.desc");
      Type(DefineField, "RELEASE=1");
      Click(CompressBox);
      Click(StoreOptionsBox);
      // Removing item 0 leaves sub\StrSearch.c, and new.c becomes the second item. The count is 2
      // again, which is why expected.FileCount is not changed below.
      Ui::SetSelectedIndex(FileList, 0);
      Click(RemoveButton);
      Type(FileToAddField, "new.c");
      Click(AddButton);
      // Left in the field without Add. Use and Return must both ignore it, so it is missing from
      // the expected files.
      Type(FileToAddField, "typed but not added.c");
      expected.DescFile = "D:\\other.desc";
      expected.Define = "RELEASE=1";
      expected.Compress = 0;
      expected.Files[0] = "sub\\StrSearch.c";
      expected.Files[1] = "new.c";
      expectedStore = 0;
    }
    if (way == Way::ReturnInTheFileToAddField) {
      // Return is pressed in the field next to Add, with text waiting in it, to show that it acts
      // as Use and does not add the text.
      SetFocus(Ui::GadgetHandle(FileToAddField));
      ASSERT_TRUE(PressKey(VK_RETURN));
    } else {
      // A mouse click through the input system takes effect some time later, so it is waited for
      // until the window is gone.
      ASSERT_TRUE(MouseClick(UseButton, [] { return Ui::WindowHandle(CompilerOptionsWindow) == nullptr; }));
    }
    EXPECT_EQ(Ui::WindowHandle(CompilerOptionsWindow), nullptr);
    EXPECT_EQ(document->Options, expected);
    EXPECT_EQ(document->StoreOptions, expectedStore);
    // Holds for UseUnchanged too: pressing Use marks the document even when no value differs.
    EXPECT_TRUE(DocumentsTest::IsModified(document->Editor));
    EXPECT_EQ(DocumentsTest::WindowTitle(document->ChildWindow), "main.c*");
    EXPECT_TRUE(ProgramWindowsEnabled());
    // The keys reach the editor again without a click.
    EXPECT_TRUE(ToolkitTest::PumpUntil([&] { return GetFocus() == document->Editor; }, 2000));
    ASSERT_TRUE(ToolkitTest::PressKeyAndWait(VK_END, ShortcutControl));
    // Ctrl+End must put the caret at the start of line index 1, the empty line after the source's
    // line break. That proves the key was handled by the editor, not merely that it has the focus.
    EXPECT_EQ(DocumentsTest::Selection(document->Editor).cpMin,
              static_cast<LONG>(SendMessageA(document->Editor, EM_LINEINDEX, 1, 0)));
  }
}

TEST_F(CompilerOptionsDialog, AbortEscapeAndTheCloseBoxStoreNothing) {
  enum class Way { Abort, Escape, CloseBox };
  for (Way way : {Way::Abort, Way::Escape, Way::CloseBox}) {
    SCOPED_TRACE(static_cast<int>(way));
    DocumentsTest::CloseAllDocuments();
    SourceDocument* document = OpenMain();
    ASSERT_NE(document, nullptr);
    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);

    // Changes the list, a text field and a check box first, so that closing has something to
    // discard. The assertion after the edits proves they really reached the list.
    Type(FileToAddField, "added.c");
    Click(AddButton);
    Ui::SetSelectedIndex(FileList, 0);
    Click(RemoveButton);
    Type(DefineField, "CHANGED");
    Click(StoreOptionsBox);
    ASSERT_EQ(ListItems(), (std::vector<std::string>{"sub\\StrSearch.c", "added.c"}));

    if (way == Way::Abort) Click(AbortButton);
    if (way == Way::Escape) {
      ASSERT_TRUE(PressKey(VK_ESCAPE));
    }
    if (way == Way::CloseBox) {
      // Sends what the close box sends, without the mouse. The events this leaves waiting are
      // routed before the checks, which expect the window to be gone.
      SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
      RouteWaitingEvents();
    }
    EXPECT_EQ(Ui::WindowHandle(CompilerOptionsWindow), nullptr);
    // Compared with a fresh SomeOptions, so an edit written to the document while the dialog was
    // still open would show here.
    EXPECT_EQ(document->Options, SomeOptions());
    EXPECT_EQ(document->StoreOptions, 1);
    EXPECT_FALSE(DocumentsTest::IsModified(document->Editor));
    EXPECT_EQ(DocumentsTest::WindowTitle(document->ChildWindow), "main.c");
    EXPECT_TRUE(ProgramWindowsEnabled());
    EXPECT_TRUE(ToolkitTest::PumpUntil([&] { return GetFocus() == document->Editor; }, 2000));
  }
}

TEST_F(CompilerOptionsDialog, AddRefusesTheSourceItselfAndAThirtyFirstFile) {
  // Starts from default options, so the list is empty and the counts below include just what this
  // test adds.
  SourceDocument* document = OpenMain(BuildOptions{});
  ASSERT_NE(document, nullptr);
  ASSERT_NE(OpenDialog(), nullptr);
  const std::string itself = "Can't add the SourceFile itself to this list!";

  // The bare name and the full path both mean the open document, and both must be refused with the
  // same message.
  for (const std::string& typed : {std::string("main.c"), lib + "main.c"}) {
    SCOPED_TRACE(typed);
    Type(FileToAddField, typed);
    const std::vector<SeenDialog> seen = ClickAnswering(AddButton, {{IDOK}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Title, "Zelvora");
    EXPECT_EQ(seen[0].Text, itself);
    EXPECT_TRUE(ListItems().empty());
    EXPECT_EQ(Ui::GetGadgetText(FileToAddField), typed) << "the refused name stays for correcting";
  }
  // Only the name as it is spelt counts as the source.
  Type(FileToAddField, "MAIN.C");
  Click(AddButton);
  EXPECT_EQ(ListItems(), std::vector<std::string>{"MAIN.C"});
  EXPECT_EQ(Ui::GetGadgetText(FileToAddField), "");
  // Add remembers the name it took, as a chooser does with its path; the file choosers test shows
  // where that path is used.
  EXPECT_EQ(CompilerOptionsState.LastChosenPath, "MAIN.C");

  Click(AddButton);  // an empty field adds nothing
  EXPECT_EQ(ListItems().size(), 1u);

  // MAIN.C is already item 1, so 2 to 30 fills the list to exactly 30. The file numbered n stands
  // at index n - 1: f5.c at index 4.
  for (int i = 2; i <= 30; ++i) {
    Type(FileToAddField, "f" + std::to_string(i) + ".c");
    Click(AddButton);
  }
  ASSERT_EQ(ListItems().size(), 30u);
  Type(FileToAddField, "f31.c");
  // The 31st file is refused with a message, and its name stays in the field, which a later step
  // of this test uses.
  const std::vector<SeenDialog> seen = ClickAnswering(AddButton, {{IDOK}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Title, "Zelvora");
  EXPECT_EQ(seen[0].Text, "Sorry, can't add more than 30 Files.");
  EXPECT_EQ(ListItems().size(), 30u);

  Ui::SetSelectedIndex(FileList, -1);
  Click(RemoveButton);  // nothing selected: nothing removed
  EXPECT_EQ(ListItems().size(), 30u);
  // Index 4 is f5.c. Once it is gone f6.c moves up into its place, which the check below looks
  // for.
  Ui::SetSelectedIndex(FileList, 4);
  Click(RemoveButton);
  EXPECT_EQ(ListItems().size(), 29u);
  EXPECT_EQ(ListItems()[4], "f6.c");
  // With 29 items there is room again, so the name refused before is now accepted and lands at the
  // end.
  Click(AddButton);  // f31.c is still in the field
  EXPECT_EQ(ListItems().size(), 30u);
  EXPECT_EQ(ListItems().back(), "f31.c");

  Click(UseButton);
  EXPECT_EQ(document->Options.FileCount, 30);
  // Index 29 is the last of the 30 slots, so this shows that the final entry is stored as well as
  // counted.
  EXPECT_EQ(document->Options.Files[29], "f31.c");
}

TEST_F(CompilerOptionsDialog, ChosenFileIsNamedRelativeToTheSourcesFolder) {
  ASSERT_NE(OpenMain(BuildOptions{}), nullptr);
  ASSERT_NE(OpenDialog(), nullptr);
  // A value other than the 0 chosen in the first step, so the test can tell the filter the chooser
  // started with (1) from the one it leaves behind (0).
  DocumentState.LastPatternIndex = 1;

  // The first chooser starts in the source's folder with the shared filter.
  std::vector<SeenDialog> seen = ClickAnswering(FileToAddButton, {{IDOK, "util.c", 0}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Title, "Choose File to add...");
  // The dialog reports its folder without a final backslash, while lib ends with one, so it is
  // added for the comparison.
  EXPECT_EQ(seen[0].Folder + "\\", lib);
  EXPECT_EQ(seen[0].Filter, 1);
  EXPECT_EQ(seen[0].Filters, "C Files (*.c)|C Headers (*.h)|All Files (*.*)");
  EXPECT_EQ(Ui::GetGadgetText(FileToAddField), "util.c");
  EXPECT_EQ(DocumentState.LastPatternIndex, 0) << "the filter chosen is shared with Open and Save As";
  EXPECT_EQ(CompilerOptionsState.LastChosenPath, lib + "util.c");

  std::string upperLib = lib;
  // Converts the string in place. The folder then differs from the source's in letter case alone
  // and must still be recognised as the same.
  CharUpperA(upperLib.data());
  struct Case {
    std::string Typed;
    std::string Named;
  };
  // The order matters: the last case leaves a path in "other" as the last one chosen, and the
  // cancelled chooser below is expected to start there. It also shows that a file outside the
  // source's folder keeps its full path.
  const Case cases[] = {
      {upperLib + "UTIL.C", "UTIL.C"},  // the folder in other letter case
      {lib + "sub\\x.c", "sub\\x.c"},
      {root + "other\\y.c", root + "other\\y.c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    seen = ClickAnswering(FileToAddButton, {{IDOK, c.Typed}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(Ui::GetGadgetText(FileToAddField), c.Named);
    EXPECT_TRUE(ListItems().empty()) << "nothing is added before Add";
  }

  // A cancelled chooser leaves the field and forgets the path it started from.
  seen = ClickAnswering(FileToAddButton, {{IDCANCEL}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Folder + "\\", root + "other\\") << "it started from the last path chosen";
  EXPECT_EQ(Ui::GetGadgetText(FileToAddField), root + "other\\y.c");
  EXPECT_EQ(CompilerOptionsState.LastChosenPath, "");
  // Cancelling leaves -1 in the index shared with Open and Save As. TearDown puts the saved index
  // back, so later tests don't inherit it.
  EXPECT_EQ(DocumentState.LastPatternIndex, -1);
}

TEST_F(CompilerOptionsDialog, DescFileChooserStartsFromTheFieldAndTakesThePathAsChosen) {
  // Default options leave the Desc File field empty, which the first chooser run needs.
  BuildOptions options;
  ASSERT_NE(OpenMain(options), nullptr);
  ASSERT_NE(OpenDialog(), nullptr);

  // An empty field: the chooser starts in the source's folder.
  std::vector<SeenDialog> seen = ClickAnswering(DescFileButton, {{IDOK, root + "other\\KvString.desc"}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Title, "Choose .Desc File...");
  EXPECT_EQ(seen[0].Folder + "\\", lib);
  EXPECT_EQ(seen[0].Filters, "Desc Files (*.desc)|All Files (*.*)");
  EXPECT_EQ(seen[0].Filter, 0);
  EXPECT_EQ(Ui::GetGadgetText(DescFileField), root + "other\\KvString.desc") << "never made relative";

  // Otherwise from the field's text: its folder and its name.
  Type(DescFileField, lib + "sub\\Mine.desc");
  seen = ClickAnswering(DescFileButton, {{IDCANCEL}});
  ASSERT_EQ(seen.size(), 1u);
  // Folder and name are taken apart from the field's text. Mine.desc does not exist, just its
  // folder does, so the chooser must offer the name without needing the file.
  EXPECT_EQ(seen[0].Folder + "\\", lib + "sub\\");
  EXPECT_EQ(seen[0].FileName, "Mine.desc");
  EXPECT_EQ(Ui::GetGadgetText(DescFileField), lib + "sub\\Mine.desc") << "a cancelled chooser leaves the field";
  // SetUp cleared this path. A file chosen and a chooser cancelled for the Desc File field must
  // leave it empty, so the chooser for added files is not sent to a .desc file's folder.
  EXPECT_EQ(CompilerOptionsState.LastChosenPath, "");
}

TEST_F(CompilerOptionsDialog, UntickedStoreOptionsSavesNoBlockAndReopensWithDefaultOptions) {
  SourceDocument* document = OpenMain();
  ASSERT_NE(document, nullptr);
  ASSERT_NE(OpenDialog(), nullptr);
  Click(StoreOptionsBox);
  Click(UseButton);
  ASSERT_EQ(document->StoreOptions, 0);
  ASSERT_EQ(SaveDocument(document), 1);
  // Byte for byte the original text: unticking the box must keep the options out of the file and
  // add nothing else.
  EXPECT_EQ(DocumentsTest::ReadBytes(lib + "main.c"), SourceText);

  // Closing first makes OpenDocument read the file again. The options were in the document's
  // memory and not in the file, so they are expected to be back at their defaults.
  DocumentsTest::CloseAllDocuments();
  OpenDocument(lib + "main.c");
  document = DocumentList::Current();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->Options, BuildOptions{});
  EXPECT_EQ(document->StoreOptions, 0);
  // The reopened dialog must show those defaults too, including an unticked Store Options box. It
  // stays open here, and TearDown aborts it.
  ASSERT_NE(OpenDialog(), nullptr);
  EXPECT_EQ(Ui::GetGadgetText(DescFileField), "");
  EXPECT_EQ(Ui::GetGadgetText(DefineField), "");
  EXPECT_TRUE(ListItems().empty());
  EXPECT_EQ(Ui::GetGadgetState(CompressBox), 0);
  EXPECT_EQ(Ui::GetGadgetState(StoreOptionsBox), 0);
}

TEST_F(CompilerOptionsDialog, ValuesTheSourceFileCannotCarryAreRefusedOnUse) {
  // The limit comes from the program, and longest + 1 is the shortest length refused. The expected
  // warning spells the limit out as 1985, so a change to it has to be made in that text as well.
  const size_t longest = StoredValues::LongestValue(LineReadLimit);
  // The ending shared by the warnings below; its \r is the line break shown in the message box.
  const std::string tail = ".\rPlease change it, or untick \"Store Options in Source File\".";
  struct Case {
    int Field;  // FileList: the value goes in as the list's second item
    std::string Value;
    std::string Warning;
  };
  const Case cases[] = {
      {DescFileField, "C:\\a*/b.desc", "The Desc File Path can't be stored in the source file: it holds \"*/\", "
                                       "which would end the comment that carries the options" + tail},
      {DefineField, "A\r\nB", "The Predefined Symbol can't be stored in the source file: it holds a line break" + tail},
      {DefineField, "DEBUG ", "The Predefined Symbol can't be stored in the source file: it begins or ends with a "
                              "blank, which would be lost" + tail},
      {DefineField, std::string(longest + 1, 'D'), "The Predefined Symbol can't be stored in the source file: it is "
                                                   "longer than 1985 characters" + tail},
      {FileList, "x\n.c", "File 3 of the Files to include into the Library can't be stored in the source file: it "
                          "holds a line break" + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Warning);
    DocumentsTest::CloseAllDocuments();
    SourceDocument* document = OpenMain();
    ASSERT_NE(document, nullptr);
    ASSERT_NE(OpenDialog(), nullptr);
    if (c.Field == FileList) {
      // SomeOptions already lists two files, so the added one is the third, and the warning counts
      // from one: "File 3".
      Type(FileToAddField, c.Value);
      Click(AddButton);
      ASSERT_EQ(ListItems().back(), c.Value);
    } else {
      Type(c.Field, c.Value);
      // Confirms that the field really holds the line break, the trailing blank or the overlong
      // text. If the control altered the value, the refusal would be tested with something else.
      ASSERT_EQ(Ui::GetGadgetText(c.Field), c.Value);
    }

    std::vector<SeenDialog> seen = ClickAnswering(UseButton, {{IDOK}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Title, "Zelvora");
    EXPECT_EQ(seen[0].Text, c.Warning);
    EXPECT_NE(Ui::WindowHandle(CompilerOptionsWindow), nullptr) << "the dialog stays for correcting";
    EXPECT_EQ(FocusedGadget(), c.Field) << "the refused value has the focus";
    // A refusal must come before anything is written: the valid fields are not stored either.
    EXPECT_EQ(document->Options, SomeOptions()) << "nothing is stored";
    EXPECT_FALSE(DocumentsTest::IsModified(document->Editor));

    // Options kept out of the source file take any value.
    Click(StoreOptionsBox);
    // The same value that was just refused now goes through, since unticking the box lifts the
    // check. The document is marked modified although the value will not reach the file.
    Click(UseButton);
    EXPECT_EQ(Ui::WindowHandle(CompilerOptionsWindow), nullptr);
    EXPECT_EQ(document->StoreOptions, 0);
    EXPECT_TRUE(DocumentsTest::IsModified(document->Editor));
  }
}

TEST_F(CompilerOptionsDialog, TheLongestValueAcceptedComesBackWholeAfterSaveAndReopen) {
  SourceDocument* document = OpenMain(BuildOptions{});
  ASSERT_NE(document, nullptr);
  ASSERT_NE(OpenDialog(), nullptr);
  // Exactly the limit, the counterpart of the longest + 1 refused in the previous test; together
  // they fix the boundary from both sides.
  const std::string longest(StoredValues::LongestValue(LineReadLimit), 'L');
  Type(DefineField, longest);
  // An equals sign inside the value must survive saving and reading back along with the rest of
  // the path.
  Type(DescFileField, "C:\\a=b\\x.desc");
  Click(UseButton);
  // Checked before saving: had Use refused the value, the document would still hold an empty
  // Define, and the failure would show here and not after the reopen.
  ASSERT_EQ(document->Options.Define, longest);
  ASSERT_EQ(SaveDocument(document), 1);

  // Closed so that the values compared below come from the saved file and not from the document
  // still in memory.
  DocumentsTest::CloseAllDocuments();
  OpenDocument(lib + "main.c");
  document = DocumentList::Current();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->Options.Define, longest);
  EXPECT_EQ(document->Options.DescFile, "C:\\a=b\\x.desc");
}

}  // namespace
