// Opening a file with the load pass done in memory: the text, its colours and
// the OptionBlock are worked out from the file's bytes (LoadPass.h), and the
// result goes into the editor in one RTF stream-in, which costs about what a
// plain stream-in of the file costs. Passing over the control afterwards
// costs a message per colour range and per tab, each slower the further into
// the text it reaches.
#pragma once

#include <string>
#include <string_view>

#include "documents/Documents.h"

namespace LoadPassStream {

// Fills the new, empty editor of a document being opened with `bytes` as the
// load pass with option extraction leaves them: the document's BuildOptions
// and StoreOptions are read, and the editor holds the text with its colours,
// not modified, with an empty undo history, the caret at its start, the fixed
// event mask and the keyboard focus. Returns false, having changed nothing,
// when only a plain stream-in reproduces what the control makes of the bytes
// (ControlText::FromFile) or when the ANSI code page has characters of more
// than one byte; the caller then streams the file in as plain text and runs
// WholeDocumentPass. On success `loaded` holds the text now in the editor,
// one CR per line break, for work that would otherwise read it back out.
bool LoadFile(SourceDocument* document, std::string_view bytes, std::string& loaded);

// True sends every file the plain way, so that tests can compare both.
inline bool PlainRouteOnly = false;

}  // namespace LoadPassStream
