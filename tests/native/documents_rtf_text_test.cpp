// Coloured text written as RTF for the control, and colours read back from the
// RTF the control writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csyntax/Keywords.h"
#include "documents/RtfText.h"

namespace {

// Write takes a colour for each character as an index into this array, not as an RGB value.
constexpr uint32_t Palette[] = {PlainTextColour, KeywordColour, CommentColour};
// The colour table opens with an empty entry, which RTF numbers 0, so palette index i is written
// as \cf(i+1): plain text 0 becomes \cf1, keywords \cf2 and comments \cf3.
constexpr const char* Header =
    "{\\rtf1\\ansi\\ansicpg1252{\\colortbl;\\red0\\green0\\blue0;\\red192\\green0\\blue0;"
    "\\red128\\green128\\blue128;}\n";
constexpr uint32_t Auto = RtfText::AutomaticColour;

TEST(DocumentsRtfText, WritesTheColourTableSwitchesAndLineBreaks) {
  // One colour for each of the 11 characters plus a twelfth for the closing \par; the \r is the
  // seventh character and takes a colour too.
  const std::vector<uint8_t> colours = {1, 1, 1, 0, 0, 0, 0, 2, 2, 2, 2, 2};
  EXPECT_EQ(RtfText::Write("int a;\r// x", colours, Palette, 1252),
            std::string(Header) + "\\cf2 int\\cf1  a;\\par\n\\cf3 // x\\par}");
}

TEST(DocumentsRtfText, EscapesWhatRtfWouldReadOtherwise) {
  const struct {
    std::string Text;
    std::string Written;
  } cases[] = {
      {"\\", "\\\\"},   {"{", "\\{"},       {"}", "\\}"},       {"\t", "\\tab "},   {"\x01", "\\'01"},
      {"\x1f", "\\'1f"}, {"\x7f", "\x7f"},   {"\x80", "\\'80"},  {"\xe9", "\\'e9"},  {"\xff", "\\'ff"},
      {"a", "a"},       {"\r", "\\par\n"},  {"1", "1"},
  };
  for (const auto& c : cases) {
    // Two colours for one character: the second belongs to the paragraph mark at the end.
    EXPECT_EQ(RtfText::Write(c.Text, {0, 0}, Palette, 1252), std::string(Header) + "\\cf1 " + c.Written + "\\par}")
        << c.Text;
  }
}

TEST(DocumentsRtfText, ColoursReadBackAreTheColoursWritten) {
  std::string text;
  for (int c = 1; c < 256; ++c)
    if (c != '\n') text += static_cast<char>(c);
  text += "\rint x; // end\r";
  std::vector<uint8_t> colours(text.size() + 1);
  // Colours change every three characters: indices 0 to 2 get 0, 3 to 5 get 1, 6 to 8 get 2, then
  // 0 again.
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<uint8_t>((i / 3) % 3);
  std::vector<uint32_t> read;
  ASSERT_TRUE(RtfText::ReadColours(RtfText::Write(text, colours, Palette, 1252), text, read));
  ASSERT_EQ(read.size(), colours.size());
  // A tab reads back as automatic whatever colour it was written with.
  for (size_t i = 0; i < colours.size(); ++i)
    EXPECT_EQ(read[i], i < text.size() && text[i] == '\t' ? Auto : Palette[colours[i]]) << i;
}

// The table here has keywords before plain text, so \cf numbers must be looked up in the
// document's own table. Only the first blank after a control word is dropped: "\cf2  <s>" still
// yields " <s>".
TEST(DocumentsRtfText, ReadsTheFormTheControlWrites) {
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deflang1033\\deflangfe1033{\\fonttbl{\\f0 Courier;}}\r\n"
      "{\\colortbl;\\red192\\green0\\blue0;\\red0\\green0\\blue0;\\red128\\green128\\blue128;}\r\n"
      "{\\*\\generator Wine Riched20 2.0;}\r\n"
      "\\pard\\sl-240\\slmult1 \\cf1\\lang1033\\fs19\\f0 #include\\cf2  <s>\\par\r\n"
      "\\cf3 // \\{b\\}\\par\r\n\\cf2\\tab x\\'e9\\plain y}";
  const std::string text = "#include <s>\r// {b}\r\tx\xe9y";
  std::vector<uint32_t> read;
  ASSERT_TRUE(RtfText::ReadColours(rtf, text, read));
  // The runs add up to the text's 24 characters; with no \par at the end there is no entry for a
  // final mark.
  std::vector<uint32_t> expected(8, KeywordColour);
  expected.insert(expected.end(), 5, PlainTextColour);  // " <s>" and the line break
  expected.insert(expected.end(), 7, CommentColour);
  expected.push_back(Auto);  // the tab
  expected.insert(expected.end(), 2, PlainTextColour);
  expected.push_back(Auto);
  EXPECT_EQ(read, expected);
}

TEST(DocumentsRtfText, RefusesADocumentThatDoesNotSpellTheText) {
  const struct {
    std::string Rtf;
    std::string Text;
  } cases[] = {
      {"{\\rtf1 abc}", "abd"},
      {"{\\rtf1 ab}", "abc"},
      {"{\\rtf1 abc\\par\\par}", "abc"},  // more than one mark behind the text
      {"{\\rtf1 a\\u233?}", "a?"},
      {"{\\rtf1 a\\line b}", "a\x0b" "b"},
      {"{\\rtf1 a\\~b}", "a\xa0" "b"},
      {"{\\rtf1 abc", "abc"},
      {"{\\rtf1 {\\unknowndest text}abc}", "abc"},
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> read;
    EXPECT_FALSE(RtfText::ReadColours(c.Rtf, c.Text, read)) << c.Rtf;
  }
  // Text before the first \cf and text under \cf0 are both automatic.
  std::vector<uint32_t> read;
  ASSERT_TRUE(RtfText::ReadColours("{\\rtf1{\\colortbl;\\red0\\green0\\blue0;}a\\cf1 b\\cf0 c}", "abc", read));
  EXPECT_EQ(read, (std::vector<uint32_t>{Auto, PlainTextColour, Auto}));
}

}  // namespace
