// The line colouring rules: which characters of one editor line are keywords
// and which are comments. One walk serves both the caret-line colouring and the
// whole-document pass; the caller owns the control and applies the colours.
//
// A line is given as its characters (no terminator; only `count` characters
// are read) and lineStart, the document index of its first character. Ranges
// go to a ColourSink in document indexes, end exclusive, in document order and
// without overlaps. Nothing is allocated, so the walk can run per keystroke.
//
// A block comment may be carried into the line (whole-document pass) and may be
// left open at its end: the walk returns the outgoing CommentState and colours
// an open comment only when its "*/" is met. What to do with a comment still
// open at the end of the line is the caller's choice (the caret line colours it
// to the end of the line; the whole pass carries it on).
#pragma once

#include <cstdint>

#include "core/LineLimits.h"

namespace LineColouring {

struct CommentState {
  bool Open = false;
  int32_t Start = 0;  // document index of the open comment's '/'
};

// Receives the findings of one walk. Colour gets KeywordColour for a keyword
// run and CommentColour for a line comment or a closed block comment
// (delimiters included). TabExpanded, which may be null, gets the line offset
// of each tab that was replaced by two blanks, in the order of replacement;
// making the same replacement at lineStart + offset keeps the control in step
// with the buffer, and every later offset and range already counts it.
struct ColourSink {
  void* Context = nullptr;
  void (*Colour)(void* context, int32_t start, int32_t end, uint32_t colour) = nullptr;
  void (*TabExpanded)(void* context, int32_t offset) = nullptr;
};

// Caret-line form: the line is only read.
CommentState ColourLine(const char* chars, int32_t count, int32_t lineStart, CommentState incoming,
                        const ColourSink& sink);

// Whole-document form: every tab the walk reaches is first replaced by two
// blanks in chars (the rest of the line moves right by one, count grows by
// one), then the rules look at the first blank. Tabs behind a "//" are not
// reached and stay. An expansion that would take count past capacity is not
// made: that tab stays a tab, and colouring goes on over the buffer as it is.
CommentState ColourLineExpandingTabs(char* chars, int32_t& count, int32_t capacity, int32_t lineStart,
                                     CommentState incoming, const ColourSink& sink);

// The colour the caret-line colouring gives each of the `count` characters
// of a line, into colours[0 .. count-1]: PlainTextColour, the ranges the rules
// name, and a block comment still open at the end of the line grey to its end.
void CaretLineColours(const char* chars, int32_t count, uint32_t* colours);

}  // namespace LineColouring
