/*
 * Tests the user library file: a 24-byte header followed by an ar archive of the description and
 * the objects, stored plain or compressed with zlib. One test writes both forms and reads them
 * back; the other damages valid files, or builds files around bad content, and expects Read to
 * refuse each with a particular message. The helpers write header fields directly, so they must
 * follow any change of the layout.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "librarymaker/UserLibrary.h"

namespace {

// The 200 similar lines make the content compress well, which the size comparison in the first
// test relies on. No object here defines the KvStr_Length of the description; Write and Read
// accept that.
UserLibrary::Contents SampleContents() {
  std::string big;
  for (int i = 0; i < 200; ++i) big += "func KvStr_Function" + std::to_string(i) + "\n";
  return {"KvString.desc",
          "Library = KvString\nVersion = 1.0\nFunction = KvStr_Length\n",
          {{"KvString.obj", "KVOBJ 1\nsource KvString.c\n" + big}, {"StrCase.obj", "KVOBJ 1\nsource StrCase.c\n"}}};
}

// A stored (uncompressed) library around any payload, with a true checksum.
std::string StoredLibrary(const std::string& payload) {
  // The 16 zero bytes are four header fields of four bytes each; the flags at offset 8 stay zero,
  // which marks the content as uncompressed.
  std::string bytes = "KORVLIB1" + std::string(16, '\0') + payload;
  // The inner crc32 call with Z_NULL returns zlib's starting value for the checksum.
  const uint32_t crc = static_cast<uint32_t>(
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(payload.size())));
  // Without compression the content size at 12 and the size of the following bytes at 16 are
  // equal. Both are written lowest byte first: 300 becomes 2C 01 00 00.
  for (size_t offset : {12, 16})
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((payload.size() >> (8 * i)) & 0xFF);
  for (int i = 0; i < 4; ++i) bytes[20 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
  return bytes;
}

// Overwrites four bytes in place, lowest byte first, and leaves the other fields alone. The string
// must already reach to offset + 4.
void SetUint32(std::string& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(UserLibrary, WritesAndReadsBackCompressedOrNot) {
  const UserLibrary::Contents contents = SampleContents();
  std::string stored, packed;
  ASSERT_TRUE(UserLibrary::Write(contents, false, stored));
  ASSERT_TRUE(UserLibrary::Write(contents, true, packed));

  // The stored form: header, then the ar archive of the description and the objects.
  const std::string payload =
      ArArchive::Write({{contents.DescName, contents.Description}, contents.Objects[0], contents.Objects[1]});
  EXPECT_EQ(stored.substr(0, 8), "KORVLIB1");
  EXPECT_EQ(stored.substr(8, 4), std::string(4, '\0'));
  EXPECT_EQ(stored.substr(UserLibrary::HeaderSize), payload);
  // The explicit length 4 is needed because the literal contains zero bytes and would otherwise
  // end after the first byte.
  EXPECT_EQ(packed.substr(8, 4), std::string("\x01\0\0\0", 4));
  EXPECT_LT(packed.size(), stored.size() / 2);

  // Looping over pointers lets the address tell which form is being read, and so which compressed
  // flag to expect.
  for (const std::string* bytes : {&stored, &packed}) {
    UserLibrary::Contents back;
    bool compressed = false;
    std::string error;
    ASSERT_TRUE(UserLibrary::Read(*bytes, back, compressed, error)) << error;
    EXPECT_EQ(compressed, bytes == &packed);
    EXPECT_EQ(back.DescName, contents.DescName);
    EXPECT_EQ(back.Description, contents.Description);
    EXPECT_EQ(back.Objects, contents.Objects);
  }
}

TEST(UserLibrary, RefusesDamagedFiles) {
  std::string stored, packed;
  ASSERT_TRUE(UserLibrary::Write(SampleContents(), false, stored));
  ASSERT_TRUE(UserLibrary::Write(SampleContents(), true, packed));
  const size_t storedPayload = stored.size() - UserLibrary::HeaderSize;
  const size_t packedPayload = packed.size() - UserLibrary::HeaderSize;

  std::string flipped = stored;
  // Byte 20 of the payload lies in the name field of the first member header, where the archive
  // still looks well formed; the checksum is what reveals the change.
  flipped[UserLibrary::HeaderSize + 20] ^= 1;
  std::string flippedPacked = packed;
  flippedPacked[UserLibrary::HeaderSize + 10] ^= 0x55;
  std::string flags = stored;
  // Write produces the flag values 0 and 1, so 2 is a bit that Read does not know.
  SetUint32(flags, 8, 2);
  std::string bomb = packed;
  // Deflate expands by at most about 1032 to 1, so this size cannot be reached: 100 packed bytes
  // would claim 103265.
  SetUint32(bomb, 12, static_cast<uint32_t>(packedPayload * 1032 + 65));
  std::string sizes = stored;
  SetUint32(sizes, 12, static_cast<uint32_t>(storedPayload - 1));
  std::string tooBig = packed;
  // The limit plus one must still fit in 32 bits, or the cast would wrap to a small size.
  SetUint32(tooBig, 12, static_cast<uint32_t>(UserLibrary::PayloadLimit + 1));
  // StoredLibrary gives its cases a matching checksum, so that reading gets as far as the archive
  // itself. In the one cut to 100 bytes, signature and member header take 68, leaving 32 of the
  // description's 57. A bare signature is a valid archive without members, hence the missing
  // description.
  const struct Case {
    const char* name;
    std::string bytes;
    std::string error;
  } cases[] = {
      {"empty file", "", "not a Korvalith user library (no \"KORVLIB1\" header)"},
      {"an ar archive", "!<arch>\n" + std::string(40, ' '), "not a Korvalith user library (no \"KORVLIB1\" header)"},
      {"header only in part", stored.substr(0, 20), "not a Korvalith user library (no \"KORVLIB1\" header)"},
      {"cut short", stored.substr(0, stored.size() - 3),
       "the library header announces " + std::to_string(storedPayload) + " bytes of content, but " +
           std::to_string(storedPayload - 3) + " follow"},
      {"longer than announced", stored + "x",
       "the library header announces " + std::to_string(storedPayload) + " bytes of content, but " +
           std::to_string(storedPayload + 1) + " follow"},
      {"unknown flag", flags, "unknown flags in the library header"},
      {"sizes disagree when stored", sizes, "the library header gives an impossible content size"},
      {"more than deflate can pack", bomb, "the library header gives an impossible content size"},
      {"over the limit", tooBig, "the library header gives an impossible content size"},
      {"changed byte", flipped, "the library's checksum does not match its content"},
      {"changed compressed byte", flippedPacked, "the compressed content is damaged"},
      {"content not an archive", StoredLibrary("KVOBJ 1\n"),
       "the library's content is damaged: not an ar archive (no \"!<arch>\" signature)"},
      {"archive cut inside", StoredLibrary(stored.substr(UserLibrary::HeaderSize, 100)),
       "the library's content is damaged: member at offset 8 claims 57 bytes, but only 32 follow"},
      {"no description", StoredLibrary("!<arch>\n"), "the library holds no description"},
  };
  for (const Case& c : cases) {
    UserLibrary::Contents contents;
    bool compressed = false;
    std::string error;
    EXPECT_FALSE(UserLibrary::Read(c.bytes, contents, compressed, error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

}  // namespace
