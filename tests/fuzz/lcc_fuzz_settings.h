// What the Lcc fuzz targets check with: the source "Fuzz.c", two -D options,
// every warning on, and an expansion limit small enough that exploding
// macros end soon.
#pragma once

#include "lcc/Checker.h"

inline Lcc::CheckSettings FuzzCheckSettings() {
  Lcc::CheckSettings settings;
  settings.SourcePath = "Fuzz.c";
  settings.Defines = {"DEBUG", "LEVEL=2"};
  settings.WarnUnused = true;
  settings.StrictWarnings = true;
  settings.ExpansionLimit = 200000;
  return settings;
}
