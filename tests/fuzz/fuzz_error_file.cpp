// Random error files through the reader in both builds: no crash, never more
// than the list's 300 entries, one message per line with the line ends
// gone, and a line number only for Error and Warning lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "build/ErrorFile.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckMessages(const std::vector<CompilerMessage>& messages, size_t capacity) {
  Check(messages.size() <= capacity && messages.size() <= static_cast<size_t>(MaxCompilerMessages));
  for (const CompilerMessage& m : messages) {
    Check(m.Text.find_first_of("\r\n") == std::string::npos);
    const bool located = m.Text.starts_with("Error") || m.Text.starts_with("Warning");
    if (!located) Check(m.Line == -1);
    // A target in another source always comes with a line.
    if (!m.Source.empty()) Check(m.Line != -1);
  }
}

}  // namespace

// Input: one byte choosing the capacity, the active document's path up to the
// first NUL, then the file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int32_t capacity = data[0] < 128 ? MaxCompilerMessages : data[0] * 3 - 400;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t nul = rest.find('\0');
  const std::string activePath(rest.substr(0, nul));
  const std::string_view bytes = nul == std::string_view::npos ? std::string_view{} : rest.substr(nul + 1);
  const std::vector<std::string> sources = {activePath, "C:\\Src\\other.c", ""};

  const size_t limit = capacity < 0 ? 0 : static_cast<size_t>(capacity);
  const auto check = ErrorFile::ReadForSyntaxCheck(bytes, activePath, sources, capacity);
  const auto compile = ErrorFile::ReadForCompile(bytes, sources, activePath, capacity);
  CheckMessages(check, limit);
  CheckMessages(compile, limit);
  // A smaller capacity keeps the first messages of a larger one.
  const auto all = ErrorFile::ReadForCompile(bytes, sources, activePath);
  Check(compile.size() <= all.size());
  for (size_t i = 0; i < compile.size(); ++i) Check(compile[i] == all[i]);
  return 0;
}
