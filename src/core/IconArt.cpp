// The artwork of the eight embedded 16x16 icons, one character per pixel.
// Decoded into icons at start-up (Icons_win.cpp); see IconArt.h for the palette.
#include "core/IconArt.h"

namespace {
// The position in this table is the icon number that callers pass, so reordering the blocks
// changes which picture they get. Each row is a plain pointer, so the compiler does not check its
// length: the decoder reads characters 0 to 15, and a row cut short could send it past the end of
// the string. Letter case matters, as g and G are different colours. The 16 here is the number of
// rows and has to agree with IconArtSize.
const char* const Art[IconArtCount][16] = {
  {  // cascade
    "BBBBBBBBBB......",
    "BBBBBBBBBB......",
    "kwwwwwwwwk......",
    "kwwwwwwwwk......",
    "kwwBBBBBBBBBB...",
    "kwwBBBBBBBBBB...",
    "kwwkwwwwwwwwk...",
    "kkkkwwwwwwwwk...",
    "...kwwBBBBBBBBBB",
    "...kwwBBBBBBBBBB",
    "...kwwkwwwwwwwwk",
    "...kkkkwwwwwwwwk",
    "......kwwwwwwwwk",
    "......kwwwwwwwwk",
    "......kwwwwwwwwk",
    "......kkkkkkkkkk",
  },
  {  // tile vertically
    "................",
    "BBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBB",
    "kwwwwwwkkwwwwwwk",
    "kwwwwwwkkwwwwwwk",
    "kwwwwwwkkwwwwwwk",
    "kwwwwwwkkwwwwwwk",
    "kwwwwwwkkwwwwwwk",
    "kwwwwwwkkwwwwwwk",
    "kwwwwwwkkwwwwwwk",
    "kwwwwwwkkwwwwwwk",
    "kwwwwwwkkwwwwwwk",
    "kwwwwwwkkwwwwwwk",
    "kwwwwwwkkwwwwwwk",
    "kkkkkkkkkkkkkkkk",
    "................",
  },
  {  // tile horizontally
    "BBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBB",
    "kwwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwwk",
    "kkkkkkkkkkkkkkkk",
    "BBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBB",
    "kwwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwwk",
    "kkkkkkkkkkkkkkkk",
  },
  {  // check syntax
    "..kkkkkkkkk.....",
    "..kwwwwwwwkk....",
    "..kwwwwwwwwkk...",
    "..kwwwwwwwwwk...",
    "..kwgggggggwk...",
    "..kwwwwwwwwwk...",
    "..kwgggggggwr...",
    "..kwwwwwwwwrr...",
    "..kwggggggrrk...",
    "..kwwwwwwrrwk...",
    "..kwwrrwrrwwk...",
    "..kwwwrrrwwwk...",
    "..kwwwwrwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kkkkkkkkkkk...",
  },
  {  // compile
    "................",
    "BBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBB",
    "kwwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwwk",
    "kwggggggggggggwk",
    "kwwwwwwwwwwwwwwk",
    "kwggggggggwwwwwk",
    "kwwwwwwwwwwwwwwk",
    "kwggggggggggwwwk",
    "kwwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwwk",
    "kkkkkkkkkkkkkkkk",
    "................",
  },
  {  // document
    "..kkkkkkkkk.....",
    "..kwwwwwwwkk....",
    "..kwwwwwwwwkk...",
    "..kwwwwwwwwwk...",
    "..kwgggggggwk...",
    "..kwwwwwwwwwk...",
    "..kwgggggggwk...",
    "..kwwwwwwwwwk...",
    "..kwgggggggwk...",
    "..kwwwwwwwwwk...",
    "..kwgggggggwk...",
    "..kwwwwwwwwwk...",
    "..kwggggwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kkkkkkkkkkk...",
  },
  {  // modified document
    "................",
    "...k.k.k.k...on.",
    ".krrrrrrrrrkon..",
    ".kyyyyyyyyyon...",
    ".kyyyyyyyyon....",
    ".kyggggggonk....",
    ".kyyyyyyonyk....",
    ".kyggggongyk....",
    ".kyyyyonyyyk....",
    ".kygggkgggyk....",
    ".kyyykyyyyyk....",
    ".kygggggggyk....",
    ".kyyyyyyyyyk....",
    ".kygggggggyk....",
    ".kyyyyyyyyyk....",
    ".kkkkkkkkkkk....",
  },
  {  // refresh
    "..kkkkkkkkk.....",
    "..kwwwwwwwkk....",
    "..kwwwwwwwwkk...",
    "..kwwwwwwwwwk...",
    "..kwwwGGGwwwk...",
    "..kwwGwwwGwwk...",
    "..kwGwwwwGGGk...",
    "..kwwwwwwwGwk...",
    "..kwwGwwwwwwk...",
    "..kwGGGwwwwGk...",
    "..kwwwGwwwGwk...",
    "..kwwwwGGGwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kkkkkkkkkkk...",
  },
};
}  // namespace

// Hands out a pointer into the static table, so it stays valid for the whole run and must not be
// freed. Index it as row, then column: for icon 0, rows[2][0] is 'k' and rows[0][10] is '.'. An
// out-of-range number gives nullptr, which has to be tested before indexing.
const char* const* IconArtRows(int icon) {
  if (icon < 0 || icon >= IconArtCount) return nullptr;
  return Art[icon];
}

// The return value alone tells black from transparent. For 'k' rgb becomes 0, and for a
// transparent pixel rgb is left untouched, so a caller that started it at 0 sees the same number
// in both cases.
bool IconArtColour(char pixel, uint32_t& rgb) {
  switch (pixel) {
    case 'k': rgb = 0x000000; return true;  // black outline
    case 'w': rgb = 0xFFFFFF; return true;  // white paper
    case 'g': rgb = 0x808080; return true;  // grey text lines
    // Red is in the high byte: 0x10 red, 0x40 green, 0xC0 blue. A Win32 COLORREF has red in the
    // low byte, so these values cannot be used as one unconverted.
    case 'B': rgb = 0x1040C0; return true;  // blue title bar
    case 'r': rgb = 0xD01010; return true;  // red
    case 'G': rgb = 0x109010; return true;  // green arrows
    case 'y': rgb = 0xFFF0A0; return true;  // notepad yellow
    case 'o': rgb = 0xF0A030; return true;  // pencil wood
    case 'n': rgb = 0x804000; return true;  // pencil brown
    // Any character without a case of its own lands here too, so a mistyped letter shows up as a
    // hole in the icon, not as an error.
    default: return false;                  // '.': transparent
  }
}
