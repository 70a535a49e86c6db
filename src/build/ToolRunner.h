// Starting the build tools and holding the user interface while one runs.
//
// RunTool starts a console tool hidden and returns at once; the event loop
// learns that it has ended only by polling its exit code. BuildJob.Process
// holds the handle of the tool started last; every handle it gives up is
// closed.
#pragma once

#include <windows.h>

#include <string>

// Starts `program` with the parameter string in workingDirectory (when that
// is empty: the program's own folder, or the system's default when the path
// has no folder) and returns its process handle, or nullptr when it could not
// be started. A path that names no existing file, or names a folder, fails
// before the shell is asked, so no shell error box can appear; a start that
// yields no process handle fails as well, since such a tool cannot be polled.
HANDLE RunTool(const std::string& program, const std::string& parameters,
               const std::string& workingDirectory);

namespace BuildProcess {
// Makes `process` the job's Process, closing the handle it replaces.
void Replace(HANDLE process);
// The exit code of the job's Process once it has ended (0 without one).
DWORD ExitCode();
// Terminates the job's Process (a tool that has ended is left as it is),
// waits briefly for it to go, so that the files it held can be deleted,
// and closes the handle.
void TerminateAndRelease();
}  // namespace BuildProcess

// While a build runs, the frame takes no commands (menus, toolbar and
// shortcuts), the document windows and the Procedure Browser panel are
// disabled. The frame itself stays enabled: the Compiler Output panel, which
// may live inside it (docked, or in the MDI area), and the build's progress
// window stay usable, and the frame can still be moved and sized.
void LockUserInterface();
void UnlockUserInterface();
