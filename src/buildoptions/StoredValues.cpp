/*
 * Decides which option values survive being written unquoted on a key line, and words the warning
 * for one that does not. FirstRefusal runs Check over the values in use and returns the first
 * fault with its field. WarningText turns that result into a sentence and needs the same
 * longestLine, since the limit it quotes is worked out again from it.
 */
#include "buildoptions/StoredValues.h"

#include "buildoptions/OptionBlock.h"

namespace StoredValues {

namespace {

std::string FieldName(const Refusal& refusal) {
  switch (refusal.Where) {
    case Field::DescFile:
      return "The Desc File Path";
    case Field::File:
      // Counts from one for the user: entry 0 reads "File 1", though its key in the block is
      // FILE0.
      return "File " + std::to_string(refusal.FileIndex + 1) + " of the Files to include into the Library";
    case Field::Define:
      return "The Predefined Symbol";
  }
  return {};
}

std::string Reason(Fault fault, size_t longestLine) {
  switch (fault) {
    case Fault::LineBreak:
      return "it holds a line break";
    case Fault::CommentEnd:
      return "it holds \"*/\", which would end the comment that carries the options";
    case Fault::OuterBlank:
      return "it begins or ends with a blank, which would be lost";
    case Fault::TooLong:
      return "it is longer than " + std::to_string(LongestValue(longestLine)) + " characters";
    case Fault::None:
      break;
  }
  return {};
}

}  // namespace

size_t LongestValue(size_t longestLine) {
  // The sizes are unsigned, so a line shorter than the key column must give 0 instead of wrapping
  // to a huge limit. With 255 the limit is 240.
  return longestLine > OptionBlock::KeyLineValueColumn ? longestLine - OptionBlock::KeyLineValueColumn : 0;
}

Fault Check(std::string_view value, size_t longestLine) {
  if (value.find_first_of("\r\n") != std::string_view::npos) return Fault::LineBreak;
  if (value.find("*/") != std::string_view::npos) return Fault::CommentEnd;
  // Spaces alone count, matching the reader's trimming; a tab at either end comes back and passes.
  // The empty test must precede front and back.
  if (!value.empty() && (value.front() == ' ' || value.back() == ' ')) return Fault::OuterBlank;
  if (value.size() > LongestValue(longestLine)) return Fault::TooLong;
  return Fault::None;
}

std::optional<Refusal> FirstRefusal(const BuildOptions& options, size_t longestLine) {
  if (const Fault fault = Check(options.DescFile, longestLine); fault != Fault::None)
    return Refusal{Field::DescFile, 0, fault};
  for (int32_t i = 0; i < UsedFileCount(options); ++i)
    if (const Fault fault = Check(options.Files[i], longestLine); fault != Fault::None)
      return Refusal{Field::File, i, fault};
  if (const Fault fault = Check(options.Define, longestLine); fault != Fault::None)
    return Refusal{Field::Define, 0, fault};
  return std::nullopt;
}

std::string WarningText(const Refusal& refusal, size_t longestLine) {
  return FieldName(refusal) + " can't be stored in the source file: " + Reason(refusal.Why, longestLine) +
         ".\rPlease change it, or untick \"Store Options in Source File\".";
}

}  // namespace StoredValues
