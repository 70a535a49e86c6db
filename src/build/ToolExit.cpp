/*
 * Sorts crash exit codes from ordinary ones and words a crash for display; CrashText formats any
 * code, so callers test IsCrash first.
 */
#include "build/ToolExit.h"

namespace ToolExit {

bool IsCrash(uint32_t exitCode) { return exitCode >= 0xC0000000u; }

std::string CrashText(std::string_view tool, uint32_t exitCode) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string code = "0x";
  // Highest four bits come first and zeros stay: 0xC0000005 gives C, six zeros, 5.
  for (int shift = 28; shift >= 0; shift -= 4) code += Digits[(exitCode >> shift) & 0xF];
  std::string text = "'";
  text += tool;
  text += "' crashed with exception code ";
  text += code;
  return text;
}

}  // namespace ToolExit
