// The Preferences dialog (PreferencesWindow): the five paths of AppSettings
// that the build needs, the three tools and the two folders, each in a text
// field with a "..." button that opens the system's file or folder chooser.
// Use (or Return) copies the fields into AppSettings as they stand; Cancel,
// Escape and the close box drop them. It is not modal: the frame stays usable
// and a build started meanwhile uses AppSettings, not the fields.
#pragma once

#include "ui/Toolkit.h"

// GadgetIds of the dialog's controls.
namespace PreferencesGadget {
enum : int {
  LccField = 3,
  LccButton = 4,
  LibMakerField = 5,
  LccLibButton = 6,     // "..." beside LccLibField, on the second row
  LccLibField = 7,
  LibMakerButton = 8,   // "..." beside LibMakerField, on the third row
  TempField = 9,
  TempButton = 10,
  UserLibField = 11,
  UserLibButton = 12,
  UseButton = 13,
  CancelButton = 14,
};
}  // namespace PreferencesGadget

// Opens the dialog filled from AppSettings; an open one is replaced, and what
// was typed into it but not applied is lost.
void OpenPreferences();
// Events of PreferencesWindow, routed here by the event loop.
void HandlePreferencesEvent(const Event& event);
