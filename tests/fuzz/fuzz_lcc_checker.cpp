// Random C sources through Lcc's tokenizer, preprocessor and parser, from
// memory: the bytes before the first "@@" are the checked source "Fuzz.c",
// the rest the header "h.h" (either may include the other, or itself). No
// crash or hang; every message is one well-formed error-file line with a
// line inside its file; a check without errors yields an object file that
// reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/ObjectFile.h"
#include "lcc/Checker.h"
#include "lcc/Diagnostics.h"
#include "lcc_fuzz_settings.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

size_t LineCount(std::string_view bytes) {
  size_t lines = 1;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++lines;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find("@@");
  const std::string source(input.substr(0, split));
  const std::string header(split == std::string_view::npos ? std::string_view{} : input.substr(split + 2));

  Lcc::CheckSettings settings = FuzzCheckSettings();
  const auto read = [&](const std::string& path, std::string& bytes) {
    if (path == "Fuzz.c") bytes = source;
    else if (path == "h.h") bytes = header;
    else return Lcc::ReadStatus::Missing;
    return Lcc::ReadStatus::Ok;
  };
  const Lcc::CheckResult result = Lcc::CheckSource(settings, read);

  int errors = 0;
  for (const Lcc::Diagnostic& d : result.Messages) {
    Check(d.File == "fuzz.c" || d.File == "h.h");
    Check(d.Line >= 1 && d.Line <= LineCount(d.File == "fuzz.c" ? source : header));
    const std::string line = Lcc::FormatLine(d);
    Check(line.find_first_of("\r\n") == std::string::npos);
    Check(line.starts_with(d.Kind == Lcc::Severity::Error ? "Error " + d.File + ": " : "Warning " + d.File + ": "));
    if (d.Kind == Lcc::Severity::Error) ++errors;
  }
  Check(errors == result.Errors);
  Check(result.Messages.size() <= static_cast<size_t>(Lcc::MaxErrors + Lcc::MaxWarnings + 2));
  if (result.Errors == 0) {
    ObjectFile::Record back;
    std::string error;
    Check(ObjectFile::Read(ObjectFile::Write(result.Object), back, error));
    Check(back.Functions == result.Object.Functions && back.Data == result.Object.Data && back.Uses == result.Object.Uses);
  }
  return 0;
}
