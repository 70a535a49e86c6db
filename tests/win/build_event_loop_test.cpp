// The event loop while no build runs and while one does: it waits for events
// when idle, reads the running tool's exit code on every pass (so a tool's
// end is seen even while events keep coming), and runs the build's
// continuation before it routes the event taken in the same pass. Also the
// measurement of how soon a tool's end is noticed (disabled by default).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "ToolkitTestSupport.h"
#include "build/Build.h"
#include "build_test_support.h"
#include "documents_test_support.h"
#include "panels_test_support.h"
#include "shell/Commands.h"
#include "shell/EventLoop.h"

namespace {

using namespace BuildTest;

// A hidden window of the test whose events keep the queue busy: each event
// routed to it posts the next one.
constexpr int BusyWindow = ToolkitTest::FirstTestWindow;
struct BusyQueue {
  int Routed = 0;
  bool BuildRunningAtLastRoute = false;
};
BusyQueue Busy;

void KeepBusy() { PostMessageA(Ui::WindowHandle(BusyWindow), WM_COMMAND, MAKEWPARAM(1, 0), 0); }

void RouteBusyEvent(const Event&) {
  ++Busy.Routed;
  Busy.BuildRunningAtLastRoute = BuildJob.SyntaxCheckRunning;
  KeepBusy();
}

class EventLoopWithBuild : public BuildFixture {
 protected:
  void SetUp() override {
    BuildFixture::SetUp();
    ASSERT_NE(Ui::OpenWindow(BusyWindow, 0, 0, 10, 10, "busy", WS_POPUP), nullptr);
    EventLoop::SetWindowHandler(BusyWindow, RouteBusyEvent);
    Busy = BusyQueue{};
  }
  void TearDown() override {
    EventLoop::SetWindowHandler(BusyWindow, nullptr);
    Ui::CloseWindow(BusyWindow);
    BuildFixture::TearDown();
  }
};

TEST_F(EventLoopWithBuild, IdleItWaitsForTheNextEvent) {
  ASSERT_FALSE(BuildJob.SyntaxCheckRunning || BuildJob.CompileRunning);
  std::atomic<bool> posted{false};
  const DWORD loopThread = GetCurrentThreadId();
  std::thread poster([&] {
    Sleep(300);  // time in which a loop that does not wait would make thousands of passes
    posted = true;
    PostThreadMessageA(loopThread, WM_NULL, 0, 0);
  });
  int passes = 0;
  while (!posted) {
    EventLoop::RunPass();
    ++passes;
  }
  poster.join();
  EXPECT_LT(passes, 50);
}

TEST_F(EventLoopWithBuild, AToolEndIsSeenWhileEventsKeepComing) {
  ASSERT_NE(OpenSource("util.c", "int x;\r\n"), nullptr);
  Plan("Lcc", {"* waitfor " + root + "release"});
  PanelsTest::Command(CmdCheckSyntax);
  ASSERT_TRUE(BuildJob.SyntaxCheckRunning);
  KeepBusy();

  int passes = 0;
  auto pass = [&] {
    EventLoop::RunPass();
    ++passes;
  };
  for (int i = 0; i < 20; ++i) pass();  // the queue is busy and the tool still runs
  EXPECT_TRUE(BuildJob.SyntaxCheckRunning);
  ASSERT_TRUE(DocumentsTest::WriteBytes(root + "release", ""));
  const ULONGLONG end = GetTickCount64() + 20000;
  while (BuildJob.SyntaxCheckRunning && GetTickCount64() < end) pass();

  EXPECT_FALSE(BuildJob.SyntaxCheckRunning) << "the tool's end was never seen";
  EXPECT_EQ(Busy.Routed, passes) << "a pass without an event";
  // The pass that saw the end finished the check before routing its event.
  EXPECT_FALSE(Busy.BuildRunningAtLastRoute);
}

// How soon the loop calls the continuation once a tool's process has ended,
// with an idle queue and with a queue kept busy. A thread of the test waits
// on the process itself and notes when it ends; the tool notes its last
// action, so the time Wine takes to end a process is shown apart. Prints the
// figures; asserts only that every check ended.
int64_t NoticedAt = 0;

int64_t Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

struct Figures {
  std::vector<double> Values;
  void Print(const char* what) {
    std::sort(Values.begin(), Values.end());
    std::printf("  %s: median %.0f us, 90th percentile %.0f us, max %.0f us\n", what, Values[Values.size() / 2],
                Values[Values.size() * 9 / 10], Values.back());
  }
};

TEST_F(EventLoopWithBuild, DISABLED_MeasureHowSoonAToolEndIsNoticed) {
  ASSERT_NE(OpenSource("util.c", "int x;\r\n"), nullptr);
  const std::string stampFile = root + "stamp";
  Plan("Lcc", {"* stamp " + stampFile});
  EventLoop::SetBuildContinuations(AdvanceCompile, [] {
    NoticedAt = Now();
    FinishSyntaxCheck();
  });
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  auto microseconds = [&](int64_t from, int64_t to) {
    return static_cast<double>(to - from) * 1e6 / static_cast<double>(frequency.QuadPart);
  };

  for (const bool busy : {false, true}) {
    Figures exiting, noticing;
    constexpr int Runs = 40;
    for (int run = 0; run < Runs; ++run) {
      PanelsTest::Command(CmdCheckSyntax);
      ASSERT_TRUE(BuildJob.SyntaxCheckRunning);
      HANDLE tool = nullptr;
      ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), BuildJob.Process, GetCurrentProcess(), &tool, SYNCHRONIZE,
                                  FALSE, 0));
      std::atomic<int64_t> endedAt{0};
      std::thread watcher([&] {
        WaitForSingleObject(tool, INFINITE);
        endedAt = Now();
      });
      if (busy) KeepBusy();
      const ULONGLONG end = GetTickCount64() + 20000;
      while (BuildJob.SyntaxCheckRunning && GetTickCount64() < end) EventLoop::RunPass();
      watcher.join();
      CloseHandle(tool);
      ASSERT_FALSE(BuildJob.SyntaxCheckRunning);
      if (busy) {
        EventLoop::SetWindowHandler(BusyWindow, nullptr);  // let the queue run dry
        DocumentsTest::PumpMessages();
        EventLoop::SetWindowHandler(BusyWindow, RouteBusyEvent);
      }
      const int64_t stamped = std::stoll(DocumentsTest::ReadBytes(stampFile));
      exiting.Values.push_back(microseconds(stamped, endedAt));
      noticing.Values.push_back(microseconds(endedAt, NoticedAt));
    }
    std::printf("%s queue, %d checks:\n", busy ? "busy" : "idle", Runs);
    exiting.Print("tool's last action to its process ended (Wine)");
    noticing.Print("process ended to the loop's continuation");
  }
}

}  // namespace
