// UserLibrary: the file LibraryMaker.exe writes into the UserLibraries
// folder, named like the library without an extension. Its layout:
//
//   offset  size  content
//   0       8     "KORVLIB1"
//   8       4     flags, little-endian: bit 0 set = the payload is compressed
//                 with zlib (RFC 1950); every other bit is 0
//   12      4     payload size before compression, little-endian
//   16      4     stored payload size (the bytes that follow the header)
//   20      4     CRC-32 of the payload before compression (zlib's crc32)
//   24      ...   the payload, as stored
//
// The payload is an ar archive (common/ArArchive.h): its first member is the
// library's description in the .desc form (DescFile::Write), named like the
// .desc file; every further member is an object file, in the order of the
// archive LccLib.exe made.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/ArArchive.h"

namespace UserLibrary {

inline constexpr std::string_view Signature = "KORVLIB1";
inline constexpr size_t HeaderSize = 24;
inline constexpr uint32_t CompressedFlag = 1;
inline constexpr size_t PayloadLimit = 256u << 20;  // bytes, before compression

struct Contents {
  std::string DescName;     // the description member's name
  std::string Description;  // its bytes
  std::vector<ArArchive::Member> Objects;
};

// The file's bytes, compressed with zlib when `compressed` is set. False only
// when zlib fails (out of memory).
bool Write(const Contents& contents, bool compressed, std::string& bytes);

// Reads a library file, checking its header, sizes and checksum. On failure
// returns false with a one-line reason.
bool Read(std::string_view bytes, Contents& contents, bool& compressed, std::string& error);

}  // namespace UserLibrary
