// The Procedure Browser's side of the editor: ScanProcedures reads the active
// C source's whole text, stores the functions and "//-" markers it finds in
// the document and refills the browser list; JumpToProcedure moves the editor
// to an entry's line.
#pragma once

void ScanProcedures();
// Refills the browser list from the active document's stored entries.
void FillBrowserList();
void JumpToProcedure(int index);
