// Feeds arbitrary text to the procedure scan: it must stay inside the text and
// the entry array, store at most ProcedureCapacity entries, and give lines
// between 0 and the number of carriage returns in the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "csyntax/Keywords.h"
#include "csyntax/ProcedureScan.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Keywords::FillKeywordTable();
  Keywords::FillIdentifierChars();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text(size + 1, 0);
  if (size != 0) std::memcpy(text.data(), data, size);
  int32_t breaks = 0;
  for (size_t i = 0; i < size && text[i] != 0; ++i) breaks += text[i] == '\r';

  static ProcedureEntry entries[ProcedureCapacity];
  const int count = ProcedureScan::ScanText(text.data(), entries, ProcedureCapacity);
  if (count < 0 || count > ProcedureCapacity) std::abort();
  for (int i = 0; i < count; ++i)
    if (entries[i].Line < 0 || entries[i].Line > breaks) std::abort();
  return 0;
}
