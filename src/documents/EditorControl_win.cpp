/*
 * Drives a rich edit control through window messages, for code that changes text and colours
 * behind the user's back. A caller takes Save, then Quieten or QuietenVisible, edits through
 * Select, ColourSelection and ReplaceSelection, and ends with the matching Restore or
 * RestoreVisible. Hold and Release can enclose such pairs: they share HeldEditor, which makes the
 * restoring functions keep a held editor's event mask at zero. The streaming functions move whole
 * texts through callbacks that run while the message is being sent.
 */
#include "documents/EditorControl.h"

#include <algorithm>
#include <cstring>

namespace EditorControl {

void Select(HWND editor, int32_t start, int32_t end) {
  // Equal ends only place the caret; 0 and -1 select the whole text.
  CHARRANGE range = {start, end};
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void ColourSelection(HWND editor, uint32_t colour) {
  CHARFORMATA format = {};
  static_assert(sizeof format == 60, "the colour format is the 60-byte CHARFORMATA");
  format.cbSize = sizeof format;
  // The mask limits the change to the colour, so font, size and other effects stay as they are.
  format.dwMask = CFM_COLOR;
  format.dwEffects = 0;  // automatic colour off
  format.crTextColor = colour;
  SendMessageA(editor, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

void ReplaceSelection(HWND editor, const char* text) {
  // FALSE keeps the replacement out of the undo history. The text ends at its first NUL, and an
  // empty one deletes the selection.
  SendMessageA(editor, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
}

SavedState Save(HWND editor) {
  SavedState saved;
  saved.Modified = SendMessageA(editor, EM_GETMODIFY, 0, 0);
  SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&saved.Selection));
  SendMessageA(editor, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&saved.Scroll));
  return saved;
}

namespace {

// Null while no editor is held; there is room for one at a time.
HWND HeldEditor = nullptr;

// The event mask an editor gets back after a quiet change: none while held.
LPARAM RestoredEventMask(HWND editor) { return editor == HeldEditor ? 0 : EditorEventMask; }

void ScrollBack(HWND editor, const SavedState& saved) {
  POINT now = {};
  // Asking first spares the control a scroll message when nothing has moved.
  SendMessageA(editor, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&now));
  if (now.x == saved.Scroll.x && now.y == saved.Scroll.y) return;
  POINT back = saved.Scroll;
  SendMessageA(editor, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&back));
}

}  // namespace

void Quieten(HWND editor) {
  // The mask goes first, so that the steps after it and the caller's edits send no change
  // notifications.
  SendMessageA(editor, EM_SETEVENTMASK, 0, 0);
  EnableWindow(editor, FALSE);
  SendMessageA(editor, EM_HIDESELECTION, TRUE, 0);
  EnableScrollBar(editor, SB_BOTH, ESB_DISABLE_BOTH);
  // Without this Wine's rich edit repaints at every selection change even
  // while disabled, which makes each colour range cost milliseconds.
  SendMessageA(editor, WM_SETREDRAW, FALSE, 0);
}

void Restore(HWND editor, const SavedState& saved) {
  // A held editor stays frozen here; Release turns its redraw on again.
  if (editor != HeldEditor) {
    SendMessageA(editor, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(editor, nullptr, TRUE);
  }
  EnableScrollBar(editor, SB_BOTH, ESB_ENABLE_BOTH);
  CHARRANGE selection = saved.Selection;
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  SendMessageA(editor, EM_HIDESELECTION, FALSE, 0);
  // A disabled window cannot take the keyboard focus, so this comes before SetFocus. The event
  // mask follows the selection change, which would otherwise be reported.
  EnableWindow(editor, TRUE);
  SendMessageA(editor, EM_SETEVENTMASK, 0, RestoredEventMask(editor));
  SetFocus(editor);
  // Edits made since Save may have set the flag, so the saved value is put back after them.
  SendMessageA(editor, EM_SETMODIFY, saved.Modified != 0 ? TRUE : FALSE, 0);
  // Comes last because setting the selection or the focus can scroll the text.
  ScrollBack(editor, saved);
}

// The lighter counterpart of Quieten: the window stays enabled and keeps painting. It pairs with
// RestoreVisible, which therefore has no redraw or scroll bars to turn back on.
void QuietenVisible(HWND editor) {
  SendMessageA(editor, EM_SETEVENTMASK, 0, 0);
  SendMessageA(editor, EM_HIDESELECTION, TRUE, 0);
}

void RestoreVisible(HWND editor, const SavedState& saved) {
  CHARRANGE selection = saved.Selection;
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  SendMessageA(editor, EM_HIDESELECTION, FALSE, 0);
  SendMessageA(editor, EM_SETEVENTMASK, 0, RestoredEventMask(editor));
  SetFocus(editor);
  SendMessageA(editor, EM_SETMODIFY, saved.Modified != 0 ? TRUE : FALSE, 0);
  ScrollBack(editor, saved);
}

void Hold(HWND editor) {
  HeldEditor = editor;
  SendMessageA(editor, WM_SETREDRAW, FALSE, 0);
  SendMessageA(editor, EM_SETEVENTMASK, 0, 0);
}

void Release(HWND editor) {
  // Releasing an editor that is not held changes nothing.
  if (editor != HeldEditor) return;
  HeldEditor = nullptr;
  SendMessageA(editor, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(editor, nullptr, TRUE);
  SendMessageA(editor, EM_SETEVENTMASK, 0, EditorEventMask);
}

// Without the null test a null editor would count as held whenever none is.
bool IsHeld(HWND editor) { return editor != nullptr && editor == HeldEditor; }

// True only when the whole range is known to fit in the window; false can also mean that no line
// height could be worked out. With first.y 32 and after.y 48 the height is 16, so last.x may be at
// most client.right - 32 and client.bottom must be at least 64.
bool Shows(HWND editor, int32_t start, int32_t end) {
  RECT client = {};
  GetClientRect(editor, &client);
  POINT first = {}, last = {}, after = {}, before = {};
  SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&first), start);
  // Measures the last character itself, since `end` may already stand at the left of the next
  // line. An empty range measures `start`.
  SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&last), end > start ? end - 1 : start);
  SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&after), end);
  // A line is as high as the step to the next line, or from the one before.
  LONG lineHeight = after.y - first.y;
  if (lineHeight <= 0 && start > 0) {
    SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&before), start - 1);
    lineHeight = first.y - before.y;
  }
  if (lineHeight <= 0) return false;
  // Room behind the last character for the caret and a character or two.
  return first.x >= 0 && first.y >= 0 && last.x + 2 * lineHeight <= client.right &&
         std::max(first.y, after.y) + lineHeight <= client.bottom;
}

namespace {

DWORD CALLBACK AppendStreamed(DWORD_PTR cookie, LPBYTE bytes, LONG count, LONG* transferred) {
  reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
  *transferred = count;
  // Zero tells the control to carry on with the stream.
  return 0;
}

}  // namespace

void StreamOut(HWND editor, UINT format, std::string& streamed) {
  // The callback only appends, so old content has to go first.
  streamed.clear();
  EDITSTREAM stream = {};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&streamed);
  stream.pfnCallback = AppendStreamed;
  // Returns once the stream has ended, so the pointer in the cookie need not outlive this call.
  SendMessageA(editor, EM_STREAMOUT, format, reinterpret_cast<LPARAM>(&stream));
}

namespace {

// The cookie of a stream-in. Bytes is a view that the caller keeps alive, and Position never
// passes its end.
struct MemoryStream {
  std::string_view Bytes;
  size_t Position = 0;
  void (*Progress)(int64_t, int64_t) = nullptr;
};

DWORD CALLBACK ReadFromMemory(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* transferred) {
  auto* stream = reinterpret_cast<MemoryStream*>(cookie);
  const size_t left = stream->Bytes.size() - stream->Position;
  // Hands over what fits or what is left: 10000 bytes read through a 4096-byte buffer go as 4096,
  // 4096 and 1808. A further call gets 0, which ends the stream.
  const size_t n = count > 0 && static_cast<size_t>(count) < left ? static_cast<size_t>(count) : left;
  std::memcpy(buffer, stream->Bytes.data() + stream->Position, n);
  stream->Position += n;
  *transferred = static_cast<LONG>(n);
  if (stream->Progress)
    stream->Progress(static_cast<int64_t>(stream->Position), static_cast<int64_t>(stream->Bytes.size()));
  return 0;
}

}  // namespace

void StreamIn(HWND editor, UINT format, std::string_view bytes, void (*progress)(int64_t done, int64_t total)) {
  MemoryStream source{bytes, 0, progress};
  EDITSTREAM stream = {};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
  stream.pfnCallback = ReadFromMemory;
  SendMessageA(editor, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
}

void LayOutDefaultStyle(HWND editor) {
  // The "x" stays in the editor, so the caller has to replace the text afterwards, as LoadFile
  // does with its stream-in.
  SendMessageA(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x"));
  POINT laidOut = {};
  SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&laidOut), 0);
}

bool SingleByteCodePage() {
  CPINFO info = {};
  // A failed query counts as false, like a multi-byte code page.
  return GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1;
}

void SuspendUndo(const SourceDocument* document) {
  // Each suspend needs a ResumeUndo after the edits; without a TextDocument both do nothing.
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
  // Scrolling first puts the line in view at the wanted height before the caret moves there.
  ScrollToLine(editor, line, linesAbove);
  // A line past the end gives -1, which is handed on as both ends.
  LRESULT start = SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
  CHARRANGE caret = {static_cast<LONG>(start), static_cast<LONG>(start)};
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  SetFocus(editor);
}

}  // namespace EditorControl
