// Measurements, not tests: how long OpenDocument takes for a generated C
// source of about 100 KB and 1 MB against a plain EM_STREAMIN of the same file
// (into a bare rich edit control, and into one with the editors' font), over
// a few rounds; the other runs of the pass; streaming in over the text.
// Disabled by default; run them with
//   --gtest_also_run_disabled_tests --gtest_filter='*DocumentsMeasure*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/Frame.h"
#include "core/Program.h"
#include "csyntax/ProcedureBrowser.h"
#include "documents/DocumentStream.h"
#include "documents/EditorControl.h"
#include "documents_test_support.h"
#include "reference_load_pass.h"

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

// A plain stream-in into a bare control, or into one that has the editors'
// font (as the program's own plain route has).
double PlainStreamIn(const std::string& path, bool editorFont) {
  HWND editor = CreateWindowExA(WS_EX_CLIENTEDGE, "RichEdit20A", "",
                                WS_CHILD | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOHSCROLL |
                                    ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL,
                                0, 0, 400, 300, Frame.Window, nullptr, GetModuleHandleA(nullptr), nullptr);
  SendMessageA(editor, EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
  if (editorFont) SendMessageA(editor, WM_SETFONT, reinterpret_cast<WPARAM>(Program.EditorFont), TRUE);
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
  std::snprintf(text, sizeof text, "median %.4f s (%.4f to %.4f)", times[times.size() / 2], times.front(),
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

    std::vector<double> plainTimes, fontTimes, openTimes, ratios, fontRatios;
    const int rounds = size > 200 * 1024 ? 3 : 5;
    for (int round = 0; round < rounds; ++round) {
      const double plain = PlainStreamIn(path, false);
      const double withFont = PlainStreamIn(path, true);
      LARGE_INTEGER start, end;
      QueryPerformanceCounter(&start);
      OpenDocument(path);
      QueryPerformanceCounter(&end);
      const double whole = Seconds(start, end);
      CloseAllDocuments();
      plainTimes.push_back(plain);
      fontTimes.push_back(withFont);
      openTimes.push_back(whole);
      ratios.push_back(whole / plain);
      fontRatios.push_back(whole / withFont);
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(fontRatios.begin(), fontRatios.end());
    std::printf("%zu bytes, %zu lines: OpenDocument %s; plain EM_STREAMIN %s, factor median %.2f (%.2f to %.2f); "
                "with the editor font %s, factor median %.2f (%.2f to %.2f)\n",
                source.size(), lines, Spread(openTimes).c_str(), Spread(plainTimes).c_str(), ratios[ratios.size() / 2],
                ratios.front(), ratios.back(), Spread(fontTimes).c_str(), fontRatios[fontRatios.size() / 2],
                fontRatios.front(), fontRatios.back());
  }
  RemoveFolder(folder);
}

// The runs of the pass that start from the control's text, each timed with
// the program's pass and with the reference (message by message), on a
// 100 KB source. Each run kind is a test of its own, so that one stays within
// the harness's time for a test.
void MeasurePassRun(const char* name, const char* file, void (*prepare)(SourceDocument*, const std::string&),
                    int rounds) {
  EnsureStarted();
  const std::string folder = MakeScratchFolder();
  const std::string source = GenerateSource(100 * 1024);
  ASSERT_TRUE(WriteBytes(folder + "source.c", source));
  ASSERT_TRUE(WriteBytes(folder + "empty.c", ""));
  ASSERT_TRUE(WriteBytes(folder + "text.txt", source));
  std::string pasted;
  for (char c : source)
    if (c != '\n') pasted += c;
  for (bool reference : {false, true}) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
      OpenDocument(folder + file);
      SourceDocument* document = DocumentList::Current();
      prepare(document, pasted);
      LARGE_INTEGER start, end;
      QueryPerformanceCounter(&start);
      if (reference)
        ReferencePass::Run(false);
      else
        WholeDocumentPass(false);
      ScanProcedures();
      QueryPerformanceCounter(&end);
      times.push_back(Seconds(start, end));
      SendMessageA(document->Editor, EM_SETMODIFY, FALSE, 0);
      CloseAllDocuments();
    }
    std::printf("%s on %zu bytes, %s: %s\n", name, source.size(),
                reference ? "reference, message by message" : "WholeDocumentPass", Spread(times).c_str());
  }
  RemoveFolder(folder);
}

// The procedure scan of a freshly opened 100 KB source: its text read back
// out of the control and scanned (ScanProcedures), against the scan of the
// text the open route has in memory (ScanProceduresIn).
TEST(DocumentsMeasure, DISABLED_ProcedureScanOfTheOpenedText) {
  EnsureStarted();
  const std::string folder = MakeScratchFolder();
  const std::string source = GenerateSource(100 * 1024);
  ASSERT_TRUE(WriteBytes(folder + "scan.c", source));
  OpenDocument(folder + "scan.c");
  SourceDocument* document = DocumentList::Current();
  ASSERT_NE(document, nullptr);
  std::string text;
  for (char c : source)
    if (c != '\n') text += c;
  std::vector<double> fromControl, inMemory, listFill;
  for (int round = 0; round < 5; ++round) {
    LARGE_INTEGER start, middle, end, filled;
    QueryPerformanceCounter(&start);
    ScanProcedures();
    QueryPerformanceCounter(&middle);
    const int count = document->ProcedureCount;
    ScanProceduresIn(text);
    QueryPerformanceCounter(&end);
    FillBrowserList();
    QueryPerformanceCounter(&filled);
    ASSERT_EQ(document->ProcedureCount, count);
    fromControl.push_back(Seconds(start, middle));
    inMemory.push_back(Seconds(middle, end));
    listFill.push_back(Seconds(end, filled));
  }
  std::printf("procedure scan of %zu bytes (%d entries): read out of the control %s; in memory %s; of each, "
              "the browser list's fill %s\n",
              source.size(), document->ProcedureCount, Spread(fromControl).c_str(), Spread(inMemory).c_str(),
              Spread(listFill).c_str());
  CloseAllDocuments();
  RemoveFolder(folder);
}

// Refresh (Ctrl+R: the pass and the procedure scan) right after opening.
TEST(DocumentsMeasure, DISABLED_Refresh) {
  MeasurePassRun("Refresh", "source.c", [](SourceDocument*, const std::string&) {}, 3);
}

// Paste of the whole source into an empty document: black, tab-indented text.
TEST(DocumentsMeasure, DISABLED_Paste) {
  MeasurePassRun("Paste", "empty.c", [](SourceDocument* document, const std::string& text) {
    SendMessageA(document->Editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  }, 1);
}

// Save As of a tab-indented text file under a C name.
TEST(DocumentsMeasure, DISABLED_SaveAs) {
  MeasurePassRun("Save As", "text.txt", [](SourceDocument* document, const std::string&) {
    document->IsCSource = 1;
  }, 3);
}

// Whether streaming the pass's result in over a stretch of the text
// (SFF_SELECTION) keeps the undo history, and what it costs: two undoable
// edits, then the stretch streamed out as RTF and in again over itself (undo
// suspended, as the pass does), then two undos, which must take back exactly
// the two edits.
TEST(DocumentsMeasure, DISABLED_StreamInInPlaceAndTheUndoHistory) {
  EnsureStarted();
  const std::string folder = MakeScratchFolder();
  const auto streamOut = [](HWND editor) {
    std::string rtf;
    EDITSTREAM out = {};
    out.dwCookie = reinterpret_cast<DWORD_PTR>(&rtf);
    out.pfnCallback = [](DWORD_PTR cookie, LPBYTE bytes, LONG count, LONG* transferred) -> DWORD {
      reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
      *transferred = count;
      return 0;
    };
    SendMessageA(editor, EM_STREAMOUT, SF_RTF | SFF_SELECTION, reinterpret_cast<LPARAM>(&out));
    return rtf;
  };
  struct Source {
    std::string Bytes;
    size_t At = 0;
  };
  for (size_t size : {size_t{10 * 1024}, size_t{100 * 1024}}) {
    for (bool whole : {false, true}) {
      ASSERT_TRUE(WriteBytes(folder + "inplace.c", GenerateSource(size)));
      OpenDocument(folder + "inplace.c");
      SourceDocument* document = DocumentList::Current();
      HWND editor = document->Editor;
      const std::string opened = EditorText(editor);
      for (LONG at : {0, 40}) {
        CHARRANGE place = {at, at};
        SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&place));
        SendMessageA(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("AAA "));
      }
      const std::string edited = EditorText(editor);
      // The whole text, or 200 lines from line 100.
      const LONG lines = static_cast<LONG>(SendMessageA(editor, EM_GETLINECOUNT, 0, 0));
      CHARRANGE stretch = {0, static_cast<LONG>(edited.size())};
      if (!whole) {
        stretch.cpMin = static_cast<LONG>(SendMessageA(editor, EM_LINEINDEX, std::min<LONG>(100, lines / 4), 0));
        stretch.cpMax = static_cast<LONG>(SendMessageA(editor, EM_LINEINDEX, std::min<LONG>(300, lines / 2), 0));
      }
      SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&stretch));
      Source from{streamOut(editor)};
      EDITSTREAM in = {};
      in.dwCookie = reinterpret_cast<DWORD_PTR>(&from);
      in.pfnCallback = [](DWORD_PTR cookie, LPBYTE bytes, LONG count, LONG* transferred) -> DWORD {
        auto* source = reinterpret_cast<Source*>(cookie);
        const size_t n = std::min(static_cast<size_t>(count), source->Bytes.size() - source->At);
        std::memcpy(bytes, source->Bytes.data() + source->At, n);
        source->At += n;
        *transferred = static_cast<LONG>(n);
        return 0;
      };
      EditorControl::SuspendUndo(document);
      EditorControl::Quieten(editor);
      SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&stretch));
      LARGE_INTEGER start, end;
      QueryPerformanceCounter(&start);
      SendMessageA(editor, EM_STREAMIN, SF_RTF | SFF_SELECTION, reinterpret_cast<LPARAM>(&in));
      QueryPerformanceCounter(&end);
      EditorControl::Restore(editor, EditorControl::SavedState{});
      EditorControl::ResumeUndo(document);
      const std::string streamed = EditorText(editor);
      SendMessageA(editor, EM_UNDO, 0, 0);
      SendMessageA(editor, EM_UNDO, 0, 0);
      std::printf("%zu bytes, %s (%ld characters): in-place stream-in %.2f s; text unchanged: %s; two undos give "
                  "back the opened text: %s\n",
                  size, whole ? "whole text" : "200 lines", stretch.cpMax - stretch.cpMin, Seconds(start, end),
                  streamed == edited ? "yes" : "no", EditorText(editor) == opened ? "yes" : "no");
      SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
      CloseAllDocuments();
    }
  }
  RemoveFolder(folder);
}

}  // namespace
