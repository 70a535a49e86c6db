// BuildJob: the one build of the run (Check Syntax or Compile) as it passes
// from one event-loop pass to the next. Filled by the build commands, read by
// the event loop, which polls Process while a running flag is set and then
// calls the build's continuation. At most one build runs at a time.
//
// The record is plain data so that the Compile's decisions (CompileJob.h) can
// be made and tested apart from Win32; Process holds a Win32 process handle.
#pragma once

#include <array>
#include <string>

#include "buildoptions/BuildOptions.h"

constexpr int BuildListCapacity = 100;

struct BuildJobRecord {
  bool SyntaxCheckRunning = false;
  bool CompileRunning = false;
  int Stage = 0;              // Compile: 1 Lcc.exe, 2 LccLib.exe, 3 LibraryMaker.exe
  void* Process = nullptr;    // HANDLE of the tool started last, or none
  std::array<std::string, BuildListCapacity> Sources;    // Sources[0] is entry 1
  int SourceCount = 0;
  int CurrentSource = 0;
  std::string LibraryName;
  std::array<std::string, BuildListCapacity> TempFiles;  // TempFiles[0] is entry 1
  int TempFileCount = 0;
  // The active document's path and build options when the Compile started:
  // the later stages build what the first one began with.
  std::string DocumentPath;
  BuildOptions Options;
};

extern BuildJobRecord BuildJob;
