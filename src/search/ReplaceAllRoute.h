// Replace All in one step: the text and its colours are streamed out once,
// the replacements worked out in memory (ReplaceAllPlan.h) and the result
// streamed into a new editor that takes the old one's place, instead of a
// replacement and a recolouring per match, each of which costs time in
// proportion to the text under Wine. The end state is the one the
// match-by-match route leaves: text, colours, selection, modified flag, an
// empty undo history and the first visible line.
#pragma once

#include <windows.h>

#include "documents/Documents.h"
#include "search/SearchRange.h"

namespace ReplaceAllRoute {

// Called with the editor held (EditorControl::Hold) and, with "inside
// Selection only", the selection already collapsed to its start. True when
// the replacements are made: the document has a new editor, held, in place of
// the old one (`editor`, the document's Editor and ActiveEditor name it), and
// `selection`'s end has moved with them. False when nothing was changed and
// the search must go match by match (nothing to replace, a case only the
// control can judge, or so few replacements that one by one is cheaper).
bool ReplaceAtOnce(SourceDocument* document, HWND& editor, SearchRange::Span range,
                   SearchRange::Span& selection);

// Which route Replace All takes: by the expected cost, or (for tests that
// compare them) always one of them where it can.
enum class Choice { ByCost, PerMatch, AtOnce };
inline Choice Forced = Choice::ByCost;
// Whether the last ReplaceAtOnce made the replacements.
inline bool TakenAtOnce = false;

}  // namespace ReplaceAllRoute
