// Prints the Procedure Browser's list for each C file named on the command
// line, as the editor would show it right after opening the file: the file's
// bytes become the control's text, the load pass expands tabs and takes out an
// OptionBlock, the text is streamed out with CR LF breaks and scanned into a
// list of at most ProcedureCapacity entries.
//
// One line per function entry: path, TAB, line (from 1, as editors and ctags
// number them), TAB, name. Markers ("> ...") are left out of the output but
// take their places in the list. A file whose list is full gets one more line:
// path, TAB, "full". scripts/compare-browser-ctags.py reads this output.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "csyntax/Keywords.h"
#include "csyntax/ProcedureScan.h"
#include "documents/ControlText.h"
#include "documents/LoadPass.h"

namespace {

// The control's text for the bytes of a file. Where only a real stream-in
// knows the answer (a NUL, CR CR LF, a byte order mark), every line end
// becomes one CR, which is what the control does with all other text.
std::string ControlTextOf(const std::string& bytes) {
  std::string text;
  if (ControlText::FromFile(bytes, text)) return text;
  text.clear();
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text += bytes[i] == '\n' ? '\r' : bytes[i];
  }
  return text;
}

// EM_STREAMOUT with SF_TEXT: CR LF between lines.
std::string StreamedOut(const std::string& controlText) {
  std::string streamed;
  streamed.reserve(controlText.size() + controlText.size() / 16);
  for (char c : controlText) {
    streamed += c;
    if (c == '\r') streamed += '\n';
  }
  return streamed;
}

}  // namespace

int main(int argc, char** argv) {
  Keywords::FillKeywordTable();
  Keywords::FillIdentifierChars();
  std::vector<ProcedureEntry> entries(ProcedureCapacity);
  int failures = 0;
  for (int a = 1; a < argc; ++a) {
    std::ifstream file(argv[a], std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "cannot read %s\n", argv[a]);
      ++failures;
      continue;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    BuildOptions options;
    int32_t storeOptions = 0;
    const LoadPass::Result loaded = LoadPass::Run(ControlTextOf(bytes), true, {&options, &storeOptions});
    const std::string streamed = StreamedOut(loaded.Text);
    const int count = ProcedureScan::ScanText(streamed.c_str(), entries.data(), ProcedureCapacity);
    for (int i = 0; i < count; ++i) {
      if (entries[i].Text.rfind("> ", 0) == 0) continue;
      std::printf("%s\t%d\t%s\n", argv[a], entries[i].Line + 1, entries[i].Text.c_str());
    }
    if (count == ProcedureCapacity) std::printf("%s\tfull\n", argv[a]);
  }
  return failures == 0 ? 0 : 1;
}
