// Random bytes through the readers of LibraryMaker.exe: as an ar archive, as
// a user library file, and as the content of a user library (stored and
// compressed, with a true checksum, so the reader gets past its header). No
// crash, no hang, no allocation beyond the input's own size limits, and the
// three readings agree.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/ArArchive.h"
#include "librarymaker/LibraryMaker.h"
#include "librarymaker/UserLibrary.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void AppendUint32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// A library file around the payload, stored as it is or compressed.
std::string Wrap(std::string_view payload, bool compress) {
  std::string stored(payload);
  if (compress) {
    uLongf length = compressBound(static_cast<uLong>(payload.size()));
    stored.resize(length);
    compress2(reinterpret_cast<Bytef*>(stored.data()), &length, reinterpret_cast<const Bytef*>(payload.data()),
              static_cast<uLong>(payload.size()), 6);
    stored.resize(length);
  }
  std::string out(UserLibrary::Signature);
  AppendUint32(out, compress ? UserLibrary::CompressedFlag : 0);
  AppendUint32(out, static_cast<uint32_t>(payload.size()));
  AppendUint32(out, static_cast<uint32_t>(stored.size()));
  AppendUint32(out, static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(payload.data()),
                                                static_cast<uInt>(payload.size()))));
  return out + stored;
}

bool Writable(const std::vector<ArArchive::Member>& members) {
  for (const ArArchive::Member& member : members) {
    for (char c : member.Name) {
      if (c == '/' || static_cast<unsigned char>(c) < 0x20) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::vector<ArArchive::Member> members;
  std::string error;
  const bool isArchive = ArArchive::Read(bytes, members, error);
  Check(isArchive || !error.empty());
  if (isArchive && Writable(members)) {
    std::vector<ArArchive::Member> again;
    Check(ArArchive::Read(ArArchive::Write(members), again, error) && again == members);
  }

  UserLibrary::Contents contents;
  bool compressed = false;
  if (UserLibrary::Read(bytes, contents, compressed, error)) {
    LibraryMaker::Listing(contents, compressed, bytes.size());
  }

  for (bool compress : {false, true}) {
    const bool read = UserLibrary::Read(Wrap(bytes, compress), contents, compressed, error);
    Check(read == (isArchive && !members.empty()));
    if (!read) continue;
    Check(compressed == compress && contents.Objects.size() + 1 == members.size());
    LibraryMaker::Listing(contents, compressed, bytes.size());
  }
  return 0;
}
