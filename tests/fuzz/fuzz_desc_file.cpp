// Random bytes through the .desc reader: no crash, a bounded number of
// problems, and whatever it accepts survives being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "librarymaker/DescFile.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  DescFile::Description description;
  std::vector<std::string> errors;
  const bool ok = DescFile::Read(bytes, description, errors);
  Check(ok == errors.empty());
  Check(errors.size() <= DescFile::ErrorLimit + 3);
  if (!ok) return 0;
  Check(!description.Library.empty() && !description.Functions.empty());

  DescFile::Description again;
  Check(DescFile::Read(DescFile::Write(description), again, errors));
  Check(again == description);
  return 0;
}
