// The Preferences dialog: its window and controls, the choosers behind the
// "..." buttons, and Use and Cancel.
#include "settings/Preferences.h"

#include <algorithm>
#include <string>

#include "settings/AppSettings.h"
#include "ui/DialogWindows.h"

namespace {

using namespace PreferencesGadget;

enum class Chooser { ToolFile, Folder };

// One path of AppSettings with its field, its "..." button and its chooser,
// in the order Use copies them.
struct PathRow {
  int Field;
  int Button;
  std::string AppSettingsRecord::*Setting;
  Chooser Kind;
  const char* Title;
};

const PathRow Rows[] = {
    {LccField, LccButton, &AppSettingsRecord::LccPath, Chooser::ToolFile, "Select Lcc.exe ..."},
    {LccLibField, LccLibButton, &AppSettingsRecord::LccLibPath, Chooser::ToolFile, "Select LccLib.exe ..."},
    {LibMakerField, LibMakerButton, &AppSettingsRecord::LibMakerPath, Chooser::ToolFile,
     "Select LibraryMaker.exe ..."},
    {TempField, TempButton, &AppSettingsRecord::TempPath, Chooser::Folder, "Select Temp Path..."},
    {UserLibField, UserLibButton, &AppSettingsRecord::UserLibPath, Chooser::Folder,
     "Select UserLibraries Path..."},
};

constexpr const char* ExeFilter = "Exe Files (*.exe)|*.exe|All Files (*.*)|*.*";

const std::string& SettingOf(int field) {
  static const std::string none;
  for (const PathRow& row : Rows)
    if (row.Field == field) return AppSettings.*row.Setting;
  return none;
}

// The controls in their order of creation, which is also the Tab order; on
// screen the rows read Lcc.exe, Lcclib.exe, LibraryMaker, Temp Path and
// UserLibraries Path from top to bottom.
bool CreateControls() {
  constexpr int w = PreferencesWindow;
  const HWND created[] = {
      Ui::TextLabel(w, 0, 15, 170, 210, 15, "Temp Path:"),
      Ui::Frame(w, 0, 5, 0, 495, 300, ""),
      Ui::TextField(w, LccField, 15, 35, 430, 20, SettingOf(LccField).c_str()),
      Ui::Button(w, LccButton, 450, 35, 40, 20, "..."),
      Ui::TextLabel(w, 0, 15, 20, 210, 15, "Lcc.exe:"),
      Ui::TextField(w, LibMakerField, 15, 135, 430, 20, SettingOf(LibMakerField).c_str()),
      Ui::Button(w, LccLibButton, 450, 85, 40, 20, "..."),
      Ui::TextLabel(w, 0, 15, 120, 210, 15, "Korvalith LibraryMaker:"),
      Ui::TextField(w, LccLibField, 15, 85, 430, 20, SettingOf(LccLibField).c_str()),
      Ui::Button(w, LibMakerButton, 450, 135, 40, 20, "..."),
      Ui::TextLabel(w, 0, 15, 70, 210, 15, "Lcclib.exe:"),
      Ui::TextField(w, TempField, 15, 185, 430, 20, SettingOf(TempField).c_str()),
      Ui::Button(w, TempButton, 450, 185, 40, 20, "..."),
      Ui::TextLabel(w, 0, 15, 220, 210, 15, "Korvalith UserLibraries Path:"),
      Ui::TextField(w, UserLibField, 15, 235, 430, 20, SettingOf(UserLibField).c_str()),
      Ui::Button(w, UserLibButton, 450, 235, 40, 20, "..."),
      Ui::Button(w, UseButton, 305, 310, 95, 20, "Use", true),
      Ui::Button(w, CancelButton, 405, 310, 95, 20, "Cancel"),
  };
  return std::all_of(std::begin(created), std::end(created), [](HWND control) { return control != nullptr; });
}

void ApplyAndClose() {
  for (const PathRow& row : Rows) AppSettings.*row.Setting = Ui::GetGadgetText(row.Field);
  Ui::CloseWindow(PreferencesWindow);
}

// A chooser starts from the field's text; a cancelled one leaves the field.
void Choose(const PathRow& row) {
  const std::string text = Ui::GetGadgetText(row.Field);
  // A tool need not exist yet: it may be installed after it is named here.
  const std::string chosen = row.Kind == Chooser::ToolFile
                                 ? Ui::OpenFileRequester(row.Title, text, ExeFilter, 0, false).Path
                                 : Ui::PathRequester(row.Title, text);
  if (!chosen.empty()) Ui::SetGadgetText(row.Field, chosen);
}

}  // namespace

void OpenPreferences() {
  if (!Ui::OpenWindow(PreferencesWindow, 0, 0, 505, 336, "Zelvora - Preferences", WS_CAPTION | WS_SYSMENU, 0,
                      true))
    return;
  if (!CreateControls()) {
    Ui::CloseWindow(PreferencesWindow);
    return;
  }
  AddDialogShortcuts(PreferencesWindow);
  MakeTopmostToolWindow(PreferencesWindow);
  FocusDialogControl(LccField);
}

void HandlePreferencesEvent(const Event& event) {
  switch (DialogRequestOf(event, UseButton, CancelButton)) {
    case DialogRequest::Apply:
      ApplyAndClose();
      return;
    case DialogRequest::Dismiss:
      Ui::CloseWindow(PreferencesWindow);
      return;
    case DialogRequest::Other:
      break;
  }
  if (event.Kind != EventKind::GadgetEvent) return;
  for (const PathRow& row : Rows)
    if (event.Item == row.Button) Choose(row);
}
