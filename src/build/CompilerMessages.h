// The active document's compiler messages as the Compiler Output list shows
// them: reading the compiler's error file, adding a line, and jumping to the
// line a message refers to.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Rebuilds the active document's messages and the list from the error file
// in TempPath. Check Syntax tests only the document's own name for header
// lines; a Compile tests every source of the build and keeps room for the
// lines it adds afterwards. A missing file leaves the list empty.
void ReadErrorFileForSyntaxCheck();
void ReadErrorFileForCompile(std::span<const std::string> sources, int32_t capacity);
// Appends (text, no line) to the active document's messages and to the list.
void AddOutputLine(const std::string& text);
// Refills the Compiler Output list from the active document's messages.
void FillOutputList();
// Selects the list's last item, which scrolls it to its end; no jump results.
void SelectLastOutputLine();
// Moves the editor to the line of message `index`; a message without a line
// does nothing. The line shows as the fourth visible line.
void JumpToMessageLine(int index);
