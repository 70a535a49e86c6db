// Program-wide resources, created once by the shell's start-up sequence and
// released at the end of the run: the program folder, the private heap,
// the shared LineBuffer, font 0, the two splitter cursors and the eight small
// icons. Everything here lives from start-up to process end.
#pragma once

#include <windows.h>

#include <string>

#include "core/LineLimits.h"

struct ProgramRecord {
  std::string ProgramFolder;    // folder of the executable, ending with a backslash
  HANDLE Heap = nullptr;        // the program's private heap
  char* LineBuffer = nullptr;   // LineBufferSize bytes from the private heap
  HFONT EditorFont = nullptr;   // font 0: "Courier" 10 points
  HCURSOR SizeWECursor = nullptr;
  HCURSOR SizeNSCursor = nullptr;
  HICON Icons[8] = {};          // the embedded 16x16 icons, see Icons_win.cpp
  bool QuitRequested = false;
};

extern ProgramRecord Program;

// Indexes of the embedded icons.
enum IconIndex : int {
  IconCascade = 0,
  IconTileVertically = 1,
  IconTileHorizontally = 2,
  IconCheckSyntax = 3,
  IconCompile = 4,
  IconDocument = 5,
  IconModifiedDocument = 6,
  IconRefresh = 7,
};

namespace ProgramFolder {
// Full path of the executable cut after its last backslash.
std::string Determine();
// Makes the program folder the current directory, so relative file names
// resolve beside the executable. Done before every file open and tool start.
void Enter();
}  // namespace ProgramFolder

namespace LineBuffer {
// Reads line `line` of a rich edit control into Program.LineBuffer with the
// LineReadLimit character limit and returns the number of characters copied.
int ReadLine(HWND editor, int line);
}  // namespace LineBuffer
