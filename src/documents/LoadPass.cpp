#include "documents/LoadPass.h"

#include <algorithm>
#include <cstring>

#include "buildoptions/OptionBlock.h"
#include "csyntax/LineColouring.h"

namespace LoadPass {
namespace {

// Every character read may be a tab that becomes two blanks.
constexpr int32_t LineCapacity = 2 * LineReadLimit;

struct ColourRange {
  int32_t Start;
  int32_t End;
  uint32_t Colour;
};

// What the walk of one line reports: colour ranges (applied once the line is
// in the result) and the buffer offsets of the tabs it expanded.
struct LineFindings {
  std::vector<ColourRange> Ranges;
  std::vector<int32_t> Tabs;
};

uint8_t ColourIndex(uint32_t colour) {
  if (colour == KeywordColour) return KeywordText;
  if (colour == CommentColour) return CommentText;
  return PlainText;
}

LineColouring::ColourSink SinkFor(LineFindings& findings) {
  LineColouring::ColourSink sink;
  sink.Context = &findings;
  sink.Colour = [](void* context, int32_t start, int32_t end, uint32_t colour) {
    static_cast<LineFindings*>(context)->Ranges.push_back({start, end, colour});
  };
  sink.TabExpanded = [](void* context, int32_t offset) {
    static_cast<LineFindings*>(context)->Tabs.push_back(offset);
  };
  return sink;
}

// The pass over a C source. The result grows line by line; lines of an open
// OptionBlock are held back in the given text (from heldFrom_) until the block
// closes, since they are removed or stay as they are, never walked.
class Pass {
 public:
  Pass(std::string_view text, OptionTarget options) : text_(text), options_(options), sink_(SinkFor(findings_)) {
    result_.Text.reserve(text.size() + text.size() / 8);
    result_.Colours.reserve(text.size() + text.size() / 8 + 1);
    line_.resize(LineCapacity);
  }

  Result Run() {
    for (;;) {
      const size_t found = text_.find('\r', position_);
      const bool hasBreak = found != std::string_view::npos;
      const size_t end = hasBreak ? found : text_.size();
      if (options_.Options) {
        const BlockStep step = ReadBlockLine(end, hasBreak);
        if (step == BlockStep::Held) {
          if (!hasBreak) break;  // the text ends inside the block
          position_ = end + 1;
          ++lineNumber_;
          continue;
        }
        if (step == BlockStep::Removed) {
          if (position_ > text_.size()) break;
          continue;  // at the line behind the block
        }
      }
      WalkLine(end, hasBreak);
      if (!hasBreak) break;
      position_ = end + 1;
      ++lineNumber_;
    }
    if (block_.Open) {
      // A block that never closes removes nothing: its lines stay unwalked.
      result_.Text.append(text_.substr(heldFrom_));
    }
    // The final paragraph mark keeps the reset colour unless the walk of the
    // last line reached it.
    result_.Colours.resize(result_.Text.size() + 1, PlainText);
    return std::move(result_);
  }

 private:
  // The document index of the line at position_: the result so far, then the
  // held block lines.
  int32_t DocumentIndex() const {
    const size_t held = block_.Open ? position_ - heldFrom_ : 0;
    return static_cast<int32_t>(result_.Text.size() + held);
  }

  enum class BlockStep { NotInBlock, Held, Removed };

  // Option extraction for the line [position_, end): a line of an open block
  // is held back; the closing line removes the block and moves position_ to
  // the line behind it (past the end of the text when none is left).
  BlockStep ReadBlockLine(size_t end, bool hasBreak) {
    const size_t length = end - position_;
    // The line as EM_GETLINE reads it, without its line break.
    size_t readLength = std::min(length, static_cast<size_t>(LineReadLimit));
    while (readLength > 0 && text_[position_ + readLength - 1] == '\n') --readLength;
    const std::string_view lineText = text_.substr(position_, readLength);

    if (!block_.Open) {
      if (!OptionBlock::BeginsWithStartMarker(lineText)) return BlockStep::NotInBlock;
      OptionBlock::OpenBlock(block_, *options_.StoreOptions, lineNumber_, DocumentIndex() - 1);
      heldFrom_ = position_;
    }
    OptionBlock::EditorLine line;
    line.Text = lineText;
    line.Number = lineNumber_;
    line.Start = DocumentIndex();
    line.Length = static_cast<int32_t>(length);
    OptionBlock::Removal removal;
    if (!OptionBlock::ReadLine(block_, *options_.Options, line, hasBreak, removal)) return BlockStep::Held;
    Remove(removal);
    return BlockStep::Removed;
  }

  // Takes a closed block out: what the result holds from removal.Start on
  // (the line break in front of the marker), then the held lines up to
  // removal.End.
  void Remove(const OptionBlock::Removal& removal) {
    const int32_t resultSize = static_cast<int32_t>(result_.Text.size());
    const size_t resume = heldFrom_ + static_cast<size_t>(removal.End - resultSize);
    const size_t removedFromResult = static_cast<size_t>(resultSize - removal.Start);
    result_.Edits.push_back({static_cast<int32_t>(heldFrom_ - removedFromResult), static_cast<int32_t>(resume), 0});
    result_.Text.resize(static_cast<size_t>(removal.Start));
    result_.Colours.resize(static_cast<size_t>(removal.Start));
    lineNumber_ = removal.ResumeLine;
    position_ = resume;
    if (removedFromResult > 0) {
      if (resume >= text_.size()) {
        // The block ended the text: the line before it is now the last one,
        // walked already.
        position_ = text_.size() + 1;
        return;
      }
      // The line break behind the block now ends the line in front of it,
      // which was walked before: the break keeps the reset colour.
      result_.Text.push_back('\r');
      result_.Colours.push_back(PlainText);
      position_ = resume + 1;
    }
  }

  // Walks the line [position_, end): tab expansion and colouring within the
  // part EM_GETLINE reads, then the rest of a long line as it is.
  void WalkLine(size_t end, bool hasBreak) {
    const size_t length = end - position_;
    const bool readsBreak = length < static_cast<size_t>(LineReadLimit);
    const size_t readChars = readsBreak ? length : static_cast<size_t>(LineReadLimit);
    std::memcpy(line_.data(), text_.data() + position_, readChars);
    int32_t count = static_cast<int32_t>(readChars);
    if (readsBreak) line_[count++] = '\r';  // the final paragraph mark after the last line

    const int32_t lineStart = static_cast<int32_t>(result_.Text.size());
    findings_.Ranges.clear();
    findings_.Tabs.clear();
    comment_ = LineColouring::ColourLineExpandingTabs(line_.data(), count, LineCapacity, lineStart, comment_, sink_);

    result_.Text.append(line_.data(), static_cast<size_t>(readsBreak ? count - 1 : count));
    if (!readsBreak) result_.Text.append(text_.substr(position_ + readChars, length - readChars));
    if (hasBreak) result_.Text.push_back('\r');
    // The last line's walk may colour the final paragraph mark behind it.
    result_.Colours.resize(result_.Text.size() + (hasBreak ? 0 : 1), PlainText);
    for (const ColourRange& range : findings_.Ranges)
      std::fill(result_.Colours.begin() + range.Start, result_.Colours.begin() + range.End, ColourIndex(range.Colour));
    // Each reported offset counts the tabs expanded before it.
    for (size_t k = 0; k < findings_.Tabs.size(); ++k) {
      const int32_t at = static_cast<int32_t>(position_) + findings_.Tabs[k] - static_cast<int32_t>(k);
      result_.Edits.push_back({at, at + 1, 2});
    }
  }

  std::string_view text_;
  OptionTarget options_;
  LineFindings findings_;
  LineColouring::ColourSink sink_;
  Result result_;
  std::vector<char> line_;
  LineColouring::CommentState comment_;
  OptionBlock::Reader block_;
  size_t position_ = 0;   // start of the line being read, in text_
  size_t heldFrom_ = 0;   // start of the open block's marker line, in text_
  int32_t lineNumber_ = 0;  // the line's number in the control at that moment
};

}  // namespace

Result Run(std::string_view text, bool isCSource, OptionTarget options) {
  if (!isCSource) {
    Result result;
    result.Text.assign(text);
    result.Colours.assign(text.size() + 1, PlainText);
    return result;
  }
  return Pass(text, options).Run();
}

}  // namespace LoadPass
