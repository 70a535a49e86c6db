// BuildJob: the one build of the run (Check Syntax or Compile) as it passes
// from one event-loop pass to the next. Filled by the build commands, read by
// the event loop, which polls Process while a running flag is set and then
// calls the build's continuation. At most one build runs at a time.
#pragma once

#include <windows.h>

#include <array>
#include <string>

constexpr int BuildListCapacity = 100;

struct BuildJobRecord {
  bool SyntaxCheckRunning = false;
  bool CompileRunning = false;
  int Stage = 0;              // Compile: 1 Lcc.exe, 2 LccLib.exe, 3 LibraryMaker.exe
  HANDLE Process = nullptr;   // the tool started last, or none
  std::array<std::string, BuildListCapacity> Sources;    // Sources[0] is entry 1
  int SourceCount = 0;
  int CurrentSource = 0;
  std::string LibraryName;
  std::array<std::string, BuildListCapacity> TempFiles;  // TempFiles[0] is entry 1
  int TempFileCount = 0;
};

extern BuildJobRecord BuildJob;
