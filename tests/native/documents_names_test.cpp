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

TEST(DocumentsNames, DeviceNamesInAnyFolderCaseAndExtension) {
  struct Case {
    const char* Path;
    const char* Device;  // "" for a file
  };
  const Case cases[] = {
      // Every device, bare and with an extension, in a folder.
      {"CON", "CON"}, {"prn.c", "PRN"}, {"C:\\src\\aux.h", "AUX"}, {"C:\\src\\nul.c", "NUL"},
      {"com1", "COM1"}, {"COM9.txt", "COM9"}, {"lpt1.c", "LPT1"}, {"C:\\LPT9", "LPT9"},
      // Letter case, more dots, trailing dots and blanks, a colon.
      {"Nul.C", "NUL"}, {"con.tar.gz", "CON"}, {"nul.", "NUL"}, {"nul..", "NUL"}, {"nul ", "NUL"},
      {"Con .h", "CON"}, {"nul  . c", "NUL"}, {"con:", "CON"}, {"nul:.c", "NUL"},
      // Either separator, a drive-relative name, the device namespace.
      {"src/con.h", "CON"}, {"C:/x\\prn", "PRN"}, {"C:nul.c", "NUL"}, {"\\\\.\\nul", "NUL"},
      // Files: longer or shorter names, other digits, a leading blank, the
      // name elsewhere than before the first dot, a device-named folder.
      {"null.c", ""}, {"nu.c", ""}, {"anul.c", ""}, {"nul1.c", ""}, {"com0.c", ""}, {"lpt10", ""},
      {"com.c", ""}, {"console.h", ""}, {" nul.c", ""}, {"x.nul", ""}, {"my.con.h", ""},
      {"C:\\nul\\x.c", ""}, {"C:\\con\\", ""}, {"", ""}, {"C:", ""}, {".c", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReservedDeviceName(c.Path), c.Device) << "[" << c.Path << "]";
}

}  // namespace
