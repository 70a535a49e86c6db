// The procedure scanner: finds the functions defined at file level and the
// "//-" section markers in a C text, in one forward pass with a few counters.
// It does not parse C; see ProcedureScan.cpp for the rules.
#pragma once

#include <cstdint>
#include <string>

// One line of the Procedure Browser: a function's name as written, or "> "
// followed by a marker's text, with the zero-based editor line it stands on.
struct ProcedureEntry {
  std::string Text;
  int32_t Line = 0;
};

constexpr int ProcedureCapacity = 300;

namespace ProcedureScan {

// Scans the zero-terminated text as the editor streams it out (every line
// break begins with a carriage return; a line feed is white space) and stores
// the entries in scan order into entries[0 .. capacity-1]. Returns how many
// were stored. Once capacity entries are stored, further finds are dropped:
// nothing past entries[capacity - 1] is ever written.
int ScanText(const char* text, ProcedureEntry* entries, int capacity);

}  // namespace ProcedureScan
