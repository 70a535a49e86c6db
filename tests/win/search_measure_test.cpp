// A measurement, not a check: how long Replace All takes on a 100 KB C source
// with 2,000 matches under this platform's rich edit control, each
// replacement recolouring its line. Disabled by default; run it with
//   --gtest_also_run_disabled_tests --gtest_filter='*ReplaceAllCost*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "search_test_support.h"

namespace {

using namespace SearchTest;

class SearchMeasure : public SearchFixture {};

// Seconds of processor time this process has used: steadier than the clock
// on a machine shared with other work.
double ProcessorSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto seconds = [](const FILETIME& t) {
    return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

TEST_F(SearchMeasure, DISABLED_ReplaceAllCost) {
  std::string source;
  int matches = 0;
  for (int i = 0; source.size() < 100 * 1024; ++i) {
    if (i % 5 != 4 && matches < 2000) {
      source += "  int v" + std::to_string(i) + " = old_name(a); /* c */\r\n";
      ++matches;
    } else {
      source += "  int w" + std::to_string(i) + " = f(a, b); /* c */\r\n";
    }
  }
  ASSERT_EQ(matches, 2000);
  Open("measure.c", source);
  SearchSettings.SearchFor = "old_name";
  SearchSettings.ReplaceWith = "new_name_x";
  Caret(0);

  for (int skipComments : {0, 1}) {
    SearchSettings.SkipComments = skipComments;
    SearchSettings.ReplaceWith = skipComments ? "old_name" : "new_name_x";
    SearchSettings.SearchFor = skipComments ? "new_name_x" : "old_name";
    Caret(0);
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    const double processorBefore = ProcessorSeconds();
    QueryPerformanceCounter(&before);
    SearchText(ReplaceAll);
    QueryPerformanceCounter(&after);
    const double processor = ProcessorSeconds() - processorBefore;
    const double seconds =
        static_cast<double>(after.QuadPart - before.QuadPart) / static_cast<double>(frequency.QuadPart);
    const std::string text = Text();
    int left = 0;
    for (size_t at = text.find(SearchSettings.ReplaceWith); at != std::string::npos;
         at = text.find(SearchSettings.ReplaceWith, at + 1))
      ++left;
    std::printf("Replace All of 2000 matches in %zu bytes%s: %.2f s, %.2f s of processor time (%.2f ms per "
                "replacement)\n",
                source.size(), skipComments ? " with the comment filter" : "", seconds, processor,
                seconds * 1000.0 / 2000.0);
    EXPECT_EQ(left, 2000);
  }
}

}  // namespace
