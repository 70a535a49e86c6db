/*
 * Pins down which tool exit codes count as a crash and the exact wording of the message built for
 * one.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "build/ToolExit.h"

namespace {

// The line is drawn at 0xC0000000: 0xBFFFFFFF, one below it, is still an ordinary exit code, and
// 0xFFFFFFFF at the top is a crash.
TEST(ToolExit, OnlyExceptionStatusesAreCrashes) {
  const struct {
    uint32_t code;
    bool crash;
  } cases[] = {
      {0, false},          {1, false},          {259, false},  // 259 also stands for "still running"
      {0xBFFFFFFF, false}, {0xC0000000, true},  {0xC0000005, true},
      {0xC00000FD, true},  {0xFFFFFFFF, true},
  };
  for (const auto& c : cases) EXPECT_EQ(ToolExit::IsCrash(c.code), c.crash) << std::hex << c.code;
}

TEST(ToolExit, TheCrashTextNamesTheToolAndTheCodeInFullHex) {
  EXPECT_EQ(ToolExit::CrashText("Lcc.exe", 0xC0000005), "'Lcc.exe' crashed with exception code 0xC0000005");
  EXPECT_EQ(ToolExit::CrashText("LccLib.exe", 0xC00000FD), "'LccLib.exe' crashed with exception code 0xC00000FD");
  EXPECT_EQ(ToolExit::CrashText("x", 0xFFFFFFFF), "'x' crashed with exception code 0xFFFFFFFF");
}

}  // namespace
