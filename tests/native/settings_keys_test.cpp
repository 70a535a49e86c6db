// AppSettings: defaults, the written layout, the reopen list and round trips.
#include <string>

#include "settings/AppSettings.h"
#include "settings_test_support.h"
#include "test_paths.h"

namespace {

using SettingsTest::ReadBytes;
using SettingsTest::WriteBytes;

// AskScreen takes no argument, so tests hand it the screen size through this variable.
ScreenSize CurrentScreen;
// Counts calls to AskScreen, so a test can tell how often loading asked for the screen.
int ScreenQueries = 0;

ScreenSize AskScreen() {
  ++ScreenQueries;
  return CurrentScreen;
}

// AppSettings and OpenFileList are globals that outlive a single test, so this fixture resets them
// as well as providing the scratch folder. Without that, a test could pass on values an earlier
// one left behind.
class AppSettingsTest : public SettingsTest::ScratchFolder {
 protected:
  // The base SetUp goes first because it creates the folder that PathOf builds on. The 1024 x 768
  // screen set here is the one the default fixture and the 112 and 84 positions below are computed
  // from.
  void SetUp() override {
    ScratchFolder::SetUp();
    AppSettings = AppSettingsRecord{};
    OpenFiles::Clear();
    ScreenQueries = 0;
    CurrentScreen = {1024, 768};
  }

  // The bytes are written in binary mode, so the CRLF line ends in a test's text reach the loader
  // unchanged.
  void LoadFile(const std::string& bytes) {
    WriteBytes(PathOf("Zelvora.prefs"), bytes);
    Settings::Load(PathOf("Zelvora.prefs").c_str(), AskScreen);
  }
};

// The folder is fresh, so the first Load finds no file and takes defaults throughout. Save must
// then give the fixture byte for byte, which fixes key order, spacing and line ends as well as
// values.
TEST_F(AppSettingsTest, FirstRunWritesTheDefaultLayout) {
  Settings::Load(PathOf("Zelvora.prefs").c_str(), AskScreen);
  EXPECT_EQ(ScreenQueries, 6);  // one per screen-dependent key
  ASSERT_TRUE(Settings::Save(PathOf("Zelvora.prefs").c_str()));
  EXPECT_EQ(ReadBytes(PathOf("Zelvora.prefs")), ReadBytes(TestPaths::Fixtures() + "/settings/default-1024x768.prefs"));
}

TEST_F(AppSettingsTest, ScreenDependentDefaults) {
  struct Case {
    ScreenSize Screen;
    int32_t MainX, MainY, BrowserToolX, BrowserToolY, OutputToolX, OutputToolY;
  };
  // Each default is half the screen size plus a fixed offset. For 1024 x 768 the halves are 512
  // and 384, giving 512 - 400 = 112, 384 - 300 = 84, 512 + 200 = 712, 384 - 255 = 129, 512 - 398 =
  // 114 and 384 + 148 = 532. The 0 x 0 row shows that negative positions are not clamped.
  const Case cases[] = {
      {{1024, 768}, 112, 84, 712, 129, 114, 532},
      {{800, 600}, 0, 0, 600, 45, 2, 448},
      {{1025, 769}, 112, 84, 712, 129, 114, 532},  // halving rounds down
      {{0, 0}, -400, -300, 200, -255, -398, 148},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Screen.Width << " x " << c.Screen.Height);
    CurrentScreen = c.Screen;
    // AppSettings still holds the previous case's positions here, so loading an absent file has to
    // overwrite them, not just leave them alone.
    Settings::Load(PathOf("absent.prefs").c_str(), AskScreen);
    EXPECT_EQ(AppSettings.MainX, c.MainX);
    EXPECT_EQ(AppSettings.MainY, c.MainY);
    EXPECT_EQ(AppSettings.BrowserToolX, c.BrowserToolX);
    EXPECT_EQ(AppSettings.BrowserToolY, c.BrowserToolY);
    EXPECT_EQ(AppSettings.OutputToolX, c.OutputToolX);
    EXPECT_EQ(AppSettings.OutputToolY, c.OutputToolY);
  }
}

// The screen is asked again right before each screen-dependent key, so a screen
// that changes during loading is seen key by key.
TEST_F(AppSettingsTest, ScreenIsAskedJustBeforeEachKey) {
  // Being static, the counter can be used by the lambda without a capture. It also keeps its value
  // if the test is repeated in one process, hence the reset below.
  static int call = 0;
  call = 0;
  auto growingScreen = []() -> ScreenSize {
    ++call;
    // Width and height grow at different rates, so each stored position tells which call it came
    // from. Call 3 returns 300 x 30, so BrowserToolX becomes 150 + 200 = 350.
    return {call * 100, call * 10};
  };
  Settings::Load(PathOf("absent.prefs").c_str(), growingScreen);
  EXPECT_EQ(AppSettings.MainX, 50 - 400);         // call 1
  EXPECT_EQ(AppSettings.MainY, 10 - 300);         // call 2
  EXPECT_EQ(AppSettings.BrowserToolX, 150 + 200); // call 3
  EXPECT_EQ(AppSettings.BrowserToolY, 20 - 255);  // call 4
  EXPECT_EQ(AppSettings.OutputToolX, 250 - 398);  // call 5
  EXPECT_EQ(AppSettings.OutputToolY, 30 + 148);   // call 6
}

TEST_F(AppSettingsTest, PartialFileMixesValuesAndDefaults) {
  // Three entries are put in while the file announces two, so the third slot shows whether loading
  // also empties slots beyond the new count.
  OpenFiles::Append("stale entry from before");
  OpenFiles::Append("another stale entry");
  OpenFiles::Append("a third stale entry");
  LoadFile(
      "[FILES]\r\nOpenFiles = 2\r\nFile_1 = C:\\src\\a.c\r\n"
      "[EDITOR]\r\nMainWidth = 640\r\nBrowserState = 3\r\n"
      "[PREFS]\r\nLccPath = C:\\lcc\\bin\\Lcc.exe\r\n");
  EXPECT_EQ(AppSettings.MainWidth, 640);
  EXPECT_EQ(AppSettings.BrowserState, 3);
  EXPECT_EQ(AppSettings.MainX, 112);
  EXPECT_EQ(AppSettings.OutputState, 1);
  EXPECT_EQ(AppSettings.LccPath, "C:\\lcc\\bin\\Lcc.exe");
  EXPECT_EQ(AppSettings.TempPath, "");
  // The announced count stands even though only File_1 is present; the missing path becomes an
  // empty string and does not shorten the list.
  EXPECT_EQ(OpenFileList.Count, 2);
  EXPECT_EQ(OpenFileList.Paths[0], "C:\\src\\a.c");
  EXPECT_EQ(OpenFileList.Paths[1], "");  // File_2 missing
  EXPECT_EQ(OpenFileList.Paths[2], "");  // nothing left over from before
}

// Both ends are included, and the keys count from 1 while the list counts from 0, so File_1
// belongs in Paths[0].
std::string FileLines(int first, int last) {
  std::string lines;
  for (int n = first; n <= last; ++n) lines += "File_" + std::to_string(n) + " = p" + std::to_string(n) + "\r\n";
  return lines;
}

TEST_F(AppSettingsTest, OpenFilesCountIsKeptWithinTheList) {
  struct Case {
    const char* Count;
    int Expected;
  };
  // Negative and non-numeric counts give an empty list, and counts above 100 give 100, even one
  // too large for 32 bits.
  const Case cases[] = {{"-3", 0}, {"-2147483648", 0}, {"abc", 0}, {"100", 100}, {"150", 100}, {"99999999999", 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Count);
    // All 150 paths are present in each case, so a shorter list can only come from the count or
    // the capacity, not from missing lines.
    LoadFile(std::string("[FILES]\r\nOpenFiles = ") + c.Count + "\r\n" + FileLines(1, 150));
    EXPECT_EQ(OpenFileList.Count, c.Expected);
    if (c.Expected > 0) {
      // The last kept slot is checked: for a count of 150 that is Paths[99], which must hold
      // "p100".
      EXPECT_EQ(OpenFileList.Paths[c.Expected - 1], "p" + std::to_string(c.Expected));
    }
  }

  // What was cut off at loading is not written back.
  LoadFile("[FILES]\r\nOpenFiles = 150\r\n" + FileLines(1, 150));
  ASSERT_TRUE(Settings::Save(PathOf("Zelvora.prefs").c_str()));
  const std::string saved = ReadBytes(PathOf("Zelvora.prefs"));
  // The [FILES] section ends the saved file, so comparing the tail also proves that no File_101
  // line follows.
  const std::string tail = "[FILES]\r\nOpenFiles = 100\r\nIsChildMaximized = 0\r\n" + FileLines(1, 100);
  // The sizes are unsigned. If the saved text were shorter than the tail, the subtraction below
  // would wrap round and substr would throw, so the test stops here first.
  ASSERT_GE(saved.size(), tail.size());
  EXPECT_EQ(saved.substr(saved.size() - tail.size()), tail);
}

TEST_F(AppSettingsTest, SaveWritesNoFileKeysForACorruptCount) {
  // The count is set directly, as Append and Clear would not produce a negative one. Save has to
  // write 0 and no File_ lines.
  OpenFileList.Count = -7;
  ASSERT_TRUE(Settings::Save(PathOf("Zelvora.prefs").c_str()));
  const std::string saved = ReadBytes(PathOf("Zelvora.prefs"));
  const std::string tail = "[FILES]\r\nOpenFiles = 0\r\nIsChildMaximized = 0\r\n";
  ASSERT_GE(saved.size(), tail.size());
  EXPECT_EQ(saved.substr(saved.size() - tail.size()), tail);
}

TEST_F(AppSettingsTest, AppendKeepsTheFirstPathsOfAFullList) {
  // With a capacity of 100 this makes 105 calls; p101 to p105 are dropped and push nothing out.
  for (int n = 1; n <= OpenFileCapacity + 5; ++n) OpenFiles::Append("p" + std::to_string(n));
  EXPECT_EQ(OpenFileList.Count, OpenFileCapacity);
  EXPECT_EQ(OpenFileList.Paths[0], "p1");
  EXPECT_EQ(OpenFileList.Paths[OpenFileCapacity - 1], "p100");

  OpenFiles::Clear();
  EXPECT_EQ(OpenFileList.Count, 0);
  OpenFiles::Append("again");
  EXPECT_EQ(OpenFileList.Count, 1);
  EXPECT_EQ(OpenFileList.Paths[0], "again");
  // Slot 1 held "p2" before, so Clear must empty the paths and not only reset the count.
  EXPECT_EQ(OpenFileList.Paths[1], "");
}

TEST_F(AppSettingsTest, ChangedSettingsSurviveARoundTrip) {
  // Loading defaults first gives the fields not changed below realistic values, so the comparison
  // of whole records covers them too.
  Settings::Load(PathOf("absent.prefs").c_str(), AskScreen);
  AppSettings.MainX = -1280;
  AppSettings.MainY = -4;
  AppSettings.MainWidth = 1919;
  AppSettings.IsMainMaximized = 1;
  AppSettings.BrowserToolHeight = 0;
  // This and INT32_MAX below are the ends of the 32-bit range, which must survive being written as
  // text and parsed again.
  AppSettings.BrowserMDIY = INT32_MIN;
  AppSettings.BrowserSplitter = 333;
  AppSettings.BrowserState = 0;
  AppSettings.OutputToolY = 7;
  AppSettings.OutputMDIHeight = INT32_MAX;
  AppSettings.OutputState = 3;
  AppSettings.LccPath = "C:\\Program Files\\lcc\\bin\\Lcc.exe";
  AppSettings.LccLibPath = "C:\\lcc\\bin\\LccLib.exe";
  AppSettings.LibMakerPath = "D:\\Korvalith\\LibraryMaker.exe";
  AppSettings.TempPath = "C:\\Temp dir\\";
  // The blank at the end belongs to the value, so loading must not trim it away.
  AppSettings.UserLibPath = "D:\\Korvalith\\UserLibraries\\ ";
  AppSettings.IsChildMaximized = 1;
  OpenFiles::Append("C:\\src\\main lib.c");
  OpenFiles::Append("C:\\src\\util.h");
  // A path containing " = " comes back whole only if the line is split at its first equals sign.
  OpenFiles::Append("C:\\src\\x = y.c");
  const AppSettingsRecord saved = AppSettings;
  const OpenFileListRecord savedFiles = OpenFileList;
  ASSERT_TRUE(Settings::Save(PathOf("Zelvora.prefs").c_str()));

  // Both globals are wiped after the copies are taken, so whatever matches afterwards must have
  // come from the file.
  AppSettings = AppSettingsRecord{};
  OpenFiles::Clear();
  CurrentScreen = {1920, 1080};  // stored values, not defaults, must come back
  Settings::Load(PathOf("Zelvora.prefs").c_str(), AskScreen);
  EXPECT_EQ(AppSettings, saved);
  EXPECT_EQ(OpenFileList, savedFiles);
}

TEST_F(AppSettingsTest, SaveThatCannotCreateTheFileWritesNothing) {
  Settings::Load(PathOf("absent.prefs").c_str(), AskScreen);
  // Save must report failure without creating the missing parent folder.
  EXPECT_FALSE(Settings::Save(PathOf("no-such-folder/Zelvora.prefs").c_str()));
  EXPECT_FALSE(std::filesystem::exists(PathOf("no-such-folder")));

  // A folder standing where the file should be is left as it was.
  std::filesystem::create_directory(PathOf("Zelvora.prefs"));
  EXPECT_FALSE(Settings::Save(PathOf("Zelvora.prefs").c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("Zelvora.prefs")));
  EXPECT_TRUE(std::filesystem::is_empty(PathOf("Zelvora.prefs")));
}

}  // namespace
