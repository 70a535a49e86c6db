// Feeds arbitrary file bytes through the in-memory load pass and its RTF.
// The first input byte picks option extraction and whether the text counts as
// a C source. Checks: every character (and the final paragraph mark) has one
// of the three colours; the edits, applied to the text the pass was given,
// give the text it returns; the RTF written for the result reads back as that
// text with those colours; and reading the input itself as the control's RTF
// neither fails hard nor reports colours for a text it does not spell.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "csyntax/Keywords.h"
#include "documents/ControlText.h"
#include "documents/LoadPass.h"
#include "documents/RtfText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Keywords::FillKeywordTable();
  Keywords::FillIdentifierChars();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t control = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  std::vector<uint32_t> read;
  if (RtfText::ReadColours(bytes, "int", read) && read.size() != 3 && read.size() != 4) std::abort();

  std::string text;
  if (!ControlText::FromFile(bytes, text)) return 0;
  if (text.find('\n') != std::string::npos || text.find('\0') != std::string::npos) std::abort();

  BuildOptions options;
  int32_t store = 0;
  LoadPass::OptionTarget target;
  if (control & 1) target = {&options, &store};
  const LoadPass::Result result = LoadPass::Run(text, (control & 2) == 0, target);

  if (result.Colours.size() != result.Text.size() + 1) std::abort();
  for (uint8_t colour : result.Colours)
    if (colour > LoadPass::CommentText) std::abort();
  std::string edited;
  size_t from = 0;
  for (const LoadPass::TextEdit& edit : result.Edits) {
    if (edit.Start < static_cast<int32_t>(from) || edit.End < edit.Start || edit.End > static_cast<int32_t>(text.size()))
      std::abort();
    if (edit.Blanks == 2 && (edit.End != edit.Start + 1 || text[static_cast<size_t>(edit.Start)] != '\t'))
      std::abort();
    edited.append(text, from, static_cast<size_t>(edit.Start) - from);
    edited.append(static_cast<size_t>(edit.Blanks), ' ');
    from = static_cast<size_t>(edit.End);
  }
  edited.append(text, from);
  if (edited != result.Text) std::abort();

  const std::string rtf = RtfText::Write(result.Text, result.Colours, LoadPass::ColourValues, 1252);
  if (!RtfText::ReadColours(rtf, result.Text, read) || read.size() != result.Colours.size()) std::abort();
  for (size_t i = 0; i < read.size(); ++i) {
    const bool tab = i < result.Text.size() && result.Text[i] == '\t';
    if (read[i] != (tab ? RtfText::AutomaticColour : LoadPass::ColourValues[result.Colours[i]])) std::abort();
  }
  return 0;
}
