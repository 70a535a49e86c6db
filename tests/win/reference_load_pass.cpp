// The reference pass (see reference_load_pass.h). Wine's rich edit finds a
// character position by walking from the start of the text, so even this
// reads each line once and, when the line came with its line break, knows
// where the next one starts without asking.
#include "reference_load_pass.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "buildoptions/OptionBlock.h"
#include "core/Program.h"
#include "csyntax/Keywords.h"
#include "csyntax/LineColouring.h"
#include "documents/Documents.h"
#include "documents/EditorControl.h"

namespace {

// A line is read with at most LineReadLimit characters, and every one of them
// may be a tab that becomes two blanks: the pass's own buffer has room for
// that (the shared LineBuffer has not). The spare bytes take a terminator
// that a control may write behind a short line.
constexpr int32_t PassLineCapacity = 2 * LineReadLimit;
char PassLine[PassLineCapacity + 2];

// Blanks for the tabs of one line: a run of n tabs becomes the last 2n of
// them (a line holds at most LineReadLimit tabs).
char Blanks[PassLineCapacity + 1];

struct PassEditor {
  HWND Editor = nullptr;
  int32_t LineStart = 0;  // document index of the line being walked
  // Tabs the walk has expanded in PassLine but the control still holds: a
  // run of PendingTabs consecutive tabs from line offset PendingTabAt. The
  // control takes a whole run in one replacement, which matters in Wine,
  // where every replacement re-lays out the whole line.
  int32_t PendingTabAt = 0;
  int32_t PendingTabs = 0;
};

using EditorControl::ColourSelection;
using EditorControl::ReplaceSelection;
using EditorControl::Select;

// Brings the control in step with PassLine: the pending tabs become blanks.
void ReplacePendingTabs(PassEditor& pass) {
  if (pass.PendingTabs == 0) return;
  const int32_t at = pass.LineStart + pass.PendingTabAt;
  Select(pass.Editor, at, at + pass.PendingTabs);
  ReplaceSelection(pass.Editor, Blanks + PassLineCapacity - 2 * pass.PendingTabs);
  pass.PendingTabs = 0;
}

// Colour ranges count every tab before them as expanded, so the control
// must be in step first.
void ColourRange(void* context, int32_t start, int32_t end, uint32_t colour) {
  auto& pass = *static_cast<PassEditor*>(context);
  ReplacePendingTabs(pass);
  Select(pass.Editor, start, end);
  ColourSelection(pass.Editor, colour);
}

// offset counts the tabs expanded before it; a tab right behind the blanks of
// the pending run extends the run.
void ExpandTabInEditor(void* context, int32_t offset) {
  auto& pass = *static_cast<PassEditor*>(context);
  if (pass.PendingTabs > 0 && offset == pass.PendingTabAt + 2 * pass.PendingTabs) {
    ++pass.PendingTabs;
    return;
  }
  ReplacePendingTabs(pass);
  pass.PendingTabAt = offset;
  pass.PendingTabs = 1;
}

// Reads line `line` into PassLine; returns the number of characters copied
// (at most LineReadLimit, line break included when the control gives it).
int32_t ReadPassLine(HWND editor, int32_t line) {
  const DWORD limit = LineReadLimit;
  std::memcpy(PassLine, &limit, sizeof limit);
  const LRESULT copied =
      SendMessageA(editor, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(PassLine));
  if (copied < 0) return 0;
  return copied > LineReadLimit ? LineReadLimit : static_cast<int32_t>(copied);
}

// The line's characters without the line break at their end.
int32_t WithoutLineBreak(int32_t count) {
  while (count > 0 && (PassLine[count - 1] == '\r' || PassLine[count - 1] == '\n')) --count;
  return count;
}

// Walks the lines of a C source: option extraction (when asked), tab
// expansion and colouring.
void WalkLines(SourceDocument* document, bool extractOptions) {
  HWND editor = document->Editor;
  PassEditor pass;
  pass.Editor = editor;
  const LineColouring::ColourSink sink{&pass, ColourRange, ExpandTabInEditor};

  LineColouring::CommentState comment;
  OptionBlock::Reader block;
  int32_t lineCount = static_cast<int32_t>(SendMessageA(editor, EM_GETLINECOUNT, 0, 0));
  int32_t line = 0;
  int32_t lineStart = 0;
  bool lineStartKnown = true;  // line 0 starts at 0

  while (line < lineCount) {
    if (!lineStartKnown)
      lineStart = static_cast<int32_t>(SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
    int32_t count = ReadPassLine(editor, line);
    const int32_t textLength = WithoutLineBreak(count);
    // A line that came with its line break was read whole.
    const bool endsWithBreak = textLength < count;

    if (extractOptions) {
      const std::string_view text(PassLine, static_cast<size_t>(textLength));
      if (!block.Open && OptionBlock::BeginsWithStartMarker(text))
        OptionBlock::OpenBlock(block, document->StoreOptions, line, lineStart - 1);
      if (block.Open) {
        // Block lines are read, not walked.
        OptionBlock::EditorLine blockLine;
        blockLine.Text = text;
        blockLine.Number = line;
        blockLine.Start = lineStart;
        blockLine.Length =
            endsWithBreak || count < LineReadLimit
                ? textLength
                : static_cast<int32_t>(SendMessageA(editor, EM_LINELENGTH, static_cast<WPARAM>(lineStart), 0));
        OptionBlock::Removal removal;
        if (OptionBlock::ReadLine(block, document->Options, blockLine, line + 1 < lineCount, removal)) {
          Select(editor, removal.Start, removal.End);
          ReplaceSelection(editor, "");
          // The lines behind the block moved up to the marker's number.
          lineCount = static_cast<int32_t>(SendMessageA(editor, EM_GETLINECOUNT, 0, 0));
          line = removal.ResumeLine;
          lineStartKnown = false;
          continue;
        }
        lineStart += count;
        lineStartKnown = endsWithBreak;
        ++line;
        continue;
      }
    }

    pass.LineStart = lineStart;
    comment = LineColouring::ColourLineExpandingTabs(PassLine, count, PassLineCapacity, lineStart,
                                                     comment, sink);
    ReplacePendingTabs(pass);
    // count now includes the blanks the tabs became, as the control does.
    lineStart += count;
    lineStartKnown = endsWithBreak;
    ++line;
  }
  // A block comment still open at the end of the text stays uncoloured.
}

}  // namespace

namespace ReferencePass {

void Run(bool extractOptions) {
  SourceDocument* document = DocumentList::Current();
  if (!document) return;
  HWND editor = document->Editor;

  EditorControl::SuspendUndo(document);
  const EditorControl::SavedState saved = EditorControl::Save(editor);
  EditorControl::Quieten(editor);

  std::memset(Blanks, ' ', PassLineCapacity);
  Select(editor, 0, -1);
  ColourSelection(editor, PlainTextColour);
  if (document->IsCSource == 1) WalkLines(document, extractOptions);

  EditorControl::Restore(editor, saved);
  EditorControl::ResumeUndo(document);
  SetFocus(editor);
}

}  // namespace ReferencePass
