// The text a rich edit control holds for a file, worked out without the
// control: a plain-text stream-in turns every line end (CR LF, a lone CR, a
// lone LF) into one CR, and EM_STREAMOUT gives CR LF between lines again.
#pragma once

#include <string>
#include <string_view>

namespace ControlText {

// The control's text after a plain-text stream-in of `bytes`, into `text`.
// False when the control would make of the bytes something else than their
// line ends say, which only a real plain stream-in reproduces: a NUL (kept by
// the control, dropped by every other way in), CR CR LF (which the control
// turns into one blank) and a UTF-8 byte order mark at the start (which makes
// the control read the whole file as UTF-8).
bool FromFile(std::string_view bytes, std::string& text);

// The control's text from what EM_STREAMOUT with SF_TEXT gave.
std::string FromStreamedText(std::string_view streamed);

}  // namespace ControlText
