// File-name rules of documents: C-source test, Save As extensions, folders.
#include <gtest/gtest.h>

#include "core/Paths.h"
#include "documents/DocumentNames.h"

namespace {

using namespace DocumentNames;

TEST(DocumentsNames, CSourceFollowsTheLastExtensionIgnoringCase) {
  struct Case {
    const char* Name;
    bool IsC;
  };
  const Case cases[] = {
      {"main.c", true},       {"MAIN.C", true},         {"LIB.H", true},
      {"util.h", true},       {"notes.txt", false},     {"util", false},
      {"x.cc", false},        {"x.cpp", false},         {"archive.c.bak", false},
      {"old.txt.c", true},    {".c", true},             {"c", false},
      {"x.", false},          {"C:\\my.c\\notes", false}, {"C:\\src.d\\io.h", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsCSourceName(c.Name), c.IsC) << c.Name;
}

TEST(DocumentsNames, FileNameAndFolderParts) {
  EXPECT_EQ(Paths::FilePart("C:\\src\\main.c"), "main.c");
  EXPECT_EQ(Paths::FilePart("main.c"), "main.c");
  EXPECT_EQ(Paths::FilePart("C:\\src\\"), "");
  EXPECT_EQ(Paths::FolderPart("C:\\src\\main.c"), "C:\\src\\");
  EXPECT_EQ(Paths::FolderPart("main.c"), "");
  EXPECT_EQ(Paths::FolderPart(""), "");
}

TEST(DocumentsNames, SaveAsAddsTheFilterExtensionOnlyToNamesWithoutOne) {
  struct Case {
    const char* Typed;
    int Filter;
    const char* Stored;
  };
  const Case cases[] = {
      {"C:\\src\\util", CFilesFilter, "C:\\src\\util.c"},
      {"C:\\src\\util", CHeadersFilter, "C:\\src\\util.h"},
      {"C:\\src\\util", AllFilesFilter, "C:\\src\\util"},
      {"C:\\src\\util.txt", CFilesFilter, "C:\\src\\util.txt"},
      {"C:\\src\\util.c", CHeadersFilter, "C:\\src\\util.c"},
      // A dot in a folder name is not the file's extension.
      {"C:\\my.src\\util", CHeadersFilter, "C:\\my.src\\util.h"},
      {"C:\\src\\util", -1, "C:\\src\\util"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WithFilterExtension(c.Typed, c.Filter), c.Stored) << c.Typed << " filter " << c.Filter;
}

TEST(DocumentsNames, TemporarySaveNameStaysInTheSameFolder) {
  const std::string temporary = TemporarySaveName("C:\\src\\main.c");
  EXPECT_EQ(Paths::FolderPart(temporary), "C:\\src\\");
  EXPECT_NE(temporary, "C:\\src\\main.c");
}

}  // namespace
