// AppSettings: the settings record, the reopen list and the key table that
// loads, saves and defaults them.
#include "settings/AppSettings.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "settings/SettingsFile.h"

AppSettingsRecord AppSettings;
OpenFileListRecord OpenFileList;

namespace {

// What a key line holds, and so which reader and writer it takes.
enum class KeyKind {
  Number,        // an int32_t field of AppSettings
  Text,          // a std::string field of AppSettings
  OpenFileCount, // OpenFileList.Count
  OpenFilePaths, // File_1 ... File_n of OpenFileList, n = its count
};

// A number default: Offset alone, or half the screen's width or height (an
// arithmetic right shift, rounding down) plus Offset.
enum class ScreenAxis { None, Width, Height };

struct NumberDefault {
  ScreenAxis Axis;
  int32_t Offset;
};

struct SettingKey {
  const char* Group;
  const char* Name;
  KeyKind Kind;
  int32_t AppSettingsRecord::*Number;
  std::string AppSettingsRecord::*Text;
  NumberDefault Default;
  bool SeparatorAfter;  // the writer puts a lone ";" line after this key
};

constexpr SettingKey Long(const char* group, const char* name, int32_t AppSettingsRecord::*field,
                          NumberDefault value, bool separatorAfter = false) {
  return {group, name, KeyKind::Number, field, nullptr, value, separatorAfter};
}

constexpr SettingKey Path(const char* name, std::string AppSettingsRecord::*field, bool separatorAfter = false) {
  return {"PREFS", name, KeyKind::Text, nullptr, field, {ScreenAxis::None, 0}, separatorAfter};
}

constexpr NumberDefault Fixed(int32_t value) { return {ScreenAxis::None, value}; }
constexpr NumberDefault HalfWidth(int32_t offset) { return {ScreenAxis::Width, offset}; }
constexpr NumberDefault HalfHeight(int32_t offset) { return {ScreenAxis::Height, offset}; }

using R = AppSettingsRecord;

// Every key of the file, in the order it is read at start-up and written at exit.
const SettingKey Keys[] = {
    Long("EDITOR", "MainX", &R::MainX, HalfWidth(-400)),
    Long("EDITOR", "MainY", &R::MainY, HalfHeight(-300)),
    Long("EDITOR", "MainWidth", &R::MainWidth, Fixed(800)),
    Long("EDITOR", "MainHeight", &R::MainHeight, Fixed(600)),
    Long("EDITOR", "IsMainMaximized", &R::IsMainMaximized, Fixed(0), true),

    Long("EDITOR", "BrowserToolX", &R::BrowserToolX, HalfWidth(200)),
    Long("EDITOR", "BrowserToolY", &R::BrowserToolY, HalfHeight(-255)),
    Long("EDITOR", "BrowserToolWidth", &R::BrowserToolWidth, Fixed(200)),
    Long("EDITOR", "BrowserToolHeight", &R::BrowserToolHeight, Fixed(555)),
    Long("EDITOR", "BrowserMDIX", &R::BrowserMDIX, Fixed(50)),
    Long("EDITOR", "BrowserMDIY", &R::BrowserMDIY, Fixed(50)),
    Long("EDITOR", "BrowserMDIWidth", &R::BrowserMDIWidth, Fixed(300)),
    Long("EDITOR", "BrowserMDIHeight", &R::BrowserMDIHeight, Fixed(400)),
    Long("EDITOR", "BrowserSplitter", &R::BrowserSplitter, Fixed(120)),
    Long("EDITOR", "BrowserState", &R::BrowserState, Fixed(1), true),

    Long("EDITOR", "OutputToolX", &R::OutputToolX, HalfWidth(-398)),
    Long("EDITOR", "OutputToolY", &R::OutputToolY, HalfHeight(148)),
    Long("EDITOR", "OutputToolWidth", &R::OutputToolWidth, Fixed(595)),
    Long("EDITOR", "OutputToolHeight", &R::OutputToolHeight, Fixed(150)),
    Long("EDITOR", "OutputMDIX", &R::OutputMDIX, Fixed(80)),
    Long("EDITOR", "OutputMDIY", &R::OutputMDIY, Fixed(80)),
    Long("EDITOR", "OutputMDIWidth", &R::OutputMDIWidth, Fixed(300)),
    Long("EDITOR", "OutputMDIHeight", &R::OutputMDIHeight, Fixed(400)),
    Long("EDITOR", "OutputSplitter", &R::OutputSplitter, Fixed(100)),
    Long("EDITOR", "OutputState", &R::OutputState, Fixed(1), true),

    Path("LccPath", &R::LccPath),
    Path("LccLibPath", &R::LccLibPath),
    Path("LibMakerPath", &R::LibMakerPath),
    Path("TempPath", &R::TempPath),
    Path("UserLibPath", &R::UserLibPath, true),

    {"FILES", "OpenFiles", KeyKind::OpenFileCount, nullptr, nullptr, Fixed(0), false},
    Long("FILES", "IsChildMaximized", &R::IsChildMaximized, Fixed(0)),
    {"FILES", "File_", KeyKind::OpenFilePaths, nullptr, nullptr, Fixed(0), false},
};

// Screen-dependent defaults ask for the screen size right before their key is
// read, so each one sees the screen as it is at that moment.
int32_t DefaultOf(const SettingKey& key, ScreenSize (*screen)()) {
  if (key.Default.Axis == ScreenAxis::None) return key.Default.Offset;
  ScreenSize size = screen ? screen() : ScreenSize{};
  int32_t extent = key.Default.Axis == ScreenAxis::Width ? size.Width : size.Height;
  return (extent >> 1) + key.Default.Offset;
}

// "File_" followed by the 1-based index in decimal.
void FileKeyName(const SettingKey& key, int index, char (&name)[32]) {
  std::snprintf(name, sizeof name, "%s%d", key.Name, index);
}

// The count that is safe to index the list with, whatever was stored in it.
int UsableFileCount() { return std::clamp(OpenFileList.Count, 0, OpenFileCapacity); }

void LoadKey(const SettingKey& key, ScreenSize (*screen)()) {
  switch (key.Kind) {
    case KeyKind::Number:
      AppSettings.*key.Number = SettingsFile::ReadLong(key.Name, DefaultOf(key, screen));
      break;
    case KeyKind::Text:
      AppSettings.*key.Text = SettingsFile::ReadString(key.Name, "");
      break;
    case KeyKind::OpenFileCount:
      // Only the first OpenFileCapacity files are reopened; a negative count
      // means none.
      OpenFileList.Count = std::clamp<int32_t>(SettingsFile::ReadLong(key.Name, 0), 0, OpenFileCapacity);
      break;
    case KeyKind::OpenFilePaths:
      for (int n = 1; n <= UsableFileCount(); ++n) {
        char name[32];
        FileKeyName(key, n, name);
        OpenFileList.Paths[n - 1] = SettingsFile::ReadString(name, "");
      }
      break;
  }
}

void SaveKey(const SettingKey& key) {
  switch (key.Kind) {
    case KeyKind::Number:
      SettingsFile::WriteLong(key.Name, AppSettings.*key.Number);
      break;
    case KeyKind::Text:
      SettingsFile::WriteString(key.Name, (AppSettings.*key.Text).c_str());
      break;
    case KeyKind::OpenFileCount:
      SettingsFile::WriteLong(key.Name, UsableFileCount());
      break;
    case KeyKind::OpenFilePaths:
      for (int n = 1; n <= UsableFileCount(); ++n) {
        char name[32];
        FileKeyName(key, n, name);
        SettingsFile::WriteString(name, OpenFileList.Paths[n - 1].c_str());
      }
      break;
  }
  if (key.SeparatorAfter) SettingsFile::WriteComment("");
}

// Both directions walk the table and select a key's group when it differs from
// the previous key's.
bool StartsNewGroup(const SettingKey& key) {
  return &key == std::begin(Keys) || std::string_view(key.Group) != (&key - 1)->Group;
}

}  // namespace

namespace OpenFiles {

void Clear() {
  for (std::string& path : OpenFileList.Paths) path.clear();
  OpenFileList.Count = 0;
}

void Append(const std::string& path) {
  int count = UsableFileCount();
  if (count >= OpenFileCapacity) return;
  OpenFileList.Paths[count] = path;
  OpenFileList.Count = count + 1;
}

}  // namespace OpenFiles

namespace Settings {

void Load(const char* fileName, ScreenSize (*screen)()) {
  OpenFiles::Clear();
  // A missing file is the first run: every read below then yields its default.
  SettingsFile::Open(fileName);
  for (const SettingKey& key : Keys) {
    if (StartsNewGroup(key)) SettingsFile::SelectGroup(key.Group);
    LoadKey(key, screen);
  }
  SettingsFile::Close();
}

bool Save(const char* fileName) {
  if (!SettingsFile::Create(fileName)) return false;
  for (const SettingKey& key : Keys) {
    if (StartsNewGroup(key)) SettingsFile::SelectGroup(key.Group);
    SaveKey(key);
  }
  SettingsFile::Close();
  return true;
}

}  // namespace Settings
