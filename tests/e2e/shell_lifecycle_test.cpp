// The program's start-up and shutdown as a user meets them: where the frame
// opens, and what is written to the settings file at exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "E2eHarness.h"

namespace {

// Finds a key only where a line break stands before it, so a longer key ending in the same letters
// does not match, and a key on the very first line counts as missing. The `2` skips that CR LF.
// When the value's line has no CR LF after it, the count passed to substr is huge and the rest of
// the file is returned.
std::string SettingsValue(const std::string& file, const std::string& key) {
  std::string prefix = key + " = ";
  size_t at = file.find("\r\n" + prefix);
  if (at == std::string::npos) return "<missing>";
  at += 2 + prefix.size();
  return file.substr(at, file.find("\r\n", at) - at);
}

// GoogleTest builds a new fixture for each test, so `folder` starts without a settings file and is
// removed afterwards.
class ShellLifecycle : public ::testing::Test {
 protected:
  std::string Prefs() const { return folder.Path + "Zelvora.prefs"; }
  E2e::ProgramFolder folder;
};

TEST_F(ShellLifecycle, FirstStartOpensCentredFrameAndWritesDefaultSettings) {
  // The frame position and the fixture below hold for this screen size only, so another size ends
  // the test here.
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024) << "tests expect a 1024 x 768 screen";
  ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  E2e::RunningProgram program = E2e::Start(folder);
  ASSERT_NE(program.Frame, nullptr);
  RECT outer;
  GetWindowRect(program.Frame, &outer);
  // A centred frame with this corner is 800 x 600: 1024 - 2 * 112 = 800 and 768 - 2 * 84 = 600.
  EXPECT_EQ(outer.left, 112);
  EXPECT_EQ(outer.top, 84);
  EXPECT_FALSE(IsZoomed(program.Frame));
  // No compiler is set yet: the Preferences dialog has opened by itself,
  // with its five fields empty.
  HWND preferences = E2e::FindProgramWindow(program, "Zelvora - Preferences");
  ASSERT_NE(preferences, nullptr);
  EXPECT_TRUE(IsWindowVisible(preferences));
  std::vector<std::string> fields;
  // Each call goes on after the child found last; nullptr starts at the first one.
  for (HWND child = FindWindowExA(preferences, nullptr, "Edit", nullptr); child;
       child = FindWindowExA(preferences, child, "Edit", nullptr)) {
    char text[MAX_PATH] = {};
    GetWindowTextA(child, text, sizeof text);
    fields.push_back(text);
  }
  // Comparing whole vectors checks the number of fields as well as their being empty.
  EXPECT_EQ(fields, std::vector<std::string>(5, ""));
  EXPECT_EQ(E2e::Close(program), 0);

  // Read after Close, because the settings are written at exit. The comparison is byte for byte,
  // so key order and line ends count too.
  std::string expected = E2e::ReadFileBytes(E2e::FixturePath("settings/default-1024x768.prefs"));
  ASSERT_FALSE(expected.empty()) << "fixture missing";
  EXPECT_EQ(E2e::ReadFileBytes(Prefs()), expected);
}

TEST_F(ShellLifecycle, MaximisedFrameIsRestoredFromAndWrittenBackWithItsNormalGeometry) {
  std::string prefs = E2e::ReadFileBytes(E2e::FixturePath("settings/default-1024x768.prefs"));
  ASSERT_FALSE(prefs.empty());
  // A failed ASSERT in here leaves only the lambda: the failure is recorded, but the test goes on
  // with `prefs` unchanged.
  auto set = [&](const std::string& key, const std::string& value) {
    std::string line = "\r\n" + key + " = ";
    size_t at = prefs.find(line);
    ASSERT_NE(at, std::string::npos) << key;
    at += line.size();
    prefs.replace(at, prefs.find("\r\n", at) - at, value);
  };
  // The first key follows the group line.
  prefs.replace(prefs.find("MainX = 112"), 11, "MainX = 150");
  set("MainY", "60");
  set("MainWidth", "640");
  set("MainHeight", "480");
  set("IsMainMaximized", "1");
  ASSERT_TRUE(E2e::WriteFileBytes(Prefs(), prefs));

  E2e::RunningProgram program = E2e::Start(folder);
  ASSERT_NE(program.Frame, nullptr);
  EXPECT_TRUE(IsZoomed(program.Frame));
  EXPECT_EQ(E2e::Close(program), 0);

  std::string written = E2e::ReadFileBytes(Prefs());
  // The sizes must be the stored 640 x 480, not those of the maximised window.
  EXPECT_EQ(SettingsValue(written, "IsMainMaximized"), "1");
  EXPECT_EQ(SettingsValue(written, "MainY"), "60");
  EXPECT_EQ(SettingsValue(written, "MainWidth"), "640");
  EXPECT_EQ(SettingsValue(written, "MainHeight"), "480");
  EXPECT_NE(written.find("[EDITOR]\r\nMainX = 150\r\n"), std::string::npos);
}

TEST_F(ShellLifecycle, UnwritableSettingsFileStillEndsWithCodeZeroAndWritesNothing) {
  // A folder in the settings file's place: the file can be neither read nor
  // created (a plain permission change would not stop root).
  ASSERT_TRUE(CreateDirectoryA(Prefs().c_str(), nullptr));
  E2e::RunningProgram program = E2e::Start(folder);
  ASSERT_NE(program.Frame, nullptr);
  // Close gives -1 when a message box shows, so 0 also means that the failed write raised none.
  EXPECT_EQ(E2e::Close(program), 0);
  EXPECT_TRUE(GetFileAttributesA(Prefs().c_str()) & FILE_ATTRIBUTE_DIRECTORY);

  int entries = 0;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((folder.Path + "*").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  do {
    std::string name = data.cFileName;
    if (name != "." && name != "..") ++entries;
  } while (FindNextFileA(find, &data));
  FindClose(find);
  EXPECT_EQ(entries, 2) << "only Zelvora.exe and the Zelvora.prefs folder";
}

}  // namespace
