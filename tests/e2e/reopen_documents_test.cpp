// The documents open at exit come back at the next start: in reverse order, so
// the one listed first is active, and maximised when it was.
#include <gtest/gtest.h>

#include <string>

#include "E2eHarness.h"

namespace {


TEST(ReopenDocuments, ListedFilesReopenInReverseOrderAndAreWrittenBackTopmostFirst) {
  E2e::ProgramFolder folder = E2e::MakeProgramFolder();
  for (const char* name : {"a.c", "b.c", "c.h"}) {
    ASSERT_TRUE(E2e::WriteFileBytes(folder.Path + name, "int x;\r\n"));
  }
  std::string prefs = "[FILES]\r\nOpenFiles = 3\r\nIsChildMaximized = 1\r\nFile_1 = " + folder.Path +
                      "a.c\r\nFile_2 = " + folder.Path + "b.c\r\nFile_3 = " + folder.Path + "c.h\r\n";
  // Keep the Preferences dialog away: it opens by itself while no compiler is set.
  prefs = "[PREFS]\r\nLccPath = C:\\lcc\\Lcc.exe\r\n" + prefs;
  ASSERT_TRUE(E2e::WriteFileBytes(folder.Path + "Zelvora.prefs", prefs));

  E2e::RunningProgram program = E2e::Start(folder);
  ASSERT_NE(program.Frame, nullptr);
  HWND mdiClient = FindWindowExA(program.Frame, nullptr, "MDIClient", nullptr);
  ASSERT_NE(mdiClient, nullptr);
  auto active = reinterpret_cast<HWND>(SendMessageA(mdiClient, WM_MDIGETACTIVE, 0, 0));
  ASSERT_NE(active, nullptr);
  EXPECT_TRUE(IsZoomed(active));
  EXPECT_EQ(E2e::Close(program), 0);

  std::string written = E2e::ReadFileBytes(folder.Path + "Zelvora.prefs");
  std::string expected = "[FILES]\r\nOpenFiles = 3\r\nIsChildMaximized = 1\r\nFile_1 = " + folder.Path +
                         "a.c\r\nFile_2 = " + folder.Path + "b.c\r\nFile_3 = " + folder.Path +
                         "c.h\r\n";
  EXPECT_NE(written.find(expected), std::string::npos) << written;
  EXPECT_EQ(written.find("Can't"), std::string::npos);
  E2e::RemoveProgramFolder(folder);
}

}  // namespace
