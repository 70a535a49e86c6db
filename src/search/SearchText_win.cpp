// One search of the active editor: the rich edit control finds each match
// (EM_FINDTEXTEX) inside the search range; the program confirms whole words,
// turns down matches inside comments or string literals when asked to, and
// then selects, replaces, or replaces every match in the range.
#include <windows.h>
#include <commdlg.h>  // the FR_ search flags
#include <richedit.h>

#include <string>

#include "core/Program.h"
#include "csyntax/CaretLineColouring.h"
#include "csyntax/Keywords.h"
#include "documents/Documents.h"
#include "documents/EditorControl.h"
#include "search/ReplaceAllRoute.h"
#include "search/Search.h"
#include "search/SearchRange.h"
#include "search/SearchSettings.h"
#include "search/StringFilter.h"
#include "search/WholeWord.h"

namespace {

using SearchRange::Span;

constexpr const char* SearchTitle = "Zelvora - Search/Replace";
// A match is shown with this many lines of context above its line.
constexpr int32_t ContextLinesAbove = 3;

Span EditorSelection(HWND editor) {
  CHARRANGE range = {};
  SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return Span{range.cpMin, range.cpMax};
}

void Select(HWND editor, Span span) { EditorControl::Select(editor, span.Start, span.End); }

int32_t LineOf(HWND editor, int32_t position) {
  return static_cast<int32_t>(SendMessageA(editor, EM_EXLINEFROMCHAR, 0, position));
}

// The text of [start, end); shorter where the text ends before `end`.
std::string TextBetween(HWND editor, int32_t start, int32_t end) {
  if (end <= start) return {};
  std::string text(static_cast<size_t>(end - start) + 1, '\0');
  TEXTRANGEA range = {{start, end}, text.data()};
  const LRESULT copied = SendMessageA(editor, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

// The next match inside `range`, which must lie wholly inside it. A range run
// empty finds nothing; a match reported before the range's start is taken as
// none, so the search can only move forward.
bool FindInRange(HWND editor, const std::string& text, Span range, WPARAM flags, Span& match) {
  if (range.Start >= range.End) return false;
  FINDTEXTEXA find = {};
  find.chrg = {range.Start, range.End};
  find.lpstrText = text.c_str();
  if (SendMessageA(editor, EM_FINDTEXTEX, flags, reinterpret_cast<LPARAM>(&find)) < 0) return false;
  match = Span{find.chrgText.cpMin, find.chrgText.cpMax};
  return match.Start >= range.Start && match.End > match.Start;
}

bool IsWholeWordMatch(HWND editor, Span match) {
  const int32_t from = match.Start > 0 ? match.Start - 1 : 0;
  const std::string around = TextBetween(editor, from, match.End + 1);
  const size_t first = static_cast<size_t>(match.Start - from);
  const size_t last = static_cast<size_t>(match.End - 1 - from);
  if (last >= around.size()) return true;  // nothing to judge by: the control's answer stands
  const auto at = [&](size_t i) { return static_cast<int>(static_cast<unsigned char>(around[i])); };
  return WholeWord::IsWholeWord(first > 0 ? at(0) : WholeWord::NoCharacter, at(first), at(last),
                                last + 1 < around.size() ? at(last + 1) : WholeWord::NoCharacter);
}

// The comment filter sees comments as the colouring last painted them.
bool IsInComment(HWND editor, Span match) {
  Select(editor, match);
  CHARFORMATA format = {};
  format.cbSize = sizeof format;
  format.dwMask = CFM_COLOR;
  SendMessageA(editor, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  return format.crTextColor == CommentColour;
}

bool IsInString(HWND editor, int32_t matchStart) {
  const int32_t line = LineOf(editor, matchStart);
  const int32_t lineStart = static_cast<int32_t>(SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
  const int32_t column = matchStart - lineStart;
  const int count = LineBuffer::ReadLine(editor, line);
  if (column <= count) return StringFilter::IsInsideString(std::string_view(Program.LineBuffer, static_cast<size_t>(column)));
  // Past what one line read holds: the quotes before the match are counted
  // all the same, from the line's text up to the match.
  return StringFilter::IsInsideString(TextBetween(editor, lineStart, matchStart));
}

bool IsRejected(const SourceDocument* document, HWND editor, Span match) {
  if (SearchSettings.SkipComments && document->IsCSource && IsInComment(editor, match)) return true;
  if (SearchSettings.SkipStrings && IsInString(editor, match.Start)) return true;
  return false;
}

// The match's line shown as the fourth visible line, then the match selected.
void ShowMatch(HWND editor, Span match) {
  EditorControl::ScrollToLine(editor, LineOf(editor, match.Start), ContextLinesAbove);
  Select(editor, match);
}

// Replaces the selected match; the replacement is not undoable. Returns where
// the inserted text ends, as the control counts it.
int32_t ReplaceSelectedMatch(HWND editor) {
  EditorControl::ReplaceSelection(editor, SearchSettings.ReplaceWith.c_str());
  return EditorSelection(editor).End;
}

// Painting and notifications back, the whole editor repainted once, and the
// status line (with the modified marker) brought up to date.
void ReleaseEditor(HWND editor) {
  EditorControl::Release(editor);
  UpdateStatusLine();
}

WPARAM SearchFlags() {
  WPARAM flags = FR_DOWN;
  if (SearchSettings.CaseSensitive) flags |= FR_MATCHCASE;
  if (SearchSettings.WholeWords) flags |= FR_WHOLEWORD;
  return flags;
}

}  // namespace

void SearchText(SearchMode mode) {
  SourceDocument* document = DocumentList::Current();
  if (SearchSettings.SearchFor.empty() || !document) return;
  HWND editor = DocumentState.ActiveEditor;

  Span selection = EditorSelection(editor);
  Span range = SearchRange::Initial(selection, GetWindowTextLengthA(editor), SearchSettings.SelectionOnly != 0);
  if (SearchSettings.SelectionOnly) EditorControl::Select(editor, selection.Start, selection.Start);

  const WPARAM flags = SearchFlags();
  // Replace All edits the text many times over: in between, the editor
  // neither repaints nor reports selection changes.
  if (mode == ReplaceAll) EditorControl::Hold(editor);
  bool accepted = false;
  Span match;
  // Replace All in one step where that leaves what the matches one by one
  // would; otherwise, and for the other modes, match by match.
  const bool doneAtOnce = mode == ReplaceAll && ReplaceAllRoute::ReplaceAtOnce(document, editor, range, selection);
  while (!doneAtOnce && FindInRange(editor, SearchSettings.SearchFor, range, flags, match)) {
    if (SearchSettings.WholeWords && !IsWholeWordMatch(editor, match)) {
      SearchRange::AfterPartOfWord(range, match.Start);
      continue;
    }
    if (IsRejected(document, editor, match)) {
      SearchRange::AfterRejection(range, match.Start, match.End - match.Start);
      continue;
    }
    accepted = true;
    if (mode == FindNext) {
      ShowMatch(editor, match);
      break;
    }
    if (mode == ReplaceNext) {
      ShowMatch(editor, match);
      const int32_t insertedEnd = ReplaceSelectedMatch(editor);
      Select(editor, Span{match.Start, insertedEnd});
      ColourCaretLine();
      break;
    }
    Select(editor, match);
    const int32_t insertedEnd = ReplaceSelectedMatch(editor);
    ColourCaretLine();
    SearchRange::AfterReplacement(range, selection, match.Start, match.End - match.Start,
                                  insertedEnd - match.Start);
  }
  if (mode == ReplaceAll) ReleaseEditor(editor);

  if (mode != ReplaceAll && !accepted) {
    Select(editor, selection);
    Ui::MessageRequester(SearchTitle, "No more matches found!", MB_OK | MB_ICONINFORMATION);
  } else if (mode == ReplaceAll && SearchSettings.SelectionOnly) {
    // The selection's end moved with the replacements: it still covers the
    // stretch it covered before.
    Select(editor, selection);
  }
  SetFocus(editor);
}
