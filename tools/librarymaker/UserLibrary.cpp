// Writing and reading the user library container.
#include "librarymaker/UserLibrary.h"

#include <zlib.h>

#include <algorithm>
#include <iterator>

namespace UserLibrary {

namespace {

// Packs a description and its objects into one checksummed file image and unpacks it again.
// Writing puts the description in front of the objects, turns them all into one ar payload,
// compresses it if asked and sets a fixed header before it. Reading goes the opposite way and
// checks each layer before relying on it: header, sizes, inflated length, checksum, then the
// archive. Both directions must agree on the field order and on the description being the first
// member.
void AppendUint32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// Starts at the highest byte, so 2C 01 00 00 gives 300. The cast to unsigned char keeps bytes of
// 0x80 and above from being sign-extended over the rest. The caller must make sure that four bytes
// exist at offset.
uint32_t ReadUint32(std::string_view bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

uint32_t Checksum(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes 32-bit lengths; feed the payload in pieces.
  while (!bytes.empty()) {
    const uInt piece = static_cast<uInt>(std::min<size_t>(bytes.size(), 1u << 30));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), piece);
    bytes.remove_prefix(piece);
  }
  return static_cast<uint32_t>(crc);
}

}  // namespace

// out is assigned only after compression has succeeded, so a false result leaves it as it was.
bool Write(const Contents& contents, bool compressed, std::string& out) {
  std::vector<ArArchive::Member> members;
  members.reserve(contents.Objects.size() + 1);
  members.push_back({contents.DescName, contents.Description});
  members.insert(members.end(), contents.Objects.begin(), contents.Objects.end());
  const std::string payload = ArArchive::Write(members);

  std::string stored;
  if (compressed) {
    // length goes in as the buffer's capacity, here the worst case for this payload, and comes
    // back as the size really used. The second resize cuts off the unused tail, which would
    // otherwise be counted in the stored size.
    uLongf length = compressBound(static_cast<uLong>(payload.size()));
    stored.resize(length);
    if (compress2(reinterpret_cast<Bytef*>(stored.data()), &length, reinterpret_cast<const Bytef*>(payload.data()),
                  static_cast<uLong>(payload.size()), Z_BEST_COMPRESSION) != Z_OK) {
      return false;
    }
    stored.resize(length);
  }
  out = Signature;
  AppendUint32(out, compressed ? CompressedFlag : 0);
  AppendUint32(out, static_cast<uint32_t>(payload.size()));
  AppendUint32(out, static_cast<uint32_t>(compressed ? stored.size() : payload.size()));
  // Taken over the uncompressed payload in both modes, so Read can compare it only after
  // inflating.
  AppendUint32(out, Checksum(payload));
  out += compressed ? stored : payload;
  return true;
}

bool Read(std::string_view bytes, Contents& contents, bool& compressed, std::string& error) {
  contents = {};
  compressed = false;
  // The size test comes first because the four header fields are read below without further bounds
  // checks.
  if (bytes.size() < HeaderSize || bytes.substr(0, Signature.size()) != Signature) {
    error = "not a Korvalith user library (no \"KORVLIB1\" header)";
    return false;
  }
  const uint32_t flags = ReadUint32(bytes, 8);
  const uint32_t payloadSize = ReadUint32(bytes, 12);
  const uint32_t storedSize = ReadUint32(bytes, 16);
  const uint32_t checksum = ReadUint32(bytes, 20);
  const std::string_view stored = bytes.substr(HeaderSize);
  // Flags of 3 leave 2 after the known bit is masked out and are refused, so content stored in an
  // unknown way is not misread.
  if ((flags & ~CompressedFlag) != 0) {
    error = "unknown flags in the library header";
    return false;
  }
  compressed = (flags & CompressedFlag) != 0;
  if (storedSize != stored.size()) {
    error = "the library header announces " + std::to_string(storedSize) + " bytes of content, but " +
            std::to_string(stored.size()) + " follow";
    return false;
  }
  // Deflate never packs more than 1032 bytes into one, so a larger ratio is a
  // damaged (or hostile) header, refused before any memory is taken for it.
  if (payloadSize > PayloadLimit || (!compressed && payloadSize != storedSize) ||
      (compressed && payloadSize > uint64_t{storedSize} * 1032 + 64)) {
    // Ten stored bytes may announce at most 10 * 1032 + 64 = 10384. The product is taken in 64
    // bits because in 32 bits it would wrap for large files and refuse valid sizes.
    error = "the library header gives an impossible content size";
    return false;
  }
  std::string inflated;
  // payload is only a view, of the input or of inflated, so inflated is declared outside the
  // branch to outlive it.
  std::string_view payload = stored;
  if (compressed) {
    inflated.resize(payloadSize);
    // The buffer is exactly the announced size: a longer stream makes uncompress fail, and a
    // shorter one is caught by comparing length afterwards.
    uLongf length = payloadSize;
    if (uncompress(reinterpret_cast<Bytef*>(inflated.data()), &length, reinterpret_cast<const Bytef*>(stored.data()),
                   static_cast<uLong>(stored.size())) != Z_OK ||
        length != payloadSize) {
      error = "the compressed content is damaged";
      return false;
    }
    payload = inflated;
  }
  if (Checksum(payload) != checksum) {
    error = "the library's checksum does not match its content";
    return false;
  }
  std::vector<ArArchive::Member> members;
  if (!ArArchive::Read(payload, members, error)) {
    error = "the library's content is damaged: " + error;
    return false;
  }
  if (members.empty()) {
    error = "the library holds no description";
    return false;
  }
  // contents is filled only after every check has passed, so a failed read leaves it empty. The
  // first member becomes the description and the rest keep their order.
  contents.DescName = std::move(members.front().Name);
  contents.Description = std::move(members.front().Data);
  contents.Objects.assign(std::make_move_iterator(members.begin() + 1), std::make_move_iterator(members.end()));
  return true;
}

}  // namespace UserLibrary
