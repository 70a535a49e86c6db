/*
 * Tests the ar archive writer and reader against hand-built bytes, against the system's ar command
 * and against damaged input. Expected archives are put together from Header, so the tests state
 * the layout independently of the writer. The damaged ones are checked by the exact message,
 * including the byte offset of the member at fault.
 */
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "common/ArArchive.h"
#include "tools_test_support.h"

namespace {

using ArArchive::Member;

// Builds one 60-byte member header: 16 bytes of name, 32 of fixed date, owner and mode fields, 10
// of size and a 2-byte end mark. The size therefore starts at byte 48 and the end mark at byte 58,
// which the damage tests below rely on.
std::string Header(const std::string& name, size_t size) {
  std::string header = name;
  header.resize(16, ' ');
  header += "0           0     0     644     ";
  std::string sizeField = std::to_string(size);
  sizeField.resize(10, ' ');
  return header + sizeField + "`\n";
}

TEST(ArArchive, WritesTheCommonFormatByteForByte) {
  // Short names stand in the header with "/"; names over 15 characters go
  // into the "//" table, referred to by their offset; odd sizes get a pad.
  const std::string fifteen = "abcdefghijk.obj";
  // At 16 characters this name leaves no room for the closing "/" in the 16-byte field, while the
  // 15-character one just fits.
  const std::string sixteen = "abcdefghijkl.obj";
  const std::vector<Member> members = {
      {"Util.obj", "odd"}, {fifteen, "even"}, {sixteen, ""}, {"My Lib.obj", "x"}, {"AnotherLongName.obj", "12"}};
  // The first entry takes 16 + 2 = 18 bytes, so the second starts at offset 18 and its member is
  // headed "/18". The header gives the size as 39, without the pad byte.
  const std::string table = sixteen + "/\n" + "AnotherLongName.obj/\n";  // 39 bytes: padded
  const std::string expected = "!<arch>\n" + Header("//", table.size()) + table + "\n" + Header("Util.obj/", 3) +
                               "odd\n" + Header(fifteen + "/", 4) + "even" + Header("/0", 0) +
                               Header("My Lib.obj/", 1) + "x\n" + Header("/18", 2) + "12";
  EXPECT_EQ(ArArchive::Write(members), expected);
  // An archive without members is just the signature, with no empty name table.
  EXPECT_EQ(ArArchive::Write({}), "!<arch>\n");

  std::vector<Member> back;
  std::string error;
  ASSERT_TRUE(ArArchive::Read(expected, back, error)) << error;
  EXPECT_EQ(back, members);
}

// Reading the archive with ar catches a mistake that our own writer and reader might share.
TEST(ArArchive, ArListsWhatTheWriterWrote) {
  ToolsTest::ScratchFolder folder;
  const std::vector<Member> members = {{"Util.obj", "KVOBJ 1\n"}, {"A rather long name.obj", "x"}, {"Io.obj", ""}};
  const std::string path = folder / "lib.lib";
  ToolsTest::WriteBytes(path, ArArchive::Write(members));

  // Error output is folded into the listing, so the check of the exit status can show why ar
  // failed.
  FILE* ar = popen(("ar t '" + path + "' 2>&1").c_str(), "r");
  ASSERT_NE(ar, nullptr);
  std::string listing;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, ar)) listing += buffer;
  EXPECT_EQ(pclose(ar), 0) << listing;
  EXPECT_EQ(listing, "Util.obj\nA rather long name.obj\nIo.obj\n");

  // And ar's own extraction gives back the bytes of a member.
  ASSERT_EQ(system(("cd '" + folder.Path + "' && ar x lib.lib 'A rather long name.obj'").c_str()), 0);
  EXPECT_EQ(ToolsTest::ReadBytes(folder / "A rather long name.obj"), "x");
}

TEST(ArArchive, ReadsSymbolTablesAndLenientPadding) {
  // A GNU symbol table (a count of 0) is skipped; the last pad byte is missing.
  const std::string bytes = "!<arch>\n" + Header("/", 4) + std::string(4, '\0') + Header("a.obj/", 1) + "z";
  std::vector<Member> members;
  std::string error;
  ASSERT_TRUE(ArArchive::Read(bytes, members, error)) << error;
  EXPECT_EQ(members, (std::vector<Member>{{"a.obj", "z"}}));
}

TEST(ArArchive, RefusesDamagedArchivesWithTheReason) {
  const std::string good = ArArchive::Write({{"a.obj", "abc"}});
  std::string badSize = good;
  // The first header follows the 8-byte signature, so 8 + 48 is its size field; "9x" begins like a
  // number but must not be read as 9.
  badSize.replace(8 + 48, 3, "9x ");
  std::string badMagic = good;
  badMagic[8 + 58] = '!';
  // The intact archive is 8 + 60 + 3 + 1 = 72 bytes, so cutting it at 70 leaves 2 of the 3 data
  // bytes. The later offsets follow the same sum: a 4-byte table puts the next header at 8 + 60 +
  // 4 = 72, a 2-byte one at 70 and an empty member at 68.
  const struct Case {
    std::string bytes;
    std::string error;
  } cases[] = {
      {"", "not an ar archive (no \"!<arch>\" signature)"},
      {"KVOBJ 1\nsource a.c\n", "not an ar archive (no \"!<arch>\" signature)"},
      {good.substr(0, 40), "member header at offset 8 is cut short"},
      {good.substr(0, 70), "member at offset 8 claims 3 bytes, but only 2 follow"},
      {"!<arch>\n" + Header("a.obj/", 4000000000u) + "abc",
       "member at offset 8 claims 4000000000 bytes, but only 3 follow"},
      {badSize, "malformed member header at offset 8"},
      {badMagic, "malformed member header at offset 8"},
      {"!<arch>\n" + Header("/5", 0), "member at offset 8 has a long name outside the long-name table"},
      {"!<arch>\n" + Header("//", 4) + "abcd" + Header("/0", 0), "unterminated long name for the member at offset 72"},
      {"!<arch>\n" + Header("//", 2) + "a\n" + Header("//", 0), "second long-name table at offset 70"},
      {"!<arch>\n" + Header("#1/10", 10) + "a.obj12345",
       "member at offset 8 has a BSD-style name, which is not supported"},
      {"!<arch>\n" + Header("/", 0) + Header("", 0), "member at offset 68 has no name"},
  };
  for (const Case& c : cases) {
    std::vector<Member> members;
    std::string error;
    EXPECT_FALSE(ArArchive::Read(c.bytes, members, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
