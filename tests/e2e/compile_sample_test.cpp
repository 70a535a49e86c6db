// A new user's first build: Zelvora set up as the run command sets it up (the
// three build tools beside it, a Temp and a UserLibraries folder), the sample
// library's main source open, F5 pressed. The library must appear in
// UserLibraries, Temp must be left empty, and the Compiler Output must end
// with the result line.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "E2eHarness.h"

namespace {

// Copies every file of `from` (not its subfolders) into `to`.
void CopyFolderFiles(const std::string& from, const std::string& to) {
  CreateDirectoryA(to.c_str(), nullptr);
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((from + "*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      CopyFileA((from + found.cFileName).c_str(), (to + found.cFileName).c_str(), FALSE);
  } while (FindNextFileA(find, &found));
  FindClose(find);
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((folder + "*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  } while (FindNextFileA(find, &found));
  FindClose(find);
  return names;
}

BOOL CALLBACK FindOutputPanel(HWND window, LPARAM result) {
  char title[64] = {};
  GetWindowTextA(window, title, sizeof title);
  if (std::string(title) != "Compiler Output") return TRUE;
  *reinterpret_cast<HWND*>(result) = window;
  return FALSE;
}

// The Compiler Output list; the panel starts docked, as a child of the frame.
HWND OutputList(HWND frame) {
  HWND panel = nullptr;
  EnumChildWindows(frame, FindOutputPanel, reinterpret_cast<LPARAM>(&panel));
  return panel ? FindWindowExA(panel, nullptr, "ListBox", nullptr) : nullptr;
}

TEST(CompileSample, F5BuildsTheSampleLibraryWithTheBuildToolsBesideZelvora) {
  E2e::ProgramFolder folder;
  const std::string build = E2e::BuildFolder();
  for (const char* tool : {"Lcc.exe", "LccLib.exe", "LibraryMaker.exe"}) {
    ASSERT_TRUE(CopyFileA((build + tool).c_str(), (folder.Path + tool).c_str(), FALSE)) << tool;
  }
  CopyFolderFiles(build + "include\\", folder.Path + "include\\");
  const std::string temp = folder.Path + "Temp\\";
  const std::string userLibs = folder.Path + "UserLibraries\\";
  const std::string sample = folder.Path + "KvString\\";
  CreateDirectoryA(temp.c_str(), nullptr);
  CreateDirectoryA(userLibs.c_str(), nullptr);
  CopyFolderFiles(E2e::SamplePath("KvString/"), sample);
  ASSERT_TRUE(E2e::FileExists(sample + "KvString.c"));
  ASSERT_TRUE(E2e::WriteFileBytes(folder.Path + "Zelvora.prefs",
                                  "[PREFS]\r\nLccPath = " + folder.Path + "Lcc.exe\r\nLccLibPath = " + folder.Path +
                                      "LccLib.exe\r\nLibMakerPath = " + folder.Path +
                                      "LibraryMaker.exe\r\nTempPath = " + temp + "\r\nUserLibPath = " + userLibs +
                                      "\r\n;\r\n[FILES]\r\nOpenFiles = 1\r\nIsChildMaximized = 1\r\nFile_1 = " +
                                      sample + "KvString.c\r\n"));

  E2e::RunningProgram program = E2e::Start(folder);
  ASSERT_NE(program.Frame, nullptr);
  HWND output = OutputList(program.Frame);
  ASSERT_NE(output, nullptr);

  // F5 through the frame's shortcut, as a key press reaches it.
  PostMessageA(program.Frame, WM_KEYDOWN, VK_F5, 0);
  PostMessageA(program.Frame, WM_KEYUP, VK_F5, 0xC0000000);
  ASSERT_TRUE(E2e::WaitUntil([&] { return E2e::FindProgramWindow(program, "Compiling....") != nullptr; }))
      << "F5 started no build";
  // A failure shows its message box before the progress window closes.
  E2e::WaitUntil([&] {
    return !E2e::VisibleBox(program).empty() || !E2e::FindProgramWindow(program, "Compiling....");
  });
  ASSERT_EQ(E2e::VisibleBox(program), "") << "the build failed";
  ASSERT_EQ(E2e::FindProgramWindow(program, "Compiling...."), nullptr) << "the build did not end";

  const std::vector<std::string> lines = E2e::ListBoxItems(output);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "");
  EXPECT_EQ(lines.back(), "Compilation successfull!");
  EXPECT_EQ(FilesIn(userLibs), std::vector<std::string>{"KvString"});
  EXPECT_EQ(FilesIn(temp), std::vector<std::string>{}) << "a temporary file of the build was left behind";

  const std::string listing = E2e::RunConsole(folder.Path + "LibraryMaker.exe",
                                              "/LIST \"" + userLibs + "KvString\"", folder.Path);
  EXPECT_NE(listing.find("Library:     KvString\n"), std::string::npos) << listing;
  for (const char* function : {"KvStr_Length", "KvStr_ToUpper"}) {
    EXPECT_NE(listing.find("\n  " + std::string(function)), std::string::npos) << function << "\n" << listing;
  }
  EXPECT_EQ(E2e::Close(program), 0);
}

}  // namespace
