// Scratch folders and file helpers for the native tests of the build tools.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "settings_test_support.h"

namespace ToolsTest {

// A fresh folder under the test temp dir, removed with everything in it.
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern = ::testing::TempDir() + "zelvora-tools-XXXXXX";
    if (mkdtemp(pattern.data())) Path = pattern + "/";
  }
  ~ScratchFolder() {
    if (!Path.empty()) std::filesystem::remove_all(Path);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string operator/(const std::string& name) const { return Path + name; }
  // The names of everything in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Path)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string Path;  // ends with "/"
};

// Byte-exact file helpers, the same the settings tests use.
using SettingsTest::ReadBytes;
using SettingsTest::WriteBytes;

}  // namespace ToolsTest
