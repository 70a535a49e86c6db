// Decoding of the embedded 16x16 icons (artwork in IconArt.cpp) into icons.
#pragma once

#include <windows.h>

namespace Icons {
// Decodes icon `index` (0-7); nullptr when it cannot be created.
HICON Decode(int index);
// Decodes `index` into Program.Icons unless it is there already, and returns it.
HICON Get(int index);
}  // namespace Icons
