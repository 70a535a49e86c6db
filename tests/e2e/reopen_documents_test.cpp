// The documents open at exit come back at the next start: in reverse order, so
// the one listed first is active, and maximised when it was. A listed file
// that cannot be opened, or that names a device, is reported, skipped and
// dropped from the list; a file listed twice is opened once.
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
  const std::string missing = "Can't Open File!\r{}";
  struct Case {
    const char* Name;
    std::vector<std::string> Listed;    // File_1, File_2, ... ({} for the folder)
    std::vector<std::string> Existing;  // the files written before the start
    std::vector<std::string> Reported;  // the boxes shown, in the order the files are tried
    std::vector<std::string> Windows;   // topmost first
    const char* WrittenFiles;           // the [FILES] group written at exit
  };
  const std::vector<std::string> abc = {"{}a.c", "{}b.c", "{}c.h"};
  const Case cases[] = {
      {"all present", abc, {"a.c", "b.c", "c.h"}, {}, {"a.c", "b.c", "c.h"},
       "OpenFiles = 3\r\nIsChildMaximized = 1\r\nFile_1 = {}a.c\r\nFile_2 = {}b.c\r\nFile_3 = {}c.h\r\n"},
      {"middle one missing", abc, {"a.c", "c.h"}, {missing + "b.c"}, {"a.c", "c.h"},
       "OpenFiles = 2\r\nIsChildMaximized = 1\r\nFile_1 = {}a.c\r\nFile_2 = {}c.h\r\n"},
      {"none present", abc, {}, {missing + "c.h", missing + "b.c", missing + "a.c"}, {},
       "OpenFiles = 0\r\nIsChildMaximized = 0\r\n"},
      // A device name is skipped as a missing file is; a file listed twice,
      // however written, gets one window, which comes forward again where the
      // list names it the second time.
      {"a device and files listed twice",
       {"{}sub/../A.C", "{}nul.c", "{}.\\B.C", "{}a.c", "{}b.c"},
       {"a.c", "b.c"},
       {missing + "nul.c\rWindows reserves the name NUL, with or without an extension, for a device."},
       {"a.c", "b.c"},
       "OpenFiles = 2\r\nIsChildMaximized = 1\r\nFile_1 = {}a.c\r\nFile_2 = {}b.c\r\n"},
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
    std::string prefs = "[PREFS]\r\nLccPath = C:\\lcc\\Lcc.exe\r\n[FILES]\r\nOpenFiles = " +
                        std::to_string(c.Listed.size()) + "\r\nIsChildMaximized = 1\r\n";
    for (size_t i = 0; i < c.Listed.size(); ++i) prefs += "File_" + std::to_string(i + 1) + " = " + c.Listed[i] + "\r\n";
    ASSERT_TRUE(E2e::WriteFileBytes(folder.Path + "Zelvora.prefs", inFolder(prefs)));

    std::vector<E2e::SeenBox> boxes;
    E2e::RunningProgram program = E2e::Start(folder, &boxes);
    ASSERT_NE(program.Frame, nullptr);
    EXPECT_EQ(E2e::FindProgramWindow(program, "Zelvora - Preferences"), nullptr);
    ASSERT_EQ(boxes.size(), c.Reported.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i].Title, "Zelvora");
      EXPECT_EQ(boxes[i].Text, inFolder(c.Reported[i]));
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
