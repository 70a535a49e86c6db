// Where the frame puts the MDI area and the docked panels in its client area.
// Pure arithmetic over the live sizes, so the rules are tested natively.
#pragma once

struct LayoutRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
  bool operator==(const LayoutRect&) const = default;
};

struct FrameLayoutInput {
  int ClientWidth = 0;     // W
  int ClientHeight = 0;
  int ToolbarHeight = 0;   // T: the MDI band starts at y = T
  int StatusHeight = 0;    // S
  int BrowserSplitter = 0; // BS: width of the docked Procedure Browser
  int OutputSplitter = 0;  // OS: height of the docked Compiler Output
  bool BrowserDocked = false;
  bool OutputDocked = false;
};

struct FrameLayoutResult {
  int BandHeight = 0;      // H = client height - T - S
  LayoutRect MdiClient;
  LayoutRect Browser;      // meaningful only when BrowserDocked
  LayoutRect Output;       // meaningful only when OutputDocked
};

// The gap between the MDI area and a docked panel, which is the splitter.
constexpr int SplitterGap = 4;

// Sizes are not clamped: a client smaller than a docked panel gives zero or
// negative sizes, which the window system shows as empty.
FrameLayoutResult ComputeFrameLayout(const FrameLayoutInput& in);
