#include "csyntax/LineColouring.h"

#include <cstring>

#include "csyntax/Keywords.h"

namespace LineColouring {
namespace {

enum class WalkState { Normal, InString, InBlockComment };

// Replaces the tab at offset by two blanks when there is room for one more
// character. Returns whether it did.
bool ExpandTab(char* chars, int32_t& count, int32_t capacity, int32_t offset) {
  if (count >= capacity) return false;
  std::memmove(chars + offset + 2, chars + offset + 1, static_cast<size_t>(count - offset - 1));
  chars[offset] = ' ';
  chars[offset + 1] = ' ';
  ++count;
  return true;
}

// A character that the Normal state simply steps over. The tab counts as
// special so that the walk stops on it and can expand it.
bool IsPlainCode(char c) {
  return !Keywords::IsIdentifierChar(c) && c != '"' && c != '/' && c != '\t';
}

// The one walk behind both public forms. `writable` aliases `chars` when tabs
// are to be expanded, and is null when the line must stay as it is. The count
// is passed by value and returned through `finalCount`, so that the walk can
// keep it in a register.
CommentState Walk(const char* chars, char* writable, int32_t count, int32_t capacity, int32_t lineStart,
                  CommentState incoming, const ColourSink& sink, int32_t& finalCount) {
  WalkState state = incoming.Open ? WalkState::InBlockComment : WalkState::Normal;
  int32_t commentStart = incoming.Start;
  int32_t i = 0;
  while (i < count) {
    if (chars[i] == '\t' && writable != nullptr && ExpandTab(writable, count, capacity, i) &&
        sink.TabExpanded != nullptr)
      sink.TabExpanded(sink.Context, i);
    const char c = chars[i];
    switch (state) {
      case WalkState::Normal:
        if (c == '"') {
          state = WalkState::InString;
          ++i;
        } else if (c == '/' && i + 1 < count && chars[i + 1] == '/') {
          // A line comment ends the walk: whatever follows, tabs included, is
          // left as it is.
          sink.Colour(sink.Context, lineStart + i, lineStart + count, CommentColour);
          finalCount = count;
          return CommentState{};
        } else if (c == '/' && i + 1 < count && chars[i + 1] == '*') {
          // Step over both characters, so "/*/" does not close the comment.
          commentStart = lineStart + i;
          state = WalkState::InBlockComment;
          i += 2;
        } else if (Keywords::IsIdentifierChar(c)) {
          int32_t end = i + 1;
          while (end < count && Keywords::IsIdentifierChar(chars[end])) ++end;
          if (end - i <= KeywordMaxLength && Keywords::IsKeyword(chars + i, end - i))
            sink.Colour(sink.Context, lineStart + i, lineStart + end, KeywordColour);
          i = end;
        } else {
          // Blanks and punctuation: step over the whole stretch at once.
          ++i;
          while (i < count && IsPlainCode(chars[i])) ++i;
        }
        break;
      case WalkState::InString:
        if (c == '"' && Keywords::QuoteEndsString(chars, chars + i)) {
          state = WalkState::Normal;
          ++i;
        } else {
          ++i;
          while (i < count && chars[i] != '"' && chars[i] != '\t') ++i;
        }
        break;
      case WalkState::InBlockComment:
        if (c == '*' && i + 1 < count && chars[i + 1] == '/') {
          sink.Colour(sink.Context, commentStart, lineStart + i + 2, CommentColour);
          state = WalkState::Normal;
          i += 2;
        } else {
          ++i;
          while (i < count && chars[i] != '*' && chars[i] != '\t') ++i;
        }
        break;
    }
  }
  finalCount = count;
  if (state == WalkState::InBlockComment) return CommentState{true, commentStart};
  return CommentState{};
}

}  // namespace

CommentState ColourLine(const char* chars, int32_t count, int32_t lineStart, CommentState incoming,
                        const ColourSink& sink) {
  int32_t unchanged = count;
  return Walk(chars, nullptr, count, count, lineStart, incoming, sink, unchanged);
}

void CaretLineColours(const char* chars, int32_t count, uint32_t* colours) {
  for (int32_t i = 0; i < count; ++i) colours[i] = PlainTextColour;
  ColourSink sink;
  sink.Context = colours;
  sink.Colour = [](void* context, int32_t start, int32_t end, uint32_t colour) {
    auto* line = static_cast<uint32_t*>(context);
    for (int32_t i = start; i < end; ++i) line[i] = colour;
  };
  const CommentState open = ColourLine(chars, count, 0, CommentState{}, sink);
  if (open.Open)
    for (int32_t i = open.Start; i < count; ++i) colours[i] = CommentColour;
}

CommentState ColourLineExpandingTabs(char* chars, int32_t& count, int32_t capacity, int32_t lineStart,
                                     CommentState incoming, const ColourSink& sink) {
  return Walk(chars, chars, count, capacity, lineStart, incoming, sink, count);
}

}  // namespace LineColouring
