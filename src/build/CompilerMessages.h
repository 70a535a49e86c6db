// The active document's compiler messages as the Compiler Output list shows
// them: reading the compiler's error file, adding a line, and jumping to the
// line a message refers to.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "build/CompilerMessage.h"

// Rebuilds the active document's messages and the list from the error file
// in TempPath. Check Syntax tests only the document's own name for header
// lines; a Compile tests every source of the build. Both keep room for the
// lines their caller adds afterwards (at most `capacity` messages are read).
// A missing file leaves the list empty.
void ReadErrorFileForSyntaxCheck(int32_t capacity = MaxCompilerMessages);
void ReadErrorFileForCompile(std::span<const std::string> sources, int32_t capacity);
// Appends (text, no line) to the active document's messages and to the list.
void AddOutputLine(const std::string& text);
// Refills the Compiler Output list from the active document's messages.
void FillOutputList();
// Selects the list's last item, which scrolls it to its end; no jump results.
void SelectLastOutputLine();
// Moves the editor to the line of message `index`; a message without a line
// does nothing. The line shows as the fourth visible line. A message about
// another source of the library first brings that source's window to the
// front, opening the file when it is not open; while a build runs such a
// message does nothing.
void JumpToMessageLine(int index);
