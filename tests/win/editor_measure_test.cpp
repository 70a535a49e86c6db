// A measurement, not a check: how long the caret-line colouring takes near
// the top and deep inside a 100 KB C source under this platform's rich edit
// control. Disabled by default; run it with
//   --gtest_also_run_disabled_tests --gtest_filter='*CaretLineColouringCost*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "csyntax/CaretLineColouring.h"
#include "editor_test_support.h"

namespace {

using namespace EditorTest;

class EditorMeasure : public EditorFixture {};

// Median and worst of `calls` calls of ColourCaretLine with the caret on `line`.
void MeasureAtLine(HWND editor, int line, int calls) {
  const LONG start = static_cast<LONG>(SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
  SetSelection(editor, start + 4, start + 4);
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> times;
  for (int i = 0; i < calls; ++i) {
    LARGE_INTEGER before, after;
    QueryPerformanceCounter(&before);
    ColourCaretLine();
    QueryPerformanceCounter(&after);
    times.push_back(1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) /
                    static_cast<double>(frequency.QuadPart));
    DocumentsTest::PumpMessages();  // the repaint each keystroke would cause
  }
  std::sort(times.begin(), times.end());
  std::printf("ColourCaretLine at line %d: median %.3f ms, worst %.3f ms (%d calls)\n", line,
              times[times.size() / 2], times.back(), calls);
}

TEST_F(EditorMeasure, DISABLED_CaretLineColouringCost) {
  std::string source;
  for (int i = 0; source.size() < 100 * 1024; ++i)
    source += "  int v" + std::to_string(i) + " = f(a); /* c */\r\n";
  Open("measure.c", source);
  ASSERT_GE(SendMessageA(editor, EM_GETLINECOUNT, 0, 0), 3001);
  MeasureAtLine(editor, 10, 200);
  MeasureAtLine(editor, 3000, 200);
}

}  // namespace
