#include "panels/PanelEvents.h"

#include "build/CompilerMessages.h"
#include "csyntax/ProcedureBrowser.h"
#include "panels/Panels.h"

namespace {

// The list's selected entry when the event is a selection change or a
// double-click with an entry selected; -1 otherwise.
int SelectedEntry(const Event& event, int list) {
  if (event.Kind != EventKind::GadgetEvent || event.Item != list) return -1;
  if (event.Type != GadgetEventClick && event.Type != GadgetEventDoubleClick) return -1;
  return Ui::GetSelectedIndex(list);
}

}  // namespace

void HandleBrowserPanelEvent(const Event& event) {
  if (event.Kind == EventKind::CloseWindowEvent) {
    SetPanelMode(BrowserPanel, Hide);
    return;
  }
  int index = SelectedEntry(event, BrowserList);
  if (index >= 0) JumpToProcedure(index);
}

void HandleOutputPanelEvent(const Event& event) {
  if (event.Kind == EventKind::CloseWindowEvent) {
    SetPanelMode(OutputPanel, Hide);
    return;
  }
  int index = SelectedEntry(event, OutputList);
  if (index >= 0) JumpToMessageLine(index);
}
