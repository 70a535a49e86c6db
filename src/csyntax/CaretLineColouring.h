// The caret-line colouring: while the user edits, only the line that holds
// the start of the selection is recoloured, by the same line colouring rules
// the whole-document pass uses. It leaves no trace outside the colours: the
// selection, the undo history and the modified flag are as they were.
#pragma once

// Recolours the caret line of the active document's editor (ActiveEditor);
// does nothing for a document that is not a C source. An active document must
// exist. Runs after almost every keystroke, so it allocates nothing and reads
// the line once into the shared LineBuffer.
void ColourCaretLine();
