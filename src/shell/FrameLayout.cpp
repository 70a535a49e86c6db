#include "shell/FrameLayout.h"

FrameLayoutResult ComputeFrameLayout(const FrameLayoutInput& in) {
  FrameLayoutResult out;
  const int W = in.ClientWidth, T = in.ToolbarHeight, BS = in.BrowserSplitter,
            OS = in.OutputSplitter;
  const int H = in.ClientHeight - T - in.StatusHeight;
  out.BandHeight = H;

  // The docked Procedure Browser takes the full band height on the right;
  // the docked Compiler Output sits below the MDI area only.
  const int mdiWidth = in.BrowserDocked ? W - BS - SplitterGap : W;
  const int mdiHeight = in.OutputDocked ? H - OS - SplitterGap : H;
  out.MdiClient = {0, T, mdiWidth, mdiHeight};
  if (in.BrowserDocked) out.Browser = {W - BS, T, BS, H};
  if (in.OutputDocked) out.Output = {0, T + H - OS, mdiWidth, OS};
  return out;
}
