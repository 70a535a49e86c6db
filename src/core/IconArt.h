// Pixel art of the program's eight small icons (16 x 16), kept as text so the
// artwork can be read and edited in the source. Rows are strings of 16 palette
// characters; IconArtColour maps a character to 0xRRGGBB or reports it
// transparent.
#pragma once

#include <cstdint>

constexpr int IconArtCount = 8;
constexpr int IconArtSize = 16;

// The 16 rows of icon `icon` (0-7), or nullptr for another number.
const char* const* IconArtRows(int icon);
bool IconArtColour(char pixel, uint32_t& rgb);
