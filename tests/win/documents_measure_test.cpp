// A measurement, not a test: how long OpenDocument takes for a generated C
// source of about 100 KB and 1 MB, against a plain EM_STREAMIN of the same
// file into a bare rich edit control, over a few rounds. Disabled by default; run it with
//   --gtest_also_run_disabled_tests --gtest_filter='*DocumentsMeasure*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "documents/DocumentStream.h"
#include "documents_test_support.h"
#include "shell/Frame.h"

namespace {

using namespace DocumentsTest;

// A plausible C source: tab-indented functions with keywords, strings, line
// and block comments, grown to at least `bytes`.
std::string GenerateSource(size_t bytes) {
  std::string text = "#include <stdio.h>\r\n#define LIMIT 100\r\n\r\n";
  for (int n = 0; text.size() < bytes; ++n) {
    const std::string id = std::to_string(n);
    text += "/* Function " + id + ": adds up the values\r\n * of the table. */\r\n";
    text += "static int Sum" + id + "(int* values, unsigned long count) {\r\n";
    text += "\tint total = 0;  // running sum\r\n";
    text += "\tfor (unsigned long i = 0; i < count; i++) {\r\n";
    text += "\t\tif (values[i] > LIMIT) break;\r\n";
    text += "\t\ttotal += values[i];\r\n";
    text += "\t}\r\n";
    text += "\tprintf(\"sum %d\\n\", total);\r\n";
    text += "\treturn total;\r\n";
    text += "}\r\n\r\n";
  }
  return text;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double PlainStreamIn(const std::string& path) {
  HWND editor = CreateWindowExA(WS_EX_CLIENTEDGE, "RichEdit20A", "",
                                WS_CHILD | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOHSCROLL |
                                    ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL,
                                0, 0, 400, 300, Frame.Window, nullptr, GetModuleHandleA(nullptr), nullptr);
  SendMessageA(editor, EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
  FileSlots.Reading = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EDITSTREAM stream = {};
  stream.dwCookie = StreamCookieRead;
  stream.pfnCallback = StreamCallback;
  LARGE_INTEGER start, end;
  QueryPerformanceCounter(&start);
  SendMessageA(editor, EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
  QueryPerformanceCounter(&end);
  CloseHandle(FileSlots.Reading);
  FileSlots.Reading = INVALID_HANDLE_VALUE;
  DestroyWindow(editor);
  return Seconds(start, end);
}

// Median, fastest and slowest of a list of times.
std::string Spread(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  char text[96];
  std::snprintf(text, sizeof text, "median %.2f s (%.2f to %.2f)", times[times.size() / 2], times.front(),
                times.back());
  return text;
}

// Each round measures both ways one after the other, so that a machine busy
// with other work slows both alike.
TEST(DocumentsMeasure, DISABLED_OpenDocumentAgainstPlainStreamIn) {
  EnsureStarted();
  const std::string folder = MakeScratchFolder();
  for (size_t size : {size_t{100 * 1024}, size_t{1024 * 1024}}) {
    const std::string source = GenerateSource(size);
    const std::string path = folder + "measure" + std::to_string(size) + ".c";
    ASSERT_TRUE(WriteBytes(path, source));
    size_t lines = 0;
    for (char c : source) lines += c == '\n';

    std::vector<double> plainTimes, openTimes, ratios;
    const int rounds = size > 200 * 1024 ? 3 : 5;
    for (int round = 0; round < rounds; ++round) {
      const double plain = PlainStreamIn(path);
      LARGE_INTEGER start, end;
      QueryPerformanceCounter(&start);
      OpenDocument(path);
      QueryPerformanceCounter(&end);
      const double whole = Seconds(start, end);
      CloseAllDocuments();
      plainTimes.push_back(plain);
      openTimes.push_back(whole);
      ratios.push_back(whole / plain);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("%zu bytes, %zu lines: OpenDocument %s, plain EM_STREAMIN %s, factor median %.2f (%.2f to %.2f)\n",
                source.size(), lines, Spread(openTimes).c_str(), Spread(plainTimes).c_str(),
                ratios[ratios.size() / 2], ratios.front(), ratios.back());
  }
  RemoveFolder(folder);
}

}  // namespace
