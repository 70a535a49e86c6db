// The Find/Replace dialog (FindReplaceWindow): a modeless topmost tool window
// beside the editors. Its controls show SearchSettings when it opens; a search
// started from it copies them back first. Return runs Find Next and Escape
// closes it, whichever control has the focus.
#include "search/Search.h"
#include "search/SearchSettings.h"
#include "ui/DialogWindows.h"

namespace {

constexpr const char* DialogTitle = "Zelvora - Search/Replace";
constexpr DWORD DialogStyle = WS_CAPTION | WS_SYSMENU;

struct CheckBoxPlace {
  int Gadget;
  int X, Y, W;
  const char* Caption;
  int SearchSettingsRecord::*Flag;
};

// The option boxes inside the frame, in their Tab order.
constexpr CheckBoxPlace OptionBoxes[] = {
    {CaseSensitiveBox, 115, 75, 100, "Case Sensitive", &SearchSettingsRecord::CaseSensitive},
    {WholeWordsBox, 115, 95, 115, "Whole Words only", &SearchSettingsRecord::WholeWords},
    {SkipCommentsBox, 280, 75, 135, "Don't search Comments", &SearchSettingsRecord::SkipComments},
    {SkipStringsBox, 280, 95, 125, "Don't search Strings", &SearchSettingsRecord::SkipStrings},
    {SelectionOnlyBox, 115, 115, 155, "Search inside Selection only", &SearchSettingsRecord::SelectionOnly},
};

// The Replace With field and the two replace buttons follow the check box.
void EnableReplaceControls(bool enabled) {
  for (int gadget : {ReplaceWithField, ReplaceButton, ReplaceAllButton}) Ui::DisableGadget(gadget, !enabled);
}

void TakeSettings() {
  SearchSettings.SearchFor = Ui::GetGadgetText(SearchForField);
  SearchSettings.ReplaceWith = Ui::GetGadgetText(ReplaceWithField);
  SearchSettings.ReplaceEnabled = Ui::GetGadgetState(ReplaceEnabledBox);
  for (const CheckBoxPlace& box : OptionBoxes) SearchSettings.*box.Flag = Ui::GetGadgetState(box.Gadget);
}

void SearchFromDialog(SearchMode mode) {
  TakeSettings();
  SearchText(mode);
}

}  // namespace

void OpenFindReplaceDialog() {
  if (!Ui::OpenWindow(FindReplaceWindow, 0, 0, 436, 184, DialogTitle, DialogStyle, 0, true)) return;
  Ui::TextLabel(FindReplaceWindow, 0, 45, 15, 55, 15, "Search for:");
  Ui::TextField(FindReplaceWindow, SearchForField, 105, 10, 320, 20, SearchSettings.SearchFor.c_str());
  Ui::CheckBox(FindReplaceWindow, ReplaceEnabledBox, 15, 45, 85, 15, "Replace with:");
  Ui::TextField(FindReplaceWindow, ReplaceWithField, 105, 40, 320, 20, SearchSettings.ReplaceWith.c_str());
  Ui::Frame(FindReplaceWindow, 0, 105, 70, 320, 70, "", WS_EX_STATICEDGE);
  for (const CheckBoxPlace& box : OptionBoxes) {
    Ui::CheckBox(FindReplaceWindow, box.Gadget, box.X, box.Y, box.W, 15, box.Caption);
    Ui::SetGadgetState(box.Gadget, SearchSettings.*box.Flag);
  }
  Ui::Button(FindReplaceWindow, FindNextButton, 15, 150, 99, 25, "Find Next", true);
  Ui::Button(FindReplaceWindow, ReplaceButton, 118, 150, 99, 25, "Replace");
  Ui::Button(FindReplaceWindow, ReplaceAllButton, 221, 150, 99, 25, "Replace All");
  Ui::Button(FindReplaceWindow, CloseButton, 325, 150, 99, 25, "Close");

  Ui::SetGadgetState(ReplaceEnabledBox, SearchSettings.ReplaceEnabled);
  EnableReplaceControls(SearchSettings.ReplaceEnabled != 0);
  AddDialogShortcuts(FindReplaceWindow);

  HWND searchFor = Ui::GadgetHandle(SearchForField);
  SendMessageA(searchFor, EM_SETSEL, 0, -1);
  MakeTopmostToolWindow(FindReplaceWindow);
  // Focused once shown: a hidden window cannot take the keyboard focus.
  SetFocus(searchFor);
}

void FindNextCommand() {
  if (SearchSettings.SearchFor.empty()) {
    if (!Ui::WindowHandle(FindReplaceWindow)) OpenFindReplaceDialog();
    return;
  }
  SearchText(FindNext);
}

void HandleFindReplaceEvent(const Event& event) {
  // Return is Find Next; Escape, the close box and Close close the dialog.
  switch (DialogRequestOf(event, FindNextButton, CloseButton)) {
    case DialogRequest::Apply:
      SearchFromDialog(FindNext);
      return;
    case DialogRequest::Dismiss:
      Ui::CloseWindow(FindReplaceWindow);
      return;
    case DialogRequest::Other:
      break;
  }
  if (event.Kind != EventKind::GadgetEvent || event.Type != GadgetEventClick) return;
  switch (event.Item) {
    case ReplaceEnabledBox:
      EnableReplaceControls(Ui::GetGadgetState(ReplaceEnabledBox) != 0);
      break;
    case ReplaceButton:
      SearchFromDialog(ReplaceNext);
      break;
    case ReplaceAllButton:
      SearchFromDialog(ReplaceAll);
      Ui::CloseWindow(FindReplaceWindow);
      break;
    default:
      break;
  }
}
