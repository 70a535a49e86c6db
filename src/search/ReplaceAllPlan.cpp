#include "search/ReplaceAllPlan.h"

#include <algorithm>
#include <cmath>

#include "core/LineLimits.h"
#include "csyntax/Keywords.h"
#include "csyntax/LineColouring.h"
#include "search/StringFilter.h"
#include "search/WholeWord.h"

namespace ReplaceAllPlan {
namespace {

bool IsAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The text while the replacements go through it: the part already final
// (Out, with its colours) followed by the rest of the original (Rest from
// RestAt on, whose colours the caret-line colouring may still change).
// Positions are those of the text at this point of the search; replacements
// only ever happen behind Out, so a position once in Out keeps its meaning.
class Work {
 public:
  Work(std::string_view text, std::vector<uint32_t> colours) : rest_(text), restColours_(std::move(colours)) {
    out_.reserve(text.size());
    outColours_.reserve(text.size() + 1);
  }

  int32_t Length() const { return static_cast<int32_t>(out_.size() + rest_.size() - restAt_); }
  size_t RestIndex(int32_t position) const { return restAt_ + static_cast<size_t>(position) - out_.size(); }

  unsigned char At(int32_t position) const {
    const auto p = static_cast<size_t>(position);
    return static_cast<unsigned char>(p < out_.size() ? out_[p] : rest_[RestIndex(position)]);
  }
  // The final paragraph mark's colour at Length().
  uint32_t ColourAt(int32_t position) const {
    const auto p = static_cast<size_t>(position);
    return p < outColours_.size() ? outColours_[p] : restColours_[RestIndex(position)];
  }
  void SetColour(int32_t position, uint32_t colour) {
    const auto p = static_cast<size_t>(position);
    if (p < outColours_.size())
      outColours_[p] = colour;
    else
      restColours_[RestIndex(position)] = colour;
  }

  // Replaces `length` characters at `position` (not inside Out) by
  // `with`, which takes the colour of the first character it replaces, as
  // inserted text takes the style of the selection's start.
  void Replace(int32_t position, int32_t length, std::string_view with) {
    const size_t from = RestIndex(position);
    const uint32_t colour = restColours_[from];
    out_.append(rest_.substr(restAt_, from - restAt_));
    outColours_.insert(outColours_.end(), restColours_.begin() + static_cast<std::ptrdiff_t>(restAt_),
                       restColours_.begin() + static_cast<std::ptrdiff_t>(from));
    out_.append(with);
    outColours_.insert(outColours_.end(), with.size(), colour);
    restAt_ = from + static_cast<size_t>(length);
  }

  // The first character of the line that holds `position`.
  int32_t LineStart(int32_t position) const {
    while (position > 0 && At(position - 1) != '\r') --position;
    return position;
  }

  void Finish(std::string& text, std::vector<uint32_t>& colours) {
    text = std::move(out_);
    text.append(rest_.substr(restAt_));
    colours = std::move(outColours_);
    colours.insert(colours.end(), restColours_.begin() + static_cast<std::ptrdiff_t>(restAt_), restColours_.end());
  }

 private:
  std::string out_;
  std::vector<uint32_t> outColours_;
  std::string_view rest_;
  std::vector<uint32_t> restColours_;  // one more than rest_ has characters: the final paragraph mark
  size_t restAt_ = 0;
};

enum class Found { Match, None, Unsure };

// The control's search: the first position from `from` on where the search
// text stands and ends by `limit`; with whole words, one whose neighbours
// are no letters or digits (beyond the text there are none). `haystack` is
// the original text and `needle` the search text, both case-folded for a
// case-blind search.
Found FindNext(const Work& work, std::string_view haystack, std::string_view needle, bool wholeWords, int32_t from,
               int32_t limit, int32_t& match) {
  const auto length = static_cast<int32_t>(needle.size());
  for (int32_t at = from; at + length <= limit;) {
    const size_t index = haystack.find(needle, work.RestIndex(at));
    if (index == std::string_view::npos) return Found::None;
    const int32_t position = at + static_cast<int32_t>(index - work.RestIndex(at));
    if (position + length > limit) return Found::None;
    if (!wholeWords) {
      match = position;
      return Found::Match;
    }
    const unsigned char before = position > 0 ? work.At(position - 1) : ' ';
    const unsigned char after = position + length < work.Length() ? work.At(position + length) : ' ';
    // What counts as a letter above 127 depends on the code page.
    if (before > 127 || after > 127) return Found::Unsure;
    if (!IsAsciiAlnum(before) && !IsAsciiAlnum(after)) {
      match = position;
      return Found::Match;
    }
    at = position + 1;
  }
  return Found::None;
}

bool IsWholeWordMatch(const Work& work, int32_t start, int32_t length) {
  const int before = start > 0 ? work.At(start - 1) : WholeWord::NoCharacter;
  const int after = start + length < work.Length() ? work.At(start + length) : WholeWord::NoCharacter;
  return WholeWord::IsWholeWord(before, work.At(start), work.At(start + length - 1), after);
}

bool IsInString(const Work& work, int32_t start) {
  std::string before;
  for (int32_t p = work.LineStart(start); p < start; ++p) before += static_cast<char>(work.At(p));
  return StringFilter::IsInsideString(before);
}

// The caret-line colouring of the line that holds `caret`: the line as one
// read gives it (its line break, or behind the last line the final paragraph
// mark, at most LineReadLimit characters), coloured by the line rules.
void ColourCaretLine(Work& work, int32_t caret) {
  static thread_local char chars[LineReadLimit];
  static thread_local uint32_t colours[LineReadLimit];
  const int32_t start = work.LineStart(caret);
  int32_t count = 0;
  bool lineBreak = false;
  while (count < LineReadLimit && start + count < work.Length()) {
    const char c = static_cast<char>(work.At(start + count));
    chars[count++] = c;
    if (c == '\r') {
      lineBreak = true;
      break;
    }
  }
  if (!lineBreak && count < LineReadLimit) chars[count++] = '\r';  // the final paragraph mark
  LineColouring::CaretLineColours(chars, count, colours);
  for (int32_t i = 0; i < count; ++i) work.SetColour(start + i, colours[i]);
}

bool HasAny(std::string_view text, std::string_view bytes) { return text.find_first_of(bytes) != text.npos; }

}  // namespace

Plan Make(const Settings& settings, std::string_view text, std::vector<uint32_t> colours, SearchRange::Span range,
          SearchRange::Span selection) {
  Plan plan;
  const std::string_view pattern = settings.SearchFor;
  if (pattern.empty() || colours.size() != text.size() + 1 || HasAny(pattern, std::string_view("\r\n\t\0", 4)) ||
      HasAny(settings.ReplaceWith, std::string_view("\r\n\0", 3)))
    return plan;
  if (!settings.CaseSensitive &&
      std::any_of(pattern.begin(), pattern.end(), [](char c) { return static_cast<unsigned char>(c) > 127; }))
    return plan;

  // A case-blind search looks for the folded search text in a folded copy.
  std::string foldedText, foldedPattern;
  if (!settings.CaseSensitive) {
    foldedText.resize(text.size());
    std::transform(text.begin(), text.end(), foldedText.begin(), FoldCase);
    foldedPattern.resize(pattern.size());
    std::transform(pattern.begin(), pattern.end(), foldedPattern.begin(), FoldCase);
  }
  const std::string_view haystack = settings.CaseSensitive ? text : std::string_view(foldedText);
  const std::string_view needle = settings.CaseSensitive ? pattern : std::string_view(foldedPattern);
  Work work(text, std::move(colours));
  const auto length = static_cast<int32_t>(pattern.size());
  const auto replaceLength = static_cast<int32_t>(settings.ReplaceWith.size());
  const bool commentFilter = settings.SkipComments && settings.IsCSource;
  SearchRange::Span current = selection;  // the control's selection as the search leaves it

  while (range.Start < range.End) {
    int32_t match = 0;
    const Found found =
        FindNext(work, haystack, needle, settings.WholeWords, range.Start, std::min(range.End, work.Length()), match);
    if (found == Found::Unsure) return Plan{};
    if (found == Found::None) break;
    if (settings.WholeWords && !IsWholeWordMatch(work, match, length)) {
      SearchRange::AfterPartOfWord(range, match);
      continue;
    }
    // The comment filter selects the match to read its colour.
    if (commentFilter) {
      current = {match, match + length};
      if (plan.FirstShown < 0) plan.FirstShown = match;
    }
    const bool rejected = (commentFilter && work.ColourAt(match) == CommentColour) ||
                          (settings.SkipStrings && IsInString(work, match));
    if (rejected) {
      SearchRange::AfterRejection(range, match, length);
      continue;
    }
    if (plan.FirstShown < 0) plan.FirstShown = match;
    work.Replace(match, length, settings.ReplaceWith);
    ++plan.Replacements;
    const int32_t caret = match + replaceLength;
    if (settings.IsCSource) ColourCaretLine(work, caret);
    current = {caret, caret};
    SearchRange::AfterReplacement(range, selection, match, length, replaceLength);
  }

  if (plan.Replacements == 0) {
    plan.Result = Outcome::NothingReplaced;
    return plan;
  }
  work.Finish(plan.Text, plan.Colours);
  plan.Result = Outcome::Planned;
  plan.Selection = current;
  plan.MovedSelection = selection;
  return plan;
}

bool AtOnceIsCheaper(int64_t length, int32_t replacements) {
  const double size = static_cast<double>(std::max<int64_t>(length, 1)) / (100.0 * 1024.0);
  const double oneByOne = 0.0027 * replacements * std::pow(size, 1.4);
  const double atOnce = 0.02 + 0.27 * size;
  return atOnce < oneByOne;
}

}  // namespace ReplaceAllPlan
