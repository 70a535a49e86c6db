// Coloured text in the RTF form a rich edit control streams in and out.
//
// Write makes the smallest document that gives the control a text with a
// colour per character: a colour table and \cf switches, no font (the control
// keeps the font it was given, as for plain text). ReadColours takes the
// colours back out of a document the control wrote (EM_STREAMOUT, SF_RTF),
// checking every character against the text the control holds, so that a
// document it cannot follow is refused rather than misread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace RtfText {

// `colours` holds an index into `palette` for every character of `text` and
// one more for the final paragraph mark behind it. The text has one CR per
// line break and no NUL (which RTF cannot carry); bytes above 127 are written
// as characters of `codePage`.
std::string Write(std::string_view text, const std::vector<uint8_t>& colours, std::span<const uint32_t> palette,
                  uint32_t codePage);

// The colour of a character without a colour of its own.
constexpr uint32_t AutomaticColour = 0xFFFFFFFF;

// Fills `colours` with the COLORREF (or AutomaticColour) of every character of
// `text` (one CR per line break), and of the final paragraph mark too when the
// document shows it. A tab's colour cannot be told from what the control
// writes: it comes back as AutomaticColour. False when the document does not spell exactly `text`,
// or uses what the reader does not know; then `colours` is not to be used.
bool ReadColours(std::string_view rtf, std::string_view text, std::vector<uint32_t>& colours);

}  // namespace RtfText
