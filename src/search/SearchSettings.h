// What the user last asked the Find/Replace dialog for. One record for the
// whole run: empty with every option off at start-up, copied from the dialog's
// controls each time a search is started there, and used again by Find Next
// (F3). It presets the dialog's controls when the dialog opens and is never
// written to the settings file.
#pragma once

#include <string>

struct SearchSettingsRecord {
  std::string SearchFor;
  std::string ReplaceWith;
  int ReplaceEnabled = 0;
  int CaseSensitive = 0;
  int WholeWords = 0;
  int SkipComments = 0;
  int SkipStrings = 0;
  int SelectionOnly = 0;
};

extern SearchSettingsRecord SearchSettings;
