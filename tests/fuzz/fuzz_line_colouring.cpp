// Feeds arbitrary lines to the colouring walk with tab expansion. The first
// input byte picks the spare room of the buffer and whether a block comment is
// carried in. Checks: the buffer is never written past its capacity (the heap
// block is exactly that big), ranges lie inside the line in document order,
// every reported tab became two blanks, and walking the expanded text again
// without expansion reports exactly the same ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "csyntax/Keywords.h"
#include "csyntax/LineColouring.h"

namespace {

struct Range {
  int32_t start, end;
  uint32_t colour;
  bool operator==(const Range&) const = default;
};

struct Found {
  std::vector<Range> ranges;
  std::vector<int32_t> tabs;
};

LineColouring::ColourSink SinkFor(Found& found) {
  LineColouring::ColourSink sink;
  sink.Context = &found;
  sink.Colour = [](void* context, int32_t start, int32_t end, uint32_t colour) {
    static_cast<Found*>(context)->ranges.push_back({start, end, colour});
  };
  sink.TabExpanded = [](void* context, int32_t offset) { static_cast<Found*>(context)->tabs.push_back(offset); };
  return sink;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Keywords::FillKeywordTable();
  Keywords::FillIdentifierChars();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t control = data[0];
  const int32_t length = static_cast<int32_t>(size - 1);
  const int32_t capacity = length + (control & 0x3F);
  const int32_t lineStart = 1000;
  const LineColouring::CommentState incoming{(control & 0x40) != 0, 17};

  auto buffer = std::make_unique<char[]>(static_cast<size_t>(capacity));
  if (length != 0) std::memcpy(buffer.get(), data + 1, static_cast<size_t>(length));
  int32_t count = length;
  Found expanding;
  const LineColouring::CommentState out = LineColouring::ColourLineExpandingTabs(
      buffer.get(), count, capacity, lineStart, incoming, SinkFor(expanding));

  if (count < length || count > capacity) std::abort();
  if (count - length != static_cast<int32_t>(expanding.tabs.size())) std::abort();
  for (int32_t offset : expanding.tabs)
    if (offset < 0 || offset + 1 >= count || buffer[offset] != ' ' || buffer[offset + 1] != ' ') std::abort();
  int32_t previousEnd = incoming.Open ? incoming.Start : lineStart;
  for (const Range& r : expanding.ranges) {
    if (r.start < previousEnd || r.end <= r.start || r.end > lineStart + count) std::abort();
    if (r.colour != KeywordColour && r.colour != CommentColour) std::abort();
    previousEnd = r.end;
  }
  if (out.Open && (out.Start < (incoming.Open ? incoming.Start : lineStart) || out.Start >= lineStart + count))
    std::abort();

  Found again;
  const LineColouring::CommentState outAgain =
      LineColouring::ColourLine(buffer.get(), count, lineStart, incoming, SinkFor(again));
  if (!(again.ranges == expanding.ranges) || !again.tabs.empty()) std::abort();
  if (outAgain.Open != out.Open || (out.Open && outAgain.Start != out.Start)) std::abort();
  return 0;
}
