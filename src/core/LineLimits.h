// How much of one editor line the program handles at a time. Portable, so the
// colouring rules and the load pass share it with the Win32 code.
#pragma once

#include <cstdint>

// The most characters of one line that are read (into LineBuffer) and
// coloured; the rest of a longer line is neither coloured nor tab-expanded.
constexpr int32_t LineReadLimit = 2000;

// Size of the shared line buffer: a line read whole with room to spare.
constexpr int LineBufferSize = 3000;
