// The Compiler Options dialog (CompilerOptionsWindow): the one editor of the
// active document's BuildOptions and of its "Store Options in Source File"
// flag. Its controls hold a working copy; Use (or Return) stores all of it
// into the document and marks the document modified, Abort, Escape and the
// close box store nothing. While it is open the frame and both panel windows
// are disabled, so the document it stores into stays the active one.
#pragma once

#include <string>

#include "ui/Toolkit.h"

// GadgetIds of the dialog's controls.
namespace CompilerOptionsGadget {
enum : int {
  DescFileField = 15,
  DescFileButton = 16,     // "..." beside the .desc path
  FileList = 17,
  FileToAddField = 18,
  AddButton = 19,
  RemoveButton = 20,
  FileToAddButton = 21,    // "..." beside the file to add
  CompressBox = 22,
  DefineField = 23,
  StoreOptionsBox = 24,
  AbortButton = 25,
  UseButton = 26,
};
}  // namespace CompilerOptionsGadget

struct CompilerOptionsStateRecord {
  // The path last typed into or chosen in the dialog; both file choosers
  // start from it. Empty at start; it outlives the dialog.
  std::string LastChosenPath;
};
extern CompilerOptionsStateRecord CompilerOptionsState;

// The Compiler Options command: opens the dialog for the active document
// (a C source; nothing happens without one).
void OpenCompilerOptionsDialog();
// Events of CompilerOptionsWindow, routed here by the event loop.
void HandleCompilerOptionsEvent(const Event& event);
