// ToolExit: what a build tool's exit code tells beyond "it has ended".
//
// The tools report their findings in the files they write, never through
// their exit codes, with one exception: a process that ends with an
// exception status (0xC0000000 and above: an access violation, a stack
// overflow, an illegal instruction, ...) was stopped by the system in the
// middle of its work. No tool ends with such a code on purpose, and what it
// left behind cannot be trusted: a check that crashed must not read as a
// clean one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ToolExit {

bool IsCrash(uint32_t exitCode);

// "'<tool>' crashed with exception code 0x<8 upper-case hex digits>".
std::string CrashText(std::string_view tool, uint32_t exitCode);

}  // namespace ToolExit
