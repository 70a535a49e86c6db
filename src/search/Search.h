// Search: the modeless Find/Replace dialog (FindReplaceWindow) with its
// C-aware filters, Find Next (F3) repeating the last search, and the Goto
// dialog (GotoWindow). Everything works on the active document and its editor
// (ActiveEditor); with no document open every search and jump does nothing.
#pragma once

#include "ui/Toolkit.h"

// GadgetIds of FindReplaceWindow.
enum FindReplaceGadget : int {
  SearchForField = 27,
  ReplaceEnabledBox = 28,
  ReplaceWithField = 29,
  FindNextButton = 30,
  ReplaceButton = 31,
  ReplaceAllButton = 32,
  CloseButton = 33,
  CaseSensitiveBox = 34,
  WholeWordsBox = 35,
  SkipCommentsBox = 36,
  SkipStringsBox = 37,
  SelectionOnlyBox = 38,
};

// GadgetIds of GotoWindow.
enum GotoGadget : int {
  LineField = 41,
  GotoOkButton = 42,
  GotoCancelButton = 43,
};

enum SearchMode : int {
  FindNext = 1,
  ReplaceNext = 2,
  ReplaceAll = 3,
};

// Opens FindReplaceWindow preset from SearchSettings, the search text selected
// and focused. The caller makes sure it is not open yet.
void OpenFindReplaceDialog();
// One search of the active editor with the current SearchSettings.
void SearchText(SearchMode mode);
// The Find Next command (F3): the dialog when there is no search text yet
// (unless it is open), else the next match with the stored settings.
void FindNextCommand();
void HandleFindReplaceEvent(const Event& event);

// Opens GotoWindow with an empty field that has the focus.
void OpenGotoDialog();
void HandleGotoEvent(const Event& event);
