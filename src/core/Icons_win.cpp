/*
 * Turns the text artwork into icon handles. Decode builds a fresh icon on each call, while Get
 * keeps one per index in Program.Icons and returns that shared handle, so a caller that destroyed
 * it would leave a dead handle in the cache.
 */
#include "core/Icons.h"

#include <cstdint>

#include "core/IconArt.h"
#include "core/Program.h"

namespace Icons {

HICON Decode(int index) {
  const char* const* rows = IconArtRows(index);
  if (!rows) return nullptr;

  // 32-bit top-down colour bitmap with alpha, plus a monochrome mask that
  // marks the transparent pixels for displays that ignore alpha.
  BITMAPV5HEADER header = {};
  header.bV5Size = sizeof header;
  header.bV5Width = IconArtSize;
  // A negative height puts row 0 at the top, matching the artwork's order; a positive one would
  // flip the icon.
  header.bV5Height = -IconArtSize;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;

  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!colour || !bits) return nullptr;

  // Mask rows are WORD-aligned: 16 pixels = 2 bytes per row.
  uint8_t mask[IconArtSize * 2] = {};
  auto* pixels = static_cast<uint32_t*>(bits);
  for (int y = 0; y < IconArtSize; ++y) {
    for (int x = 0; x < IconArtSize; ++x) {
      uint32_t rgb = 0;
      if (IconArtColour(rows[y][x], rgb)) {
        pixels[y * IconArtSize + x] = 0xFF000000u | rgb;
      } else {
        pixels[y * IconArtSize + x] = 0;
        // The leftmost pixel is the highest bit: x = 10 falls in the row's second byte as 0x80 >>
        // 2 = 0x20.
        mask[y * 2 + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  HBITMAP maskBitmap = CreateBitmap(IconArtSize, IconArtSize, 1, 1, mask);

  ICONINFO info = {};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = maskBitmap;
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so they are released here whether or not it succeeded.
  DeleteObject(colour);
  DeleteObject(maskBitmap);
  return icon;
}

HICON Get(int index) {
  if (index < 0 || index >= IconArtCount) return nullptr;
  // A failed decode leaves the slot null, so the next call tries again.
  if (!Program.Icons[index]) Program.Icons[index] = Decode(index);
  return Program.Icons[index];
}

}  // namespace Icons
