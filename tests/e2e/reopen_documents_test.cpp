// The documents open at exit come back at the next start: in reverse order, so
// the one listed first is active, and maximised when it was. A listed file
// that cannot be opened is reported, skipped and dropped from the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "E2eHarness.h"

namespace {

// The titles of the MDI windows from the topmost down.
std::vector<std::string> DocumentWindows(HWND frame) {
  std::vector<std::string> titles;
  HWND mdiClient = FindWindowExA(frame, nullptr, "MDIClient", nullptr);
  for (HWND child = GetWindow(mdiClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char title[256] = {};
    GetWindowTextA(child, title, sizeof title);
    titles.push_back(title);
  }
  return titles;
}

TEST(ReopenDocuments, ListedFilesReopenInReverseOrderMissingOnesAreReportedAndDropped) {
  struct Case {
    const char* Name;
    std::vector<std::string> Existing;  // of a.c, b.c, c.h (listed in this order)
    std::vector<std::string> Reported;  // files reported missing, in the order tried
    std::vector<std::string> Windows;   // topmost first
    const char* WrittenFiles;           // the [FILES] group written at exit, {} for the folder
  };
  const Case cases[] = {
      {"all present", {"a.c", "b.c", "c.h"}, {}, {"a.c", "b.c", "c.h"},
       "OpenFiles = 3\r\nIsChildMaximized = 1\r\nFile_1 = {}a.c\r\nFile_2 = {}b.c\r\nFile_3 = {}c.h\r\n"},
      {"middle one missing", {"a.c", "c.h"}, {"b.c"}, {"a.c", "c.h"},
       "OpenFiles = 2\r\nIsChildMaximized = 1\r\nFile_1 = {}a.c\r\nFile_2 = {}c.h\r\n"},
      {"none present", {}, {"c.h", "b.c", "a.c"}, {}, "OpenFiles = 0\r\nIsChildMaximized = 0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    E2e::ProgramFolder folder;
    auto inFolder = [&folder](std::string text) {
      for (size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at))
        text.replace(at, 2, folder.Path);
      return text;
    };
    for (const std::string& name : c.Existing) ASSERT_TRUE(E2e::WriteFileBytes(folder.Path + name, "int x;\r\n"));
    // LccPath keeps the Preferences dialog away: it opens by itself while no compiler is set.
    ASSERT_TRUE(E2e::WriteFileBytes(
        folder.Path + "Zelvora.prefs",
        inFolder("[PREFS]\r\nLccPath = C:\\lcc\\Lcc.exe\r\n[FILES]\r\nOpenFiles = 3\r\nIsChildMaximized = 1\r\n"
                 "File_1 = {}a.c\r\nFile_2 = {}b.c\r\nFile_3 = {}c.h\r\n")));

    std::vector<E2e::SeenBox> boxes;
    E2e::RunningProgram program = E2e::Start(folder, &boxes);
    ASSERT_NE(program.Frame, nullptr);
    EXPECT_EQ(E2e::FindProgramWindow(program, "Zelvora - Preferences"), nullptr);
    ASSERT_EQ(boxes.size(), c.Reported.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i].Title, "Zelvora");
      EXPECT_EQ(boxes[i].Text, "Can't Open File!\r" + folder.Path + c.Reported[i]);
    }
    EXPECT_EQ(DocumentWindows(program.Frame), c.Windows);
    HWND mdiClient = FindWindowExA(program.Frame, nullptr, "MDIClient", nullptr);
    auto active = reinterpret_cast<HWND>(SendMessageA(mdiClient, WM_MDIGETACTIVE, 0, 0));
    EXPECT_EQ(active != nullptr && IsZoomed(active), !c.Windows.empty()) << "the active document is maximised";
    EXPECT_EQ(E2e::Close(program), 0);

    const std::string written = E2e::ReadFileBytes(folder.Path + "Zelvora.prefs");
    EXPECT_NE(written.find("[FILES]\r\n" + inFolder(c.WrittenFiles)), std::string::npos) << written;
  }
}

}  // namespace
