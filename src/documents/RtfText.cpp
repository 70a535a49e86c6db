#include "documents/RtfText.h"

#include <array>

namespace RtfText {

std::string Write(std::string_view text, const std::vector<uint8_t>& colours, std::span<const uint32_t> palette,
                  uint32_t codePage) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string rtf;
  rtf.reserve(text.size() + text.size() / 4 + 200);
  rtf += "{\\rtf1\\ansi\\ansicpg" + std::to_string(codePage) + "{\\colortbl;";
  for (uint32_t colour : palette) {
    rtf += "\\red" + std::to_string(colour & 0xFF) + "\\green" + std::to_string((colour >> 8) & 0xFF) + "\\blue" +
           std::to_string((colour >> 16) & 0xFF) + ";";
  }
  rtf += "}\n";
  // Entry 0 of the table is the automatic colour: palette index i is \cf(i+1).
  int current = -1;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (colours[i] != current) {
      current = colours[i];
      rtf += "\\cf" + std::to_string(current + 1) + " ";
    }
    if (i == text.size()) break;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r') {
      rtf += "\\par\n";
    } else if (c == '\t') {
      rtf += "\\tab ";
    } else if (c == '\\' || c == '{' || c == '}') {
      rtf += '\\';
      rtf += static_cast<char>(c);
    } else if (c < 0x20 || c > 0x7F) {
      rtf += "\\'";
      rtf += Hex[c >> 4];
      rtf += Hex[c & 0xF];
    } else {
      rtf += static_cast<char>(c);
    }
  }
  // The reader drops the last \par of a document, so this one only carries
  // the colour of the final paragraph mark; a text that ends with a line
  // break keeps it.
  rtf += "\\par}";
  return rtf;
}

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Groups whose contents are not document text.
bool IsSkippedDestination(std::string_view word) {
  static constexpr std::array<std::string_view, 6> Skipped = {"fonttbl", "stylesheet", "info",
                                                              "pict",    "object",     "listtable"};
  for (std::string_view skipped : Skipped)
    if (word == skipped) return true;
  return false;
}

class ColourReader {
 public:
  ColourReader(std::string_view rtf, std::string_view text, std::vector<uint32_t>& colours)
      : rtf_(rtf), text_(text), colours_(colours) {}

  bool Read() {
    colours_.clear();
    colours_.reserve(text_.size() + 1);
    while (at_ < rtf_.size()) {
      const char c = rtf_[at_++];
      if (c == '{') {
        stack_.push_back(group_);
        group_.Start = true;
        continue;
      }
      if (c == '}') {
        if (stack_.empty()) return false;
        if (group_.Kind == GroupKind::ColourTable && colourEntryOpen_) Put(';');  // a last entry without ';'
        group_ = stack_.back();
        stack_.pop_back();
        if (stack_.empty()) break;  // the end of the document
        continue;
      }
      const bool atGroupStart = group_.Start;
      group_.Start = false;
      if (c == '\\') {
        if (!ControlWord(atGroupStart)) return false;
      } else if (c != '\r' && c != '\n' && !Put(static_cast<unsigned char>(c))) {
        return false;
      }
    }
    return stack_.empty() && produced_ == text_.size();
  }

 private:
  enum class GroupKind { Text, Skipped, ColourTable };
  struct Group {
    GroupKind Kind = GroupKind::Text;
    int32_t ColourIndex = 0;  // \cf: an index into the colour table
    bool Start = false;       // nothing read in the group yet
  };

  // One character of the document, checked against the text. A line break
  // behind the whole text is the final paragraph mark.
  bool Put(unsigned char c) {
    if (group_.Kind == GroupKind::Skipped) return true;
    if (group_.Kind == GroupKind::ColourTable) {
      if (c != ';') return true;
      table_.push_back(colourEntryOpen_ ? colourEntry_ : AutomaticColour);
      colourEntry_ = 0;
      colourEntryOpen_ = false;
      return true;
    }
    if (produced_ == text_.size()) {
      if (c != '\r' || finalMarkSeen_) return false;
      finalMarkSeen_ = true;
      colours_.push_back(CurrentColour());
      return true;
    }
    if (static_cast<unsigned char>(text_[produced_]) != c) return false;
    // The control writes a tab before the colour switch of the run that
    // holds it, so the colour in force at a \tab may be its neighbour's.
    colours_.push_back(c == '\t' ? AutomaticColour : CurrentColour());
    ++produced_;
    return true;
  }

  uint32_t CurrentColour() const {
    const int32_t index = group_.ColourIndex;
    if (index < 0 || static_cast<size_t>(index) >= table_.size()) return AutomaticColour;
    return table_[static_cast<size_t>(index)];
  }

  // After a backslash: a control symbol or a control word with its optional
  // number and the blank that may end it.
  bool ControlWord(bool atGroupStart) {
    if (at_ >= rtf_.size()) return false;
    const char first = rtf_[at_];
    if (!IsLetter(first)) {
      ++at_;
      if (first == '\\' || first == '{' || first == '}') return Put(static_cast<unsigned char>(first));
      if (first == '\'') {
        if (at_ + 2 > rtf_.size()) return false;
        const int high = HexValue(rtf_[at_]);
        const int low = HexValue(rtf_[at_ + 1]);
        if (high < 0 || low < 0) return false;
        at_ += 2;
        return Put(static_cast<unsigned char>(high * 16 + low));
      }
      if (first == '*' && atGroupStart) {
        group_.Kind = GroupKind::Skipped;
        return true;
      }
      if (first == '\r' || first == '\n') return Put('\r');
      return false;  // a symbol that stands for a character the reader does not map
    }
    const size_t wordStart = at_;
    while (at_ < rtf_.size() && IsLetter(rtf_[at_])) ++at_;
    const std::string_view word = rtf_.substr(wordStart, at_ - wordStart);
    bool hasNumber = false;
    bool negative = false;
    int64_t number = 0;
    if (at_ < rtf_.size() && rtf_[at_] == '-') {
      negative = true;
      ++at_;
    }
    while (at_ < rtf_.size() && IsDigit(rtf_[at_])) {
      hasNumber = true;
      if (number < 100000000) number = number * 10 + (rtf_[at_] - '0');
      ++at_;
    }
    if (negative && !hasNumber) return false;
    if (negative) number = -number;
    if (at_ < rtf_.size() && rtf_[at_] == ' ') ++at_;
    return Apply(word, hasNumber, number, atGroupStart);
  }

  bool Apply(std::string_view word, bool hasNumber, int64_t number, bool atGroupStart) {
    if (group_.Kind == GroupKind::Skipped) return true;
    if (group_.Kind == GroupKind::ColourTable) {
      const uint32_t value = static_cast<uint32_t>(number < 0 ? 0 : (number > 255 ? 255 : number));
      if (word == "red") colourEntry_ = (colourEntry_ & 0xFFFF00) | value;
      else if (word == "green") colourEntry_ = (colourEntry_ & 0xFF00FF) | (value << 8);
      else if (word == "blue") colourEntry_ = (colourEntry_ & 0x00FFFF) | (value << 16);
      else return true;
      colourEntryOpen_ = true;
      return true;
    }
    if (atGroupStart && word == "colortbl") {
      group_.Kind = GroupKind::ColourTable;
      table_.clear();
      return true;
    }
    if (atGroupStart && IsSkippedDestination(word)) {
      group_.Kind = GroupKind::Skipped;
      return true;
    }
    if (word == "par") return Put('\r');
    if (word == "tab") return Put('\t');
    if (word == "cf") {
      group_.ColourIndex = hasNumber ? static_cast<int32_t>(number) : 0;
      return true;
    }
    if (word == "plain") {
      group_.ColourIndex = -1;  // automatic
      return true;
    }
    // Characters the reader does not map (\u, \line, \emdash, ...) and
    // destinations it does not know may hold text: refuse them.
    static constexpr std::array<std::string_view, 11> Refused = {
        "u", "line", "emdash", "endash", "bullet", "lquote", "rquote", "ldblquote", "rdblquote", "cell", "row"};
    for (std::string_view refused : Refused)
      if (word == refused) return false;
    return true;  // formatting the colours do not depend on
  }

  std::string_view rtf_;
  std::string_view text_;
  std::vector<uint32_t>& colours_;
  size_t at_ = 0;
  size_t produced_ = 0;
  bool finalMarkSeen_ = false;
  Group group_;
  std::vector<Group> stack_;
  std::vector<uint32_t> table_;
  uint32_t colourEntry_ = 0;
  bool colourEntryOpen_ = false;
};

}  // namespace

bool ReadColours(std::string_view rtf, std::string_view text, std::vector<uint32_t>& colours) {
  return ColourReader(rtf, text, colours).Read();
}

}  // namespace RtfText
