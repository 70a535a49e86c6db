#include "csyntax/CaretLineColouring.h"

#include "csyntax/Keywords.h"
#include "csyntax/LineColouring.h"
#include "documents/Documents.h"
#include "documents/EditorControl.h"
#include "shell/Program.h"

namespace {

void ColourRange(void* context, int32_t start, int32_t end, uint32_t colour) {
  HWND editor = static_cast<HWND>(context);
  EditorControl::Select(editor, start, end);
  EditorControl::ColourSelection(editor, colour);
}

}  // namespace

void ColourCaretLine() {
  SourceDocument* document = DocumentList::Current();
  if (!document || document->IsCSource == 0) return;
  HWND editor = DocumentState.ActiveEditor;

  EditorControl::SuspendUndo(document);
  const EditorControl::SavedState saved = EditorControl::Save(editor);

  const LRESULT line = SendMessageA(editor, EM_EXLINEFROMCHAR, 0, saved.Selection.cpMin);
  const int32_t lineStart = static_cast<int32_t>(SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
  const int32_t count = LineBuffer::ReadLine(editor, static_cast<int>(line));

  EditorControl::Quieten(editor);
  EditorControl::Select(editor, lineStart, lineStart);
  EditorControl::Select(editor, lineStart, lineStart + count);
  EditorControl::ColourSelection(editor, PlainTextColour);

  // The line is scanned as if it began outside any comment; a comment still
  // open at its end is grey to the end of what was read.
  const LineColouring::ColourSink sink{editor, ColourRange, nullptr};
  const LineColouring::CommentState open =
      LineColouring::ColourLine(Program.LineBuffer, count, lineStart, LineColouring::CommentState{}, sink);
  if (open.Open) ColourRange(editor, open.Start, lineStart + count, CommentColour);

  EditorControl::Restore(editor, saved);
  EditorControl::ResumeUndo(document);
  SetFocus(editor);
}
