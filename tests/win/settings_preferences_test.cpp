// The Preferences dialog driven through its controls and keys, with the
// system's file and folder choosers answered through their own windows:
// where every control stands, the Tab order, Use and Return applying the
// fields, Cancel, Escape and the close box dropping them, reopening, the
// choosers starting from their field, and builds using only applied paths.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "build_test_support.h"
#include "core/Frame.h"
#include "dialogs_test_support.h"
#include "documents_test_support.h"
#include "panels_test_support.h"
#include "settings/AppSettings.h"
#include "settings/Preferences.h"
#include "shell/Commands.h"

namespace {

using namespace DialogsTest;
using namespace PreferencesGadget;
using DocumentsTest::DialogStep;
using DocumentsTest::SeenDialog;

// The five paths in the order of the table: Lcc.exe, LccLib.exe,
// LibraryMaker.exe, the temporary folder, the UserLibraries folder.
struct Paths5 {
  std::string Lcc, LccLib, LibMaker, Temp, UserLib;
  // The defaulted comparison takes the strings exactly, so a missing final backslash or an extra
  // space makes two sets differ. That is what lets one EXPECT_EQ check all five paths.
  bool operator==(const Paths5&) const = default;
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same namespace as
// Paths5. Without it a failed comparison would not show the paths as readable text.
void PrintTo(const Paths5& p, std::ostream* out) {
  *out << "{" << p.Lcc << " | " << p.LccLib << " | " << p.LibMaker << " | " << p.Temp << " | " << p.UserLib << "}";
}

// The values are matched to the members by position. All five are strings, so a swapped pair would
// still compile; keep the order of Paths5 here and in Fields().
Paths5 Settings() {
  return {AppSettings.LccPath, AppSettings.LccLibPath, AppSettings.LibMakerPath, AppSettings.TempPath,
          AppSettings.UserLibPath};
}

// Writes the settings directly, past the dialog, and touches only these five paths of AppSettings.
void SetSettings(const Paths5& p) {
  AppSettings.LccPath = p.Lcc;
  AppSettings.LccLibPath = p.LccLib;
  AppSettings.LibMakerPath = p.LibMaker;
  AppSettings.TempPath = p.Temp;
  AppSettings.UserLibPath = p.UserLib;
}

Paths5 Fields() {
  return {Ui::GetGadgetText(LccField), Ui::GetGadgetText(LccLibField), Ui::GetGadgetText(LibMakerField),
          Ui::GetGadgetText(TempField), Ui::GetGadgetText(UserLibField)};
}

// Each path differs from its counterpart in the set typed by the apply-or-drop test, so a single
// field wrongly applied or wrongly dropped shows up.
const Paths5 Stored = {"C:\\lcc\\bin\\Lcc.exe", "C:\\lcc\\bin\\LccLib.exe", "C:\\Korvalith\\LibraryMaker.exe",
                       "C:\\Temp\\", "C:\\Korvalith\\UserLibraries\\"};

HWND OpenDialog() { return OpenByCommand(CmdPreferences, PreferencesWindow); }

// Every test starts from the Stored paths and gets its own scratch folder. The whole settings
// record is kept and put back, so paths applied with Use do not reach later tests.
class PreferencesDialog : public testing::Test {
 protected:
  void SetUp() override {
    DocumentsTest::EnsureStarted();
    // Copied before SetSettings overwrites the paths; the other way round, TearDown would put
    // Stored back instead of the earlier settings.
    saved = AppSettings;
    SetSettings(Stored);
    folder = DocumentsTest::MakeScratchFolder();
  }
  void TearDown() override {
    // Several tests end with the dialog still open, and a failed ASSERT can leave it open too, so
    // it is closed here and not in the tests.
    Ui::CloseWindow(PreferencesWindow);
    AppSettings = saved;
    DocumentsTest::RemoveFolder(folder);
  }

  AppSettingsRecord saved;
  // Names are appended to it without a separator, as in folder + "tools", so it has to end with a
  // backslash.
  std::string folder;
};

TEST_F(PreferencesDialog, WindowAndControlsStandWhereTheTableHasThem) {
  HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  ExpectToolDialog(dialog, "Zelvora - Preferences", 505, 336);
  EXPECT_TRUE(IsWindowEnabled(Frame.Window)) << "the dialog is not modal";

  // Labels and the frame carry 0 in place of a gadget number. Comparing vectors also compares
  // order, so a new control must be entered at the place where ControlsOf lists it, not where it
  // stands on the screen.
  const std::vector<PlacedControl> expected = {
      {0, "label", "Temp Path:", 15, 170, 210, 15},
      {0, "frame", "", 5, 0, 495, 300},
      {LccField, "field", Stored.Lcc, 15, 35, 430, 20},
      {LccButton, "button", "...", 450, 35, 40, 20},
      {0, "label", "Lcc.exe:", 15, 20, 210, 15},
      {LibMakerField, "field", Stored.LibMaker, 15, 135, 430, 20},
      {LccLibButton, "button", "...", 450, 85, 40, 20},
      {0, "label", "Korvalith LibraryMaker:", 15, 120, 210, 15},
      {LccLibField, "field", Stored.LccLib, 15, 85, 430, 20},
      {LibMakerButton, "button", "...", 450, 135, 40, 20},
      {0, "label", "Lcclib.exe:", 15, 70, 210, 15},
      {TempField, "field", Stored.Temp, 15, 185, 430, 20},
      {TempButton, "button", "...", 450, 185, 40, 20},
      {0, "label", "Korvalith UserLibraries Path:", 15, 220, 210, 15},
      {UserLibField, "field", Stored.UserLib, 15, 235, 430, 20},
      {UserLibButton, "button", "...", 450, 235, 40, 20},
      {UseButton, "default button", "Use", 305, 310, 95, 20},
      {CancelButton, "button", "Cancel", 405, 310, 95, 20},
  };
  EXPECT_EQ(ControlsOf(dialog), expected);
  EXPECT_EQ(FocusedGadget(), LccField);
}

TEST_F(PreferencesDialog, TabVisitsTheControlsInTheirOrderOfCreation) {
  ASSERT_NE(OpenDialog(), nullptr);
  ASSERT_EQ(FocusedGadget(), LccField);
  // The order is not the visual one: from the button at y 35 the focus goes to the LibraryMaker
  // field at y 135, then back up to the LccLib button at y 85. The last entry is the starting
  // field, which shows that Tab wraps round.
  const std::vector<int> order = {LccButton,  LibMakerField,  LccLibButton, LccLibField, LibMakerButton, TempField,
                                  TempButton, UserLibField, UserLibButton, UseButton,   CancelButton,   LccField};
  EXPECT_EQ(FocusWalk(static_cast<int>(order.size())), order);
  // The walk above ended on the first field, so one step back has to wrap to the last control.
  EXPECT_EQ(FocusWalk(1, ShortcutShift), std::vector<int>{CancelButton});
}

TEST_F(PreferencesDialog, UseAndReturnApplyTheFieldsAsTypedCancelEscapeAndTheCloseBoxDropThem) {
  enum class Way { Use, ReturnInAField, Cancel, Escape, CloseBox };
  // Deliberately untidy values: a bare file name, a folder without its final backslash and a path
  // with spaces at both ends. Use must store them unchanged, neither trimmed nor completed.
  const Paths5 typed = {"D:\\tools\\lcc.exe", "D:\\tools\\lcclib.exe", "maker.exe", "C:\\Temp",
                        " C:\\Korvalith\\User Libraries\\ "};
  for (Way way : {Way::Use, Way::ReturnInAField, Way::Cancel, Way::Escape, Way::CloseBox}) {
    SCOPED_TRACE(static_cast<int>(way));
    // The round with Use leaves the typed paths in the settings. Without this reset the Return
    // round would pass even if Return did nothing.
    SetSettings(Stored);
    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    Type(LccField, typed.Lcc);
    Type(LccLibField, typed.LccLib);
    Type(LibMakerField, typed.LibMaker);
    Type(TempField, typed.Temp);
    Type(UserLibField, typed.UserLib);
    switch (way) {
      case Way::Use:
        ASSERT_TRUE(MouseClick(UseButton, [] { return Ui::WindowHandle(PreferencesWindow) == nullptr; }));
        break;
      case Way::ReturnInAField:
        // The focus is in a field, not on a button, so Return has to work through the default
        // button, Use.
        SetFocus(Ui::GadgetHandle(TempField));
        ASSERT_TRUE(PressKey(VK_RETURN));
        break;
      case Way::Cancel:
        Click(CancelButton);
        break;
      case Way::Escape:
        ASSERT_TRUE(PressKey(VK_ESCAPE));
        break;
      case Way::CloseBox:
        SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        // Whatever the close message leaves waiting is routed before the window and the settings
        // are checked.
        RouteWaitingEvents();
        break;
    }
    EXPECT_EQ(Ui::WindowHandle(PreferencesWindow), nullptr);
    const bool applied = way == Way::Use || way == Way::ReturnInAField;
    EXPECT_EQ(Settings(), applied ? typed : Stored);
  }
}

TEST_F(PreferencesDialog, OpeningAgainReplacesTheDialogWithTheSettings) {
  ASSERT_NE(OpenDialog(), nullptr);
  Type(LccField, "typed, not applied");
  // Changed behind the open dialog, so the new value can appear in the fields only if reopening
  // reads the settings again.
  AppSettings.TempPath = "C:\\Other\\";
  ASSERT_NE(OpenDialog(), nullptr);
  EXPECT_EQ(Fields(), (Paths5{Stored.Lcc, Stored.LccLib, Stored.LibMaker, "C:\\Other\\", Stored.UserLib}));
  int dialogs = 0;
  // Counts the thread's top-level windows by title, because the handle kept for PreferencesWindow
  // names one window at most and would not reveal an old dialog left behind. The callback captures
  // nothing, so the counter travels through the LPARAM.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM count) {
        if (DocumentsTest::WindowTitle(window) == "Zelvora - Preferences") ++*reinterpret_cast<int*>(count);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&dialogs));
  EXPECT_EQ(dialogs, 1);
}

TEST_F(PreferencesDialog, ToolChoosersStartFromTheirFieldAndFillIt) {
  // Only the folder is created; the chooser needs it as a starting place, while the files named
  // below are never made.
  CreateDirectoryA((folder + "tools").c_str(), nullptr);
  const std::string tools = folder + "tools\\";
  struct Case {
    int Button;
    int Field;
    const char* Title;
    const char* Chosen;  // typed into the chooser, a file that need not exist
  };
  const Case cases[] = {
      {LccButton, LccField, "Select Lcc.exe ...", "Lcc.exe"},
      {LccLibButton, LccLibField, "Select LccLib.exe ...", "LccLib.exe"},
      {LibMakerButton, LibMakerField, "Select LibraryMaker.exe ...", "LibraryMaker.exe"},
  };
  ASSERT_NE(OpenDialog(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    // The chooser has to split this path: the folder becomes its starting place and old.exe its
    // proposed file name.
    Type(c.Field, tools + "old.exe");
    // Only a bare name is typed, so the full path found in the field afterwards must come from the
    // folder the chooser stood in.
    std::vector<SeenDialog> seen = ClickAnswering(c.Button, {{IDOK, c.Chosen}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Title, c.Title);
    EXPECT_EQ(seen[0].Folder + "\\", tools);
    EXPECT_EQ(seen[0].FileName, "old.exe");
    EXPECT_EQ(seen[0].Filters, "Exe Files (*.exe)|All Files (*.*)");
    EXPECT_EQ(seen[0].Filter, 0);
    EXPECT_EQ(Ui::GetGadgetText(c.Field), tools + c.Chosen);
  }
  // The field still holds the path from the first case, since the later cases filled other fields.
  const std::vector<SeenDialog> seen = ClickAnswering(LccButton, {{IDCANCEL}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(Ui::GetGadgetText(LccField), tools + "Lcc.exe") << "a cancelled chooser leaves the field";
  EXPECT_EQ(Settings(), Stored) << "nothing is applied before Use";
}

TEST_F(PreferencesDialog, FolderChoosersSelectTheFieldsFolderAndEndTheChoiceWithABackslash) {
  // The scratch folder lies in the system's Temp folder: a name none of its
  // parents has keeps the wait for the selection from stopping on one.
  const std::string chosen = folder + "Chosen";
  CreateDirectoryA(chosen.c_str(), nullptr);
  struct Case {
    int Button;
    int Field;
    const char* Title;
    std::string Text;      // the field's text when the chooser opens
    std::string Selected;  // the name of the folder the chooser must select first
    int Answer;
    std::string Result;
  };
  // The rows cover a folder without a final backslash, which gains one; a folder with one, which
  // is not doubled; a drive root, which keeps its own; and a cancelled choice, which adds nothing.
  const Case cases[] = {
      {TempButton, TempField, "Select Temp Path...", chosen, "Chosen", IDOK, chosen + "\\"},
      {UserLibButton, UserLibField, "Select UserLibraries Path...", chosen + "\\", "Chosen", IDOK, chosen + "\\"},
      {UserLibButton, UserLibField, "Select UserLibraries Path...", "C:\\", "C:", IDOK, "C:\\"},
      {TempButton, TempField, "Select Temp Path...", chosen, "Chosen", IDCANCEL, chosen},
  };
  ASSERT_NE(OpenDialog(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text + " " + c.Title);
    DialogStep step{c.Answer};
    step.Selected = c.Selected;
    // Wine's browser now and then stops short of the initial folder, or on
    // another one: the field then holds what it selected. Such an attempt is
    // made again, and the last one decides.
    std::string field;
    // Starts true so that the first attempt runs. Up to three are made, ending early once the
    // folder was selected and the field holds the expected result.
    bool missed = true;
    for (int attempt = 0; attempt < 3 && (missed || field != c.Result); ++attempt) {
      // Typed afresh for each attempt, as the one before may have left another folder in the
      // field.
      Type(c.Field, c.Text);
      const std::vector<SeenDialog> seen = ClickAnswering(c.Button, {step});
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_NE(seen[0].Text.find(c.Title), std::string::npos) << seen[0].Text;
      missed = seen[0].SelectionMissed;
      field = Ui::GetGadgetText(c.Field);
      // A browser that never selected the folder is cancelled, which leaves the field.
      if (missed) {
        ASSERT_EQ(field, c.Text);
      }
    }
    // Checked apart from the field: in the cancelled row the expected result equals the starting
    // text, so a missed selection would otherwise pass as a success.
    if (missed) {
      ADD_FAILURE() << "the chooser never selected " << c.Text;
    } else {
      EXPECT_EQ(field, c.Result) << "the chooser selected " << field << " for " << c.Text;
    }
  }
}

class PreferencesWhileBuilding : public BuildTest::BuildFixture {};

TEST_F(PreferencesWhileBuilding, ABuildUsesTheAppliedPathsNotTheFields) {
  ASSERT_NE(OpenSource("util.c", "int x;\r\n"), nullptr);
  Plan("Lcc", {"* append {arg:-errout=}"});
  ASSERT_NE(OpenDialog(), nullptr);
  // Typed but not applied. The test relies on no file of this name existing in the tools folder,
  // so a build that read the field would fail to run its tool.
  Type(LccField, Tools() + "Missing.exe");

  PanelsTest::Command(CmdCheckSyntax);
  ASSERT_TRUE(BuildTest::RunUntilBuildEnds());
  EXPECT_EQ(Calls("Lcc").size(), 1u) << "the tool of the settings ran";
  EXPECT_TRUE(TakeBoxes().empty());

  Click(UseButton);
  ASSERT_EQ(AppSettings.LccPath, Tools() + "Missing.exe");
  PanelsTest::Command(CmdCheckSyntax);
  // The message is expected as soon as the command returns, with no wait for a build to end,
  // because the tool cannot be started.
  EXPECT_EQ(TakeBoxes(), (std::vector<BuildTest::SeenBox>{
                             {"Zelvora - Compilation", "Can't run Lcc.exe, please check the Path in the Preferences"}}));
  // Still the one call of the first build: the second attempt did not fall back on the earlier
  // path.
  EXPECT_EQ(Calls("Lcc").size(), 1u) << "the applied path is used at once";
}

}  // namespace
