#include "documents/EditorControl.h"

namespace EditorControl {

void Select(HWND editor, int32_t start, int32_t end) {
  CHARRANGE range = {start, end};
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void ColourSelection(HWND editor, uint32_t colour) {
  CHARFORMATA format = {};
  static_assert(sizeof format == 60, "the colour format is the 60-byte CHARFORMATA");
  format.cbSize = sizeof format;
  format.dwMask = CFM_COLOR;
  format.dwEffects = 0;  // automatic colour off
  format.crTextColor = colour;
  SendMessageA(editor, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

void ReplaceSelection(HWND editor, const char* text) {
  SendMessageA(editor, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
}

SavedState Save(HWND editor) {
  SavedState saved;
  saved.Modified = SendMessageA(editor, EM_GETMODIFY, 0, 0);
  SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&saved.Selection));
  return saved;
}

void Quieten(HWND editor) {
  SendMessageA(editor, EM_SETEVENTMASK, 0, 0);
  EnableWindow(editor, FALSE);
  SendMessageA(editor, EM_HIDESELECTION, TRUE, 0);
  EnableScrollBar(editor, SB_BOTH, ESB_DISABLE_BOTH);
  // Without this Wine's rich edit repaints at every selection change even
  // while disabled, which makes each colour range cost milliseconds.
  SendMessageA(editor, WM_SETREDRAW, FALSE, 0);
}

void Restore(HWND editor, const SavedState& saved) {
  SendMessageA(editor, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(editor, nullptr, TRUE);
  EnableScrollBar(editor, SB_BOTH, ESB_ENABLE_BOTH);
  CHARRANGE selection = saved.Selection;
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  SendMessageA(editor, EM_HIDESELECTION, FALSE, 0);
  EnableWindow(editor, TRUE);
  SendMessageA(editor, EM_SETEVENTMASK, 0, EditorEventMask);
  SetFocus(editor);
  SendMessageA(editor, EM_SETMODIFY, saved.Modified != 0 ? TRUE : FALSE, 0);
}

void SuspendUndo(const SourceDocument* document) {
  if (document->TextDocument) document->TextDocument->Undo(tomSuspend, nullptr);
}

void ResumeUndo(const SourceDocument* document) {
  if (document->TextDocument) document->TextDocument->Undo(tomResume, nullptr);
}

void ScrollToLine(HWND editor, int32_t line, int32_t linesAbove) {
  SendMessageA(editor, EM_LINESCROLL, 0, -20000);
  SendMessageA(editor, EM_LINESCROLL, 0, line - linesAbove);
}

void JumpToLine(HWND editor, int32_t line, int32_t linesAbove) {
  ScrollToLine(editor, line, linesAbove);
  // A line past the end gives -1, which is handed on as both ends.
  LRESULT start = SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
  CHARRANGE caret = {static_cast<LONG>(start), static_cast<LONG>(start)};
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  SetFocus(editor);
}

}  // namespace EditorControl
