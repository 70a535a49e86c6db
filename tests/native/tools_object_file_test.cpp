/*
 * Pins down the text format of object files: a signature line, then one keyword and name per line.
 * ObjectFile::Write is compared with exact bytes, and ObjectFile::Read must restore the same
 * record, tolerate CR LF and blank lines, and refuse malformed input with a fixed message.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/ObjectFile.h"

namespace {

TEST(ObjectFile, WritesTheDocumentedBytesAndReadsThemBack) {
  const ObjectFile::Record record{"util.c", {"Util_Add", "Util_Sub"}, {"Util_Counter"}, {"printf"}};
  const std::string bytes = ObjectFile::Write(record);
  // The order is fixed as source, functions, data, used names; a change here changes the file
  // format.
  EXPECT_EQ(bytes,
            "KVOBJ 1\nsource util.c\nfunc Util_Add\nfunc Util_Sub\ndata Util_Counter\nuses printf\n");

  ObjectFile::Record back;
  std::string error;
  ASSERT_TRUE(ObjectFile::Read(bytes, back, error)) << error;
  EXPECT_EQ(back.Source, "util.c");
  EXPECT_EQ(back.Functions, record.Functions);
  EXPECT_EQ(back.Data, record.Data);
  EXPECT_EQ(back.Uses, record.Uses);
}

TEST(ObjectFile, AcceptsCrLfAndBlankLines) {
  ObjectFile::Record record;
  std::string error;
  ASSERT_TRUE(ObjectFile::Read("KVOBJ 1\r\nsource a.c\r\n\r\nfunc f\r\n", record, error)) << error;
  EXPECT_EQ(record.Functions, std::vector<std::string>{"f"});
}

TEST(ObjectFile, RefusesMalformedFiles) {
  struct Case {
    const char* bytes;
    const char* error;
  } cases[] = {
      {"", "empty object file"},
      {"!<arch>\n", "not an object file (no \"KVOBJ 1\" signature)"},
      {"KVOBJ 1\nfunc f\n", "object file names no source"},
      {"KVOBJ 1\nsource a.c\nfunc 9lives\n", "malformed object file at line 3"},
      {"KVOBJ 1\nsource a.c\nfunc\n", "malformed object file at line 3"},
      {"KVOBJ 1\nsource a.c\nsource b.c\n", "malformed object file at line 3"},
      {"KVOBJ 1\nsource a.c\nlabel x\n", "malformed object file at line 3"},
  };
  for (const Case& c : cases) {
    ObjectFile::Record record;
    std::string error;
    EXPECT_FALSE(ObjectFile::Read(c.bytes, record, error)) << c.bytes;
    EXPECT_EQ(error, c.error) << c.bytes;
  }
}

}  // namespace
