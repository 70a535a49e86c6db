// Random editor text through the OptionBlock reader: no crash, no index past
// the 30 files, nothing but closed blocks removed, and whatever options were
// read survive being written behind the remaining text and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "buildoptions/OptionBlock.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The file's CR LF line ends as the editor holds them: one CR.
std::string ToEditorText(std::string_view fileBytes) {
  std::string text;
  for (size_t i = 0; i < fileBytes.size(); ++i) {
    text += fileBytes[i];
    if (fileBytes[i] == '\r' && i + 1 < fileBytes.size() && fileBytes[i + 1] == '\n') ++i;
  }
  return text;
}

// Start of the first line that begins with the start marker, or npos.
size_t FirstMarkerLine(std::string_view text) {
  for (size_t start = 0;;) {
    const size_t end = text.find('\r', start);
    if (OptionBlock::BeginsWithStartMarker(text.substr(start, end == std::string_view::npos ? end : end - start)))
      return start;
    if (end == std::string_view::npos) return std::string_view::npos;
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  BuildOptions options;
  int32_t storeOptions = 0;
  const std::string shown = OptionBlock::ExtractFromEditorText(text, options, storeOptions);

  Check(options.FileCount >= 0 && options.FileCount <= MaxOptionFiles);
  Check(shown.size() <= text.size());
  if (storeOptions == 0) Check(shown == text);
  // The lines before the first block are never touched: removal starts at
  // the line break in front of its marker, or at 0 on the first line.
  const size_t marker = FirstMarkerLine(text);
  const size_t untouched = marker == std::string_view::npos ? text.size() : (marker == 0 ? 0 : marker - 1);
  Check(shown.size() >= untouched && std::string_view(shown).substr(0, untouched) == text.substr(0, untouched));

  if (FirstMarkerLine(shown) != std::string_view::npos) return 0;  // an unclosed block would swallow a new one
  const std::string saved = shown + ToEditorText(OptionBlock::Format(options));
  BuildOptions readBack;
  int32_t storedAgain = 0;
  Check(OptionBlock::ExtractFromEditorText(saved, readBack, storedAgain) == shown);
  Check(storedAgain == 1);
  Check(readBack.DescFile == options.DescFile && readBack.Define == options.Define &&
        readBack.Compress == options.Compress && readBack.FileCount == options.FileCount);
  for (int32_t i = 0; i < options.FileCount; ++i) Check(readBack.Files[i] == options.Files[i]);
  return 0;
}
