// Random C sources checked three times, from memory: once saving the state
// the check reaches between two of the source's declarations, once starting from
// that state, once from the start without states. The bytes before the first
// "@@" are the checked source "Fuzz.c", the rest the header "h.h". The two
// later checks must answer alike (messages, error count, object record), and
// a state saved for these files must be used by the next check of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "lcc/Checker.h"
#include "lcc/Diagnostics.h"
#include "lcc_fuzz_settings.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool SameAnswer(const Lcc::CheckResult& a, const Lcc::CheckResult& b) {
  if (a.Errors != b.Errors || a.Messages.size() != b.Messages.size()) return false;
  for (size_t i = 0; i < a.Messages.size(); ++i) {
    if (Lcc::FormatLine(a.Messages[i]) != Lcc::FormatLine(b.Messages[i])) return false;
  }
  return a.Object.Functions == b.Object.Functions && a.Object.Data == b.Object.Data && a.Object.Uses == b.Object.Uses;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find("@@");
  std::map<std::string, std::string> files;
  files["Fuzz.c"] = std::string(input.substr(0, split));
  files["h.h"] = split == std::string_view::npos ? std::string() : std::string(input.substr(split + 2));
  const std::string folder = "states/";

  Lcc::CheckSettings settings = FuzzCheckSettings();
  const auto read = [&](const std::string& path, std::string& bytes) {
    const auto found = files.find(path);
    if (found == files.end()) return Lcc::ReadStatus::Missing;
    bytes = found->second;
    return Lcc::ReadStatus::Ok;
  };
  const Lcc::CheckResult truth = Lcc::CheckSource(settings, read);

  settings.Snapshots.Folder = folder;
  settings.Snapshots.Identity = "fuzz";
  settings.Snapshots.WorthBytes = 0;
  settings.Snapshots.Stamp = [&](const std::string& path) {
    Lcc::FileStamp stamp;
    const auto found = files.find(path);
    if (found != files.end()) {
      stamp.Exists = true;
      stamp.Size = found->second.size();
    }
    return stamp;
  };
  settings.Snapshots.Replace = [&](const std::string& path, std::string_view bytes) {
    files[path] = std::string(bytes);
    return true;
  };
  const Lcc::CheckResult saving = Lcc::CheckSource(settings, read);
  Check(!saving.FromSnapshot);
  Check(SameAnswer(saving, truth));
  const Lcc::CheckResult restored = Lcc::CheckSource(settings, read);
  Check(restored.FromSnapshot == saving.SnapshotSaved);
  Check(SameAnswer(restored, truth));
  return 0;
}
