// The whole-document pass done the slow, literal way, as the measure of the
// program's own: one EM_GETLINE per line, one selection and EM_SETCHARFORMAT
// per colour range after one reset of the whole text, one EM_REPLACESEL per
// run of tabs and one per removed option block, all on the control. The
// tests compare what the program's routes leave with what this leaves.
#pragma once

namespace ReferencePass {

// Runs the pass over the active document's editor, like WholeDocumentPass.
void Run(bool extractOptions);

}  // namespace ReferencePass
