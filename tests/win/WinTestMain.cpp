// Entry point of the in-process Win32 tests: prepares the process the way
// Zelvora's own start-up does (COM, common controls, RichEdit, the toolkit's
// window class), starts the program and the shared harness (WinTestHarness.h)
// and runs every test linked into the executable.
#include <windows.h>
// after windows.h, which they build on
#include <commctrl.h>
#include <gtest/gtest.h>
#include <ole2.h>

#include <cstdio>

#include "WinTestHarness.h"
#include "ui/Toolkit.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  OleInitialize(nullptr);
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_WIN95_CLASSES;
  InitCommonControlsEx(&controls);
  LoadLibraryA("RICHED20.DLL");
  Ui::Initialise(GetModuleHandleA(nullptr));
  if (!WinTest::Install()) {
    std::fprintf(stderr, "Zelvora's start-up failed: no test can run.\n");
    WinTest::Uninstall();
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  WinTest::Uninstall();
  OleUninitialize();
  return result;
}
