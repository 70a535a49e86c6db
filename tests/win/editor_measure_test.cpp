// A measurement, not a check: how long the caret-line colouring takes per
// keystroke under this platform's rich edit control, with the caret near the
// top and deep inside a 100 KB and a 1 MB C source, both for the call alone
// and with the repaint it causes. Disabled by default; run it with
//   --gtest_also_run_disabled_tests --gtest_filter='*CaretLineColouringCost*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "csyntax/CaretLineColouring.h"
#include "documents/EditorControl.h"
#include "editor_test_support.h"

namespace {

using namespace EditorTest;

class EditorMeasure : public EditorFixture {};

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  char text[64];
  std::snprintf(text, sizeof text, "median %.2f ms, worst %.2f ms", times[times.size() / 2], times.back());
  return text;
}

// What happens before each colouring: nothing, or a character typed at
// `column` and taken away again on the next keystroke.
struct Keystroke {
  const char* Name;
  int Column = -1;  // -1: no typing
  const char* Typed = "";
};

// `calls` keystrokes on `line`, shown in the middle of the window as while
// typing there: the time of ColourCaretLine and of the repaint it causes.
void MeasureAtLine(HWND editor, int line, int calls, const Keystroke& keystroke) {
  EditorControl::JumpToLine(editor, line, 5);
  const LONG start = static_cast<LONG>(SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
  const LONG caret = start + (keystroke.Column >= 0 ? keystroke.Column : 4);
  SetSelection(editor, caret, caret);
  DocumentsTest::PumpMessages();
  std::vector<double> alone, painted;
  for (int i = 0; i < calls; ++i) {
    if (keystroke.Column >= 0) {
      if (i % 2 == 0) {
        SendMessageA(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(keystroke.Typed));
      } else {
        SetSelection(editor, caret, caret + 1);
        SendMessageA(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(""));
      }
    }
    LARGE_INTEGER before, coloured, after;
    QueryPerformanceCounter(&before);
    ColourCaretLine();
    QueryPerformanceCounter(&coloured);
    UpdateWindow(editor);  // the repaint the keystroke causes
    QueryPerformanceCounter(&after);
    alone.push_back(Milliseconds(before, coloured));
    painted.push_back(Milliseconds(before, after));
    DocumentsTest::PumpMessages();
  }
  std::printf("line %d, %s: ColourCaretLine %s; with the repaint %s (%d calls)\n", line, keystroke.Name,
              Median(alone).c_str(), Median(painted).c_str(), calls);
}

std::string Source(size_t bytes) {
  std::string source;
  for (int i = 0; source.size() < bytes; ++i) source += "  int v" + std::to_string(i) + " = f(a); /* c */\r\n";
  return source;
}

TEST_F(EditorMeasure, DISABLED_CaretLineColouringCost) {
  // Each line: "  int v<n> = f(a); /* c */".
  const Keystroke keystrokes[] = {
      {"colouring alone"},
      {"typing in a name (no colour changes)", 8, "x"},
      {"typing '/' before \"/*\" (the rest of the line turns grey and back)", 17, "/"},
  };
  Open("measure100k.c", Source(100 * 1024));
  ASSERT_GE(SendMessageA(editor, EM_GETLINECOUNT, 0, 0), 3001);
  for (const Keystroke& keystroke : keystrokes) MeasureAtLine(editor, 10, 100, keystroke);
  for (const Keystroke& keystroke : keystrokes) MeasureAtLine(editor, 3000, 100, keystroke);
  SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
  Open("measure1m.c", Source(1024 * 1024));
  ASSERT_GE(SendMessageA(editor, EM_GETLINECOUNT, 0, 0), 30001);
  for (const Keystroke& keystroke : keystrokes) MeasureAtLine(editor, 30000, 60, keystroke);
}

}  // namespace
