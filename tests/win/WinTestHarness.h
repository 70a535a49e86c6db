// The shared harness of the in-process Win32 tests. WinTestMain.cpp installs
// it, so every test has it without asking:
//
// - The program. Zelvora's start-up runs once, before the first test, in a
//   program folder of its own: a new folder under the temporary folder holding
//   no settings file, so every setting takes its default. Nothing left in the
//   build folder (a Zelvora.prefs written by the run command, files of an
//   earlier run) reaches a test. ProgramFolderPath() names that folder. The
//   Preferences dialog that start-up opens without a settings file is closed
//   before the first test.
// - A known state after every test, failed or not. The harness puts back what
//   start-up left: no document open (closed without a question), both panels
//   in their start-up mode, AppSettings, SearchSettings, OpenFileList,
//   LastPatternIndex, LastChosenPath and QuitRequested, the frame's place,
//   window procedure and enabled state, the toolkit's window callback and
//   the current folder. It closes the program's dialog windows and the test
//   windows (WindowId 10 and up), releases the mouse capture and any mouse
//   button or modifier key left down, deletes what a test left in the program
//   folder and drops the events nobody took. A
//   fixture still restores what it changes; the harness is the net that keeps
//   one failure from spreading to the tests after it, in any order
//   (--gtest_shuffle).
// - A watchdog. A message box, file dialog or popup menu of this process that
//   no ExpectDialogs scope announced fails the running test at once with its
//   title and text, and is closed so that the test and the layer go on. A test
//   still running after TestTimeLimitSeconds is named and the process ends, so
//   a hang costs minutes, not the layer's whole timeout (measurements, the
//   disabled tests run by hand, are let run).
//
// Conventions for new tests:
// - Wait for conditions, not for time: ToolkitTest::PumpUntil, WaitForEvent,
//   PressKeyAndWait (the key's release has been handled) with a generous
//   limit; no Sleep before an assertion.
// - Announce every dialog a test makes appear: DocumentsTest::AnswerDialogs
//   holds an ExpectDialogs scope while it answers; code that answers a dialog
//   itself holds one around the call that shows it.
// - Scratch files go into ScratchFolder() folders; the fixture removes them,
//   and the run's own folder goes at the end whatever happened.
#pragma once

#include <set>
#include <string>

namespace WinTest {

constexpr int TestTimeLimitSeconds = 90;

// Runs the program's start-up in the run's own program folder (once; later
// calls do nothing) and returns whether the frame exists.
bool StartProgram();
// Starts the program, the state guard and the watchdog (main, before the tests).
bool Install();
// Stops the watchdog and removes the run's folder (main, after the tests).
void Uninstall();

// The program folder of this run, ending with a backslash.
const std::string& ProgramFolderPath();
// A new empty folder inside the run's folder, ending with a backslash.
std::string ScratchFolder();
void RemoveFolder(const std::string& folder);
// The names of the files and folders in `folder` (without "." and "..").
std::set<std::string> NamesIn(const std::string& folder);

// While at least one scope is alive the watchdog leaves dialogs and menus to
// the test. BeginExpectingDialogs / EndExpectingDialogs are the same as a pair,
// for scopes that end on another thread.
class ExpectDialogs {
 public:
  ExpectDialogs();
  ~ExpectDialogs();
  ExpectDialogs(const ExpectDialogs&) = delete;
  ExpectDialogs& operator=(const ExpectDialogs&) = delete;
};
void BeginExpectingDialogs();
void EndExpectingDialogs();

}  // namespace WinTest
