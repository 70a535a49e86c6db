// A measurement, not a check: how long Replace All takes on a 100 KB C source
// with 2,000 matches and on a 1 MB one with 20,000 under this platform's rich
// edit control, in one step and (at 100 KB) match by match, each replacement
// recolouring its line. Disabled by default; run it with
//   --gtest_also_run_disabled_tests --gtest_filter='*ReplaceAllCost*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "search/ReplaceAllRoute.h"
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

// A source of about `bytes` with `matches` lines holding old_name once,
// spread evenly.
std::string MeasureSource(size_t bytes, int matches, int& made) {
  std::string source;
  made = 0;
  for (int i = 0; source.size() < bytes || made < matches; ++i) {
    const double due = static_cast<double>(matches) * static_cast<double>(source.size()) / static_cast<double>(bytes);
    if (made < matches && (made < due || source.size() >= bytes)) {
      source += "  int v" + std::to_string(i) + " = old_name(a); /* c */\r\n";
      ++made;
    } else {
      source += "  int w" + std::to_string(i) + " = f(a, b); /* c */\r\n";
    }
  }
  return source;
}

TEST_F(SearchMeasure, DISABLED_ReplaceAllCost) {
  struct Size {
    size_t Bytes;
    int Matches;
    bool PerMatchToo;  // match by match takes minutes at 1 MB
  };
  for (const Size size : {Size{100 * 1024, 2000, true}, Size{1024 * 1024, 20000, false}}) {
    int made = 0;
    const std::string source = MeasureSource(size.Bytes, size.Matches, made);
    ASSERT_EQ(made, size.Matches);
    for (const bool perMatch : {false, true}) {
      if (perMatch && !size.PerMatchToo) continue;
      for (int skipComments : {0, 1}) {
        DocumentsTest::CloseAllDocuments();
        Open("measure.c", source);
        SearchSettings = {};
        SearchSettings.SearchFor = "old_name";
        SearchSettings.ReplaceWith = "new_name_x";
        SearchSettings.SkipComments = skipComments;
        Caret(0);
        ReplaceAllRoute::Forced = perMatch ? ReplaceAllRoute::Choice::PerMatch : ReplaceAllRoute::Choice::ByCost;
        LARGE_INTEGER frequency, before, after;
        QueryPerformanceFrequency(&frequency);
        const double processorBefore = ProcessorSeconds();
        QueryPerformanceCounter(&before);
        SearchText(ReplaceAll);
        QueryPerformanceCounter(&after);
        ReplaceAllRoute::Forced = ReplaceAllRoute::Choice::ByCost;
        editor = DocumentList::Current()->Editor;  // a new one when Replace All made one
        const double processor = ProcessorSeconds() - processorBefore;
        const double seconds =
            static_cast<double>(after.QuadPart - before.QuadPart) / static_cast<double>(frequency.QuadPart);
        const std::string text = Text();
        int left = 0;
        for (size_t at = text.find("new_name_x"); at != std::string::npos; at = text.find("new_name_x", at + 1))
          ++left;
        std::printf("Replace All of %d matches in %zu bytes, %s%s: %.2f s, %.2f s of processor time (%.3f ms per "
                    "replacement)\n",
                    size.Matches, source.size(), perMatch ? "match by match" : "in one step",
                    skipComments ? " with the comment filter" : "", seconds, processor,
                    seconds * 1000.0 / size.Matches);
        EXPECT_EQ(left, size.Matches);
      }
    }
  }
}

}  // namespace
