// The caret-line colouring. Under Wine every message that names a character
// position walks the text from its start, so deep in a large source each one
// costs milliseconds; a keystroke is kept to a few of them:
// - with the caret in the editor and nothing selected, the line is found from
//   the caret (EM_LINEINDEX -1, no walk) and read with one EM_GETTEXTRANGE;
//   its present colours come from one selection of the line streamed out as
//   RTF, and only the runs whose colour is to change get a message;
// - otherwise the line is read by number (EM_EXLINEFROMCHAR, EM_LINEINDEX,
//   EM_GETLINE) and every run of it is coloured.
// Each run is coloured in its final colour, so every character is painted
// once; painting stays on and the control repaints just what changed, unless
// the line reaches outside the window, where selecting it would scroll the
// view to and fro: then painting stops and the editor is redrawn once. An
// editor held by a longer edit stays as it is.
#include "csyntax/CaretLineColouring.h"

#include <string>
#include <vector>

#include "core/Program.h"
#include "csyntax/Keywords.h"
#include "csyntax/LineColouring.h"
#include "documents/Documents.h"
#include "documents/EditorControl.h"
#include "documents/RtfText.h"

namespace {

constexpr uint32_t UnknownColour = RtfText::AutomaticColour;

// Scratch of the colouring, kept from call to call so that a keystroke
// allocates nothing once they have grown.
struct Scratch {
  uint32_t Target[LineReadLimit];  // the colours the line gets
  std::vector<uint32_t> Present;   // the colours it has, or UnknownColour
  std::string Streamed;            // the line as RTF
};
Scratch Line;

struct CaretLine {
  int32_t Start = 0;
  int32_t Count = 0;         // characters in LineBuffer, as EM_GETLINE counts them
  bool EndsText = false;     // the last of them is the final paragraph mark
};

// The line of the caret, read as EM_GETLINE would give it (its line break or,
// behind the last line, the final paragraph mark included, at most
// LineReadLimit characters). False when the caret does not stand for the
// selection start.
bool ReadLineAtCaret(HWND editor, const CHARRANGE& selection, CaretLine& line) {
  if (selection.cpMin != selection.cpMax || GetFocus() != editor || !EditorControl::SingleByteCodePage())
    return false;
  line.Start = static_cast<int32_t>(SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(-1), 0));
  if (line.Start < 0 || line.Start > selection.cpMin) return false;
  // LineBuffer takes the characters and the terminator behind them.
  TEXTRANGEA range = {{line.Start, line.Start + LineReadLimit}, Program.LineBuffer};
  const LRESULT copied = SendMessageA(editor, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  if (copied < 0 || copied > LineReadLimit) return false;
  int32_t count = 0;
  while (count < copied && Program.LineBuffer[count] != '\r') ++count;
  if (count < copied) {
    ++count;  // the line break
  } else if (copied < LineReadLimit) {
    Program.LineBuffer[count++] = '\r';  // the text ends here: its final paragraph mark
    line.EndsText = true;
  }
  if (selection.cpMin > line.Start + count) return false;
  line.Count = count;
  return true;
}

// The line read by number, as the colouring always did it.
void ReadLineByNumber(HWND editor, const CHARRANGE& selection, CaretLine& line) {
  const LRESULT number = SendMessageA(editor, EM_EXLINEFROMCHAR, 0, selection.cpMin);
  line.Start = static_cast<int32_t>(SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(number), 0));
  line.Count = LineBuffer::ReadLine(editor, static_cast<int>(number));
}

// The present colours of the line from its RTF; UnknownColour where they
// cannot be told.
void ReadPresentColours(HWND editor, const CaretLine& line) {
  const int32_t known = line.Count - (line.EndsText ? 1 : 0);
  EditorControl::Select(editor, line.Start, line.Start + known);
  EditorControl::StreamOut(editor, SF_RTF | SFF_SELECTION, Line.Streamed);
  const std::string_view text(Program.LineBuffer, static_cast<size_t>(known));
  if (!RtfText::ReadColours(Line.Streamed, text, Line.Present)) Line.Present.clear();
  Line.Present.resize(static_cast<size_t>(line.Count), UnknownColour);
}

// Whether selecting runs of the line would leave the view where it is. With
// the caret on the line and no tab in it (a fixed-pitch font), the caret's
// place tells without a message; otherwise EM_POSFROMCHAR asks.
bool LineInsideWindow(HWND editor, const CHARRANGE& selection, const CaretLine& line, bool atCaret) {
  const std::string_view text(Program.LineBuffer, static_cast<size_t>(line.Count));
  POINT scroll = {}, caret = {};
  SendMessageA(editor, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
  if (!atCaret || text.find('\t') != std::string_view::npos || !GetCaretPos(&caret))
    return EditorControl::Shows(editor, line.Start, line.Start + line.Count);
  static TEXTMETRICA font = {};
  if (font.tmHeight == 0) {
    HDC dc = GetDC(editor);
    HGDIOBJ old = SelectObject(dc, Program.EditorFont);
    GetTextMetricsA(dc, &font);
    SelectObject(dc, old);
    ReleaseDC(editor, dc);
  }
  RECT client = {};
  GetClientRect(editor, &client);
  const LONG width = font.tmAveCharWidth > 0 ? font.tmAveCharWidth : 8;
  const LONG height = font.tmHeight + font.tmExternalLeading;
  const LONG lineEndX = caret.x + (line.Start + line.Count - selection.cpMin) * width;
  // The line starts at the left edge unless the view is scrolled sideways;
  // the line after it must show too, as a run may end at its start.
  return scroll.x == 0 && lineEndX + 2 * width <= client.right && caret.y >= 0 &&
         caret.y + 3 * height <= client.bottom;
}

}  // namespace

void ColourCaretLine() {
  SourceDocument* document = DocumentList::Current();
  if (!document || document->IsCSource == 0) return;
  HWND editor = DocumentState.ActiveEditor;

  EditorControl::SuspendUndo(document);
  const EditorControl::SavedState saved = EditorControl::Save(editor);
  EditorControl::QuietenVisible(editor);

  CaretLine line;
  const bool atCaret = ReadLineAtCaret(editor, saved.Selection, line);
  if (!atCaret) ReadLineByNumber(editor, saved.Selection, line);
  // A held editor paints nothing until it is released.
  const bool quiet = !EditorControl::IsHeld(editor) && !LineInsideWindow(editor, saved.Selection, line, atCaret);
  if (quiet) EditorControl::Quieten(editor);
  if (atCaret) {
    ReadPresentColours(editor, line);
  } else {
    Line.Present.assign(static_cast<size_t>(line.Count), UnknownColour);
  }
  // The line is scanned as if it began outside any comment.
  LineColouring::CaretLineColours(Program.LineBuffer, line.Count, Line.Target);

  // One message per run of one target colour that holds a character not yet
  // in it, from the first such character to the last.
  for (int32_t runStart = 0; runStart < line.Count;) {
    const uint32_t colour = Line.Target[runStart];
    int32_t runEnd = runStart + 1;
    while (runEnd < line.Count && Line.Target[runEnd] == colour) ++runEnd;
    int32_t first = runStart;
    while (first < runEnd && Line.Present[static_cast<size_t>(first)] == colour) ++first;
    if (first < runEnd) {
      int32_t last = runEnd;
      while (Line.Present[static_cast<size_t>(last - 1)] == colour) --last;
      EditorControl::Select(editor, line.Start + first, line.Start + last);
      EditorControl::ColourSelection(editor, colour);
    }
    runStart = runEnd;
  }

  if (quiet)
    EditorControl::Restore(editor, saved);
  else
    EditorControl::RestoreVisible(editor, saved);
  EditorControl::ResumeUndo(document);
  SetFocus(editor);
}
