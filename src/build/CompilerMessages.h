// The active document's compiler messages as the Compiler Output list shows
// them: adding a line, and jumping to the line a message refers to.
#pragma once

#include <string>

// Appends (text, no line) to the active document's messages and to the list.
void AddOutputLine(const std::string& text);
// Refills the Compiler Output list from the active document's messages.
void FillOutputList();
// Moves the editor to the line of message `index`; a message without a line
// does nothing. The line shows as the fourth visible line.
void JumpToMessageLine(int index);
