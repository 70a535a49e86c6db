#include "documents/PassProgress.h"

#include <windows.h>

#include <string>

#include "shell/Commands.h"

namespace {

constexpr ULONGLONG ShowEveryMilliseconds = 200;
// A window that answers WM_PAINT without validating itself would come back
// at once: a bounded number of paints per report.
constexpr int MostPaintsPerReport = 64;

struct Progress {
  bool Running = false;
  bool Shown = false;
  ULONGLONG Started = 0;
  ULONGLONG LastShown = 0;
  std::string Label;
  std::string SavedStatus;  // the status bar's first field, as it was set
};
Progress Current;

void PaintWindows() {
  MSG message;
  for (int i = 0; i < MostPaintsPerReport && PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
    DispatchMessageA(&message);
}

}  // namespace

namespace PassProgress {

void Begin(const char* label) {
  Current = Progress{};
  Current.Running = true;
  Current.Started = GetTickCount64();
  Current.Label = label;
}

void Report(int64_t done, int64_t total) {
  if (!Current.Running) return;
  const ULONGLONG now = GetTickCount64();
  if (now - Current.Started < PassProgress::QuietMilliseconds) return;
  if (Current.Shown && now - Current.LastShown < ShowEveryMilliseconds) return;
  if (!Current.Shown) Current.SavedStatus = Commands::StatusText();
  Current.Shown = true;
  Current.LastShown = now;
  const int64_t percent = total > 0 ? done * 100 / total : 0;
  Commands::SetStatusText(Current.Label + " " + std::to_string(percent) + "%");
  PaintWindows();
}

void End() {
  if (Current.Shown) Commands::SetRawStatusText(Current.SavedStatus);
  Current = Progress{};
}

}  // namespace PassProgress
