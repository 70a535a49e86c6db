// The Procedure Browser's side of the editor: ScanProcedures reads the active
// C source's whole text, stores the functions and "//-" markers it finds in
// the document and refills the browser list; JumpToProcedure moves the editor
// to an entry's line.
#pragma once

#include <string>

void ScanProcedures();
// The same for the active document's text given as its editor holds it (one
// CR per line break), when the caller has it in memory.
void ScanProceduresIn(const std::string& text);
// Refills the browser list from the active document's stored entries.
void FillBrowserList();
void JumpToProcedure(int index);
