// AppSettings: every persistent setting of Zelvora, read once at start-up and
// written once at exit ("Zelvora.prefs" beside the executable). The keys, their
// groups, order and defaults are declared once, in the key table of
// AppSettings.cpp, which drives Load, Save and the defaults alike.
//
// OpenFileList: the documents to reopen (at most OpenFileCapacity paths,
// 1-based in the file as File_1 ... File_n). Filled by Load, emptied and refilled
// by the frame's close handling, written by Save. The list keeps its first
// OpenFileCapacity paths: the frame closes the topmost document first and Load
// reads File_1 first, so the documents dropped are the ones furthest back.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct ScreenSize {
  int Width = 0;
  int Height = 0;
};

struct AppSettingsRecord {
  int32_t MainX = 0, MainY = 0, MainWidth = 0, MainHeight = 0, IsMainMaximized = 0;
  int32_t BrowserToolX = 0, BrowserToolY = 0, BrowserToolWidth = 0, BrowserToolHeight = 0;
  int32_t BrowserMDIX = 0, BrowserMDIY = 0, BrowserMDIWidth = 0, BrowserMDIHeight = 0;
  int32_t BrowserSplitter = 0, BrowserState = 0;
  int32_t OutputToolX = 0, OutputToolY = 0, OutputToolWidth = 0, OutputToolHeight = 0;
  int32_t OutputMDIX = 0, OutputMDIY = 0, OutputMDIWidth = 0, OutputMDIHeight = 0;
  int32_t OutputSplitter = 0, OutputState = 0;
  std::string LccPath, LccLibPath, LibMakerPath, TempPath, UserLibPath;
  int32_t IsChildMaximized = 0;

  bool operator==(const AppSettingsRecord&) const = default;
};

constexpr int OpenFileCapacity = 100;

struct OpenFileListRecord {
  int Count = 0;
  std::array<std::string, OpenFileCapacity> Paths;  // Paths[0] is File_1

  bool operator==(const OpenFileListRecord&) const = default;
};

extern AppSettingsRecord AppSettings;
extern OpenFileListRecord OpenFileList;

namespace OpenFiles {
void Clear();
// Appends a path; a full list keeps its first OpenFileCapacity entries.
void Append(const std::string& path);
}  // namespace OpenFiles

namespace Settings {
// Reads fileName into AppSettings and OpenFileList; a missing file, group or
// key gives the key's default. screen() is asked for the screen size just
// before each screen-dependent default is computed. An OpenFiles count above
// OpenFileCapacity reads only File_1 ... File_<capacity>; a negative one reads
// no file at all.
void Load(const char* fileName, ScreenSize (*screen)());
// Writes AppSettings and OpenFileList to fileName in the fixed layout.
// Returns false (and writes nothing) when the file cannot be created.
bool Save(const char* fileName);
}  // namespace Settings
