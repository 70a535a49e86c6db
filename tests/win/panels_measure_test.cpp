// A measurement, not a check: how long the Compiler Output list takes to show
// 300 messages in the docked panel, item by item with a repaint each (as it
// was filled before) against FillOutputList. Disabled by default; run it with
//   --gtest_also_run_disabled_tests --gtest_filter='*PanelsMeasure*'
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "build/CompilerMessages.h"
#include "editor_test_support.h"
#include "panels/Panels.h"
#include "ui/Toolkit.h"

namespace {

class PanelsMeasure : public EditorTest::EditorFixture {};

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

TEST_F(PanelsMeasure, DISABLED_OutputListFillOf300Messages) {
  SourceDocument* document = Open("measure.c", "int value0;\r\n");
  ASSERT_NE(document, nullptr);
  constexpr int Count = 300;
  for (int i = 0; i < Count; ++i)
    document->Messages[i] = {"Error measure.c: " + std::to_string(i + 1) + " undeclared identifier 'value" +
                                 std::to_string(i) + "'",
                             i};
  document->MessageCount = Count;
  for (int round = 0; round < 3; ++round) {
    LARGE_INTEGER start, middle, end;
    Ui::ClearGadgetItems(OutputList);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < Count; ++i) Ui::AddGadgetItem(OutputList, document->Messages[i].Text);
    UpdateWindow(Ui::GadgetHandle(OutputList));
    QueryPerformanceCounter(&middle);
    FillOutputList();
    UpdateWindow(Ui::GadgetHandle(OutputList));
    QueryPerformanceCounter(&end);
    ASSERT_EQ(Ui::CountGadgetItems(OutputList), Count);
    std::printf("300 messages: one at a time %.1f ms, FillOutputList %.1f ms\n", Milliseconds(start, middle),
                Milliseconds(middle, end));
  }
  document->MessageCount = 0;
  FillOutputList();
}

}  // namespace
