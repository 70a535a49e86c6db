// Small operations on an editor's rich edit control shared by the program's
// own edits (the whole-document pass and the caret-line colouring): select a
// range, colour the selection, replace it without undo, keep the control quiet
// while it is changed, and keep those changes out of the undo history.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "documents/Documents.h"

namespace EditorControl {

void Select(HWND editor, int32_t start, int32_t end);
// Sets the text colour of the selection (the 60-byte CHARFORMATA, automatic
// colour off).
void ColourSelection(HWND editor, uint32_t colour);
// Replaces the selection; the program's own edits are never undoable.
void ReplaceSelection(HWND editor, const char* text);

// What Quieten found and Restore puts back.
struct SavedState {
  LRESULT Modified = 0;
  CHARRANGE Selection = {};
  POINT Scroll = {};
};

// Reads the modified flag, the selection and the scroll position.
SavedState Save(HWND editor);
// Notifications off (event mask 0), the window disabled, the selection hidden,
// both scroll bars disabled and painting stopped.
void Quieten(HWND editor);
// Painting, scroll bars, the saved selection, the visible selection and the
// window back; the fixed editor event mask whatever it was before; the focus
// to the editor; the saved modified flag. Then the view is scrolled back to
// where it was: selecting ranges scrolls it to show them.
void Restore(HWND editor, const SavedState& saved);

// The lighter pair for changes that stay inside the visible part of the text
// (see Shows): only notifications off and the selection hidden. Painting
// goes on, so the control repaints just the characters it changes, and
// nothing else needs redrawing afterwards.
void QuietenVisible(HWND editor);
void RestoreVisible(HWND editor, const SavedState& saved);
// A long run of the program's own edits (Replace All) holds the editor:
// painting and notifications stay off from Hold to Release, whatever the
// edits in between quieten and restore. Turning painting back on makes the
// control lay out its whole text again, which under Wine costs tens of
// milliseconds in a large source, so it happens once, in Release, which
// also repaints the whole editor. One editor at a time is held.
void Hold(HWND editor);
void Release(HWND editor);
bool IsHeld(HWND editor);

// Whether [start, end] and the beginning of the line after it lie inside the
// editor's window, so that selecting any range in it scrolls nothing.
bool Shows(HWND editor, int32_t start, int32_t end);

// The editor's text (or, with SFF_SELECTION in `format`, its selection) as
// EM_STREAMOUT gives it in `format`, into `streamed` (emptied first).
void StreamOut(HWND editor, UINT format, std::string& streamed);
// Streams `bytes` into the editor in `format` (EM_STREAMIN); `progress`,
// when given, hears after each chunk how many of all the bytes went in.
void StreamIn(HWND editor, UINT format, std::string_view bytes,
              void (*progress)(int64_t done, int64_t total) = nullptr);
// Lays out one character in the default style of an editor about to be
// filled by an RTF stream-in: Wine's rich edit measures the lines it is told
// to scroll by (EM_LINESCROLL) with its default style, which learns the
// font's height only when text in that style is laid out, and the RTF gives
// every character a style of its own. The stream then replaces the character.
void LayOutDefaultStyle(HWND editor);
// Whether the ANSI code page has characters of one byte only, so that RTF's
// characters and the control's positions count the same as the bytes.
bool SingleByteCodePage();

// Scrolls to the top (20000 lines up), then down so that `line` shows with
// `linesAbove` lines above it, as far as scrolling allows.
void ScrollToLine(HWND editor, int32_t line, int32_t linesAbove);
// A jump to a line: ScrollToLine, then the caret at the line's start and the
// focus in the editor.
void JumpToLine(HWND editor, int32_t line, int32_t linesAbove);

// ITextDocument::Undo with tomSuspend / tomResume when the document has the
// interface; a document without it is edited the same way, only recorded.
void SuspendUndo(const SourceDocument* document);
void ResumeUndo(const SourceDocument* document);

}  // namespace EditorControl
