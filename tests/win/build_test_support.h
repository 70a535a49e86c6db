// Helpers of the build tests: a scratch world for Check Syntax and Compile
// (tools, TempPath, UserLibPath and sources in a folder of the test's own,
// the tools being copies of the plan-driven stand-in built beside the test
// exe), what the stand-ins recorded, the Compiler Output list, event-loop
// passes until a build has ended, and a watcher that answers every message
// box the program shows and remembers it, so no test can hang on one.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <ostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "build/BuildJob.h"
#include "documents/Documents.h"
#include "settings/AppSettings.h"

namespace BuildTest {

// One start of a stand-in as it recorded it.
struct ToolCall {
  std::string Folder;                  // working directory
  std::string Raw;                     // the parameter string as it arrived
  std::vector<std::string> Arguments;  // as the system split it
};

struct SeenBox {
  std::string Title;
  std::string Text;
  bool operator==(const SeenBox&) const = default;
};
void PrintTo(const SeenBox& box, std::ostream* out);

// Answers each message box of this process with its first button and keeps
// its title and text, from Start to Stop. A popup menu is closed and kept as
// {"a popup menu", ""}.
class BoxWatcher {
 public:
  void Start();
  std::vector<SeenBox> Stop();
  std::vector<SeenBox> Seen();

 private:
  void Watch();
  std::thread worker_;
  std::atomic<bool> running_{false};
  std::mutex lock_;
  std::vector<SeenBox> seen_;
};

// While it lives, a tool that crashes ends at once with its exception code.
// Otherwise Wine starts its debugger, which shows a "Program Error" dialog in
// a process of its own and keeps the crashed tool waiting until someone
// closes it; an empty AeDebug Debugger setting switches that off. The
// setting is put back afterwards.
class NoCrashDialogs {
 public:
  NoCrashDialogs();
  ~NoCrashDialogs();
  NoCrashDialogs(const NoCrashDialogs&) = delete;
  NoCrashDialogs& operator=(const NoCrashDialogs&) = delete;

 private:
  bool hadDebugger_ = false;
  DWORD type_ = REG_SZ;
  std::string debugger_;
};

std::vector<std::string> OutputItems();
// A real click (through the system's input) on item `index` of the Compiler
// Output list, which must be visible and uncovered at that point.
void ClickOutputItem(int index);

// Event-loop passes until no build runs; false after `milliseconds`.
bool RunUntilBuildEnds(int milliseconds = 20000);

class BuildFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The plan of a stand-in ("Lcc", "LccLib" or "LibraryMaker"), one line per
  // entry; every start is also recorded in <tool>.calls beside it.
  void Plan(const std::string& tool, const std::vector<std::string>& lines);
  std::vector<ToolCall> Calls(const std::string& tool);
  // Writes src\<name> and opens it; its options are set as given.
  SourceDocument* OpenSource(const std::string& name, const std::string& text, const BuildOptions& options = {});
  // Names of the files in a folder, sorted.
  std::vector<std::string> FilesIn(const std::string& folder);
  // Paths as the tool plans and records spell them.
  std::string Tools() const { return root + "tools\\"; }
  std::string Temp() const { return root + "temp\\"; }
  std::string UserLib() const { return root + "userlib\\"; }
  std::string Sources() const { return root + "src\\"; }

  // The message boxes shown since the last call; the fixture fails a test
  // that leaves any box unclaimed.
  std::vector<SeenBox> TakeBoxes();

  std::string root;
  BoxWatcher boxes;

 private:
  size_t claimedBoxes = 0;
  std::string savedFolder;
  AppSettingsRecord savedSettings;
  int savedOutputMode = 0;
  int savedBrowserMode = 0;
};

}  // namespace BuildTest
