// Parser: the C99 parser (with the common GNU and Microsoft extensions) that
// reads the preprocessor's tokens, reports syntax errors with recovery, and
// records what the source defines and uses for its object file.
#pragma once

#include <memory>

#include "common/ObjectFile.h"
#include "lcc/Context.h"
#include "lcc/Preprocessor.h"

namespace Lcc {

struct Parser;  // ParserState.h

// A parser for one check: the file scope open, with the built-in types.
std::unique_ptr<Parser> StartParser(Preprocessor& pp, Context& context);

// Parses the translation unit from where the parser and the preprocessor
// stand to its end; fills the external functions, objects and used names of
// `object` (not its source name).
void ParseRest(Parser& p, ObjectFile::Record& object);

// StartParser and ParseRest in one.
void ParseTranslationUnit(Preprocessor& pp, Context& context, ObjectFile::Record& object);

}  // namespace Lcc
