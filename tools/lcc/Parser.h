// Parser: the C99 parser (with the common GNU and Microsoft extensions) that
// reads the preprocessor's tokens, reports syntax errors with recovery, and
// records what the source defines and uses for its object file.
#pragma once

#include "common/ObjectFile.h"
#include "lcc/Context.h"
#include "lcc/Preprocessor.h"

namespace Lcc {

// Parses the whole translation unit; fills the external functions, objects
// and used names of `object` (not its source name).
void ParseTranslationUnit(Preprocessor& pp, Context& context, ObjectFile::Record& object);

}  // namespace Lcc
