// The Procedure Browser moved through its placement modes by the menu
// commands: the check marks, the tool window at its default place, closing
// and reopening it, and the MDI window's container remembering where it was.
#include <gtest/gtest.h>

#include "core/Program.h"
#include "panels_test_support.h"
#include "ui/Toolkit.h"

namespace {

using namespace PanelsTest;

// Drives the panels through their four placement modes with menu commands and checks what each
// leaves behind: the mode, the check mark, the parent window, visibility and the saved place. The
// command table is indexed by the mode constants, which run in menu order: tool window, docked,
// MDI window, hidden. Leaving a floating place, by command or by close box, stores its position
// and size in AppSettings, and returning to that mode reads them back; the tests follow that round
// trip. The last tests try every pair of modes and the helper that turns a dialog into a topmost
// tool window.
constexpr int BrowserModeCommand[4] = {CmdBrowserToolWindow, CmdBrowserToolWindow + 1,
                                       CmdBrowserToolWindow + 2, CmdBrowserToolWindow + 3};

// Which of a panel's four menu items carry a check mark, as a string of 0/1.
std::string CheckMarks(int firstCommand) {
  std::string marks;
  // The position in the string equals the mode number, so a docked panel reads "0100". A missing
  // or second mark shows up as a wrong string.
  for (int mode = 0; mode < 4; ++mode) marks += IsChecked(firstCommand + mode) ? '1' : '0';
  return marks;
}

// Uses no panel fixture, so no fixture set-up has touched the modes before they are read.
TEST(PanelStartUp, BothPanelsStartDockedWithTheirCheckMarksOnDocked) {
  DocumentsTest::EnsureStarted();
  EXPECT_EQ(Panels[BrowserPanel].Mode, Docked);
  EXPECT_EQ(Panels[OutputPanel].Mode, Docked);
  EXPECT_EQ(CheckMarks(CmdBrowserToolWindow), "0100");
  EXPECT_EQ(CheckMarks(CmdOutputToolWindow), "0100");
  // The panel windows with their lists in font 0 and their titles.
  EXPECT_EQ(DocumentsTest::WindowTitle(PanelWindow(BrowserPanel)), "Procedure Browser");
  EXPECT_EQ(DocumentsTest::WindowTitle(PanelWindow(OutputPanel)), "Compiler Output");
  for (int list : {BrowserList, OutputList}) {
    HWND control = Ui::GadgetHandle(list);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), Program.EditorFont);
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(control, GWL_STYLE));
    // Without LBS_NOTIFY the list would not tell its parent about a changed selection. Without
    // LBS_NOINTEGRALHEIGHT it would shrink to a whole number of rows and no longer fill its panel
    // exactly.
    EXPECT_TRUE(style & LBS_NOTIFY);
    EXPECT_TRUE(style & LBS_NOINTEGRALHEIGHT);
    EXPECT_TRUE(GetWindowLongPtrA(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  }
}

// Fixes the frame size, so that MDI widths taken before and after a mode change differ only by
// what the panel gives up or takes.
class PanelModes : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    ASSERT_TRUE(PlaceFrame(800, 600));
  }
  // Asks for the window on every call instead of keeping a handle, so checks made after a mode
  // change use the current one.
  static HWND Browser() { return PanelWindow(BrowserPanel); }
  static Rect MdiClientRect() { return RectIn(Frame.MdiClient, Frame.Window); }
};

TEST_F(PanelModes, ToolWindowOpensAtTheDefaultPlaceTopmostAndTheMdiAreaWidens) {
  // The expected place below holds only for this screen width, so another screen stops the test
  // here with a clear message.
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024) << "the defaults are those of a 1024 x 768 screen";
  ASSERT_EQ(AppSettings.BrowserToolX, 712);
  // Taken while the browser is still docked, as the base for the gain checked at the end.
  const int mdiWidth = MdiClientRect().Width;

  Command(BrowserModeCommand[ToolWindow]);
  EXPECT_EQ(Panels[BrowserPanel].Mode, ToolWindow);
  EXPECT_EQ(CheckMarks(CmdBrowserToolWindow), "1000");
  EXPECT_EQ(CheckMarks(CmdOutputToolWindow), "0100");
  RECT outer;
  GetWindowRect(Browser(), &outer);
  EXPECT_EQ(outer.left, 712);
  EXPECT_EQ(outer.top, 129);
  // The saved size is that of the client area, while the position is that of the outer window,
  // hence the two different ways of measuring.
  EXPECT_EQ(ClientSize(Browser()), (Rect{0, 0, 200, 555}));
  EXPECT_TRUE(IsWindowVisible(Browser()));
  // A null parent shows that the panel has left the frame and is no longer one of its children.
  EXPECT_EQ(GetParent(Browser()), nullptr);
  const auto ex = static_cast<DWORD>(GetWindowLongPtrA(Browser(), GWL_EXSTYLE));
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(GetWindowLongPtrA(Browser(), GWL_STYLE) & WS_CAPTION);
  EXPECT_EQ(RectIn(Ui::GadgetHandle(BrowserList), Browser()), (Rect{0, 0, 200, 555}));
  // The MDI area gains the browser's 120 pixels and the 4-pixel gap beside it.
  EXPECT_EQ(MdiClientRect().Width, mdiWidth + 124);
}

TEST_F(PanelModes, ClosingTheToolWindowHidesItAndToolWindowAgainRestoresItsPlace) {
  Command(BrowserModeCommand[ToolWindow]);
  // The user moves and sizes it before closing it.
  Ui::MoveWindowTo(BrowserPanelWindow, 300, 200);
  // Place and size differ from the defaults in all four values, so reopening at the default place
  // could not pass by chance.
  Ui::SetClientSize(BrowserPanelWindow, 240, 310);

  // The close box: WM_CLOSE becomes a CloseWindowEvent that the loop routes.
  PostMessageA(Browser(), WM_CLOSE, 0, 0);
  // The message is only posted, so nothing happens until the loop runs; the wait ends when the
  // routed event has changed the mode.
  ASSERT_TRUE(RunLoopUntil([] { return Panels[BrowserPanel].Mode == Hide; }));
  EXPECT_FALSE(IsWindowVisible(Browser()));
  EXPECT_EQ(CheckMarks(CmdBrowserToolWindow), "0001");
  // Hiding the window must store its place, since the next opening takes it from these settings.
  EXPECT_EQ(AppSettings.BrowserToolX, 300);
  EXPECT_EQ(AppSettings.BrowserToolY, 200);
  EXPECT_EQ(AppSettings.BrowserToolWidth, 240);
  EXPECT_EQ(AppSettings.BrowserToolHeight, 310);

  Command(BrowserModeCommand[ToolWindow]);
  RECT outer;
  GetWindowRect(Browser(), &outer);
  EXPECT_EQ(outer.left, 300);
  EXPECT_EQ(outer.top, 200);
  EXPECT_EQ(ClientSize(Browser()), (Rect{0, 0, 240, 310}));
  EXPECT_TRUE(IsWindowVisible(Browser()));

  // Choosing it again while it is current keeps it where it is.
  Command(BrowserModeCommand[ToolWindow]);
  GetWindowRect(Browser(), &outer);
  EXPECT_EQ(outer.left, 300);
  EXPECT_EQ(outer.top, 200);
  EXPECT_EQ(ClientSize(Browser()), (Rect{0, 0, 240, 310}));
  EXPECT_EQ(CheckMarks(CmdBrowserToolWindow), "1000");
}

TEST_F(PanelModes, MdiWindowOpensAtItsDefaultPlaceAndComesBackWhereItWasMoved) {
  ASSERT_EQ(AppSettings.BrowserMDIX, 50);
  const int mdiWidth = MdiClientRect().Width;
  Command(BrowserModeCommand[MdiWindow]);
  HWND container = Panels[BrowserPanel].Container;
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(CheckMarks(CmdBrowserToolWindow), "0010");
  // The container is a child of the MDI client, so its place is measured from there and not from
  // the frame.
  EXPECT_EQ(GetParent(container), Frame.MdiClient);
  EXPECT_EQ(DocumentsTest::WindowTitle(container), "Procedure Browser");
  EXPECT_EQ(RectIn(container, Frame.MdiClient), (Rect{50, 50, 300, 400}));
  EXPECT_EQ(MdiClientRect().Width, mdiWidth + 124);
  // The panel fills the container, the list fills the panel.
  EXPECT_EQ(GetParent(Browser()), container);
  // Panel and list are both compared with the container's client area, which leaves out its
  // caption and borders.
  const Rect inside = ClientSize(container);
  EXPECT_EQ(RectIn(Browser(), container), inside);
  EXPECT_EQ(RectIn(Ui::GadgetHandle(BrowserList), Browser()), inside);
  EXPECT_TRUE(IsWindowVisible(Browser()));

  // Moved and resized by the user; the panel follows the container's size.
  SetWindowPos(container, nullptr, 120, 90, 260, 330, SWP_NOZORDER);
  DocumentsTest::PumpMessages();
  EXPECT_EQ(RectIn(Browser(), container), ClientSize(container));

  Command(BrowserModeCommand[Docked]);
  // Docking destroys the container but must keep the panel window, which therefore has to be moved
  // to the frame. The local handle is stale from here on.
  EXPECT_FALSE(IsWindow(container));
  EXPECT_EQ(Panels[BrowserPanel].Container, nullptr);
  EXPECT_EQ(GetParent(Browser()), Frame.Window);
  EXPECT_EQ(CheckMarks(CmdBrowserToolWindow), "0100");
  // These four are the container's outer rectangle in MDI client coordinates, unlike the tool
  // window's settings, which hold a client size.
  EXPECT_EQ(AppSettings.BrowserMDIX, 120);
  EXPECT_EQ(AppSettings.BrowserMDIY, 90);
  EXPECT_EQ(AppSettings.BrowserMDIWidth, 260);
  EXPECT_EQ(AppSettings.BrowserMDIHeight, 330);

  Command(BrowserModeCommand[MdiWindow]);
  ASSERT_NE(Panels[BrowserPanel].Container, nullptr);
  EXPECT_EQ(RectIn(Panels[BrowserPanel].Container, Frame.MdiClient), (Rect{120, 90, 260, 330}));

  // The same mode again: taken out and put back in the same place.
  Command(BrowserModeCommand[MdiWindow]);
  // The container is looked up afresh, because choosing the mode again may have replaced the
  // window.
  ASSERT_NE(Panels[BrowserPanel].Container, nullptr);
  EXPECT_EQ(RectIn(Panels[BrowserPanel].Container, Frame.MdiClient), (Rect{120, 90, 260, 330}));
  EXPECT_EQ(CheckMarks(CmdBrowserToolWindow), "0010");
}

TEST_F(PanelModes, ContainerCloseBoxHidesThePanel) {
  Command(BrowserModeCommand[MdiWindow]);
  HWND container = Panels[BrowserPanel].Container;
  ASSERT_NE(container, nullptr);
  // Closing the container by its own close box must end in the same state as the Hide command,
  // with the container gone and the panel kept but invisible.
  SendMessageA(container, WM_CLOSE, 0, 0);
  DocumentsTest::PumpMessages();
  EXPECT_EQ(Panels[BrowserPanel].Mode, Hide);
  EXPECT_FALSE(IsWindow(container));
  EXPECT_FALSE(IsWindowVisible(Browser()));
  EXPECT_EQ(CheckMarks(CmdBrowserToolWindow), "0001");
}

TEST_F(PanelModes, EveryTransitionLandsInItsModeWithOneCheckMark) {
  // From each mode to each mode (itself included), for both panels.
  const char* expectedMarks[4] = {"1000", "0100", "0010", "0001"};
  for (int panel : {BrowserPanel, OutputPanel}) {
    const int first = panel == BrowserPanel ? CmdBrowserToolWindow : CmdOutputToolWindow;
    // Four starting modes times four targets gives 16 steps a panel, 32 in all, including choosing
    // the current mode again.
    for (int from = 0; from < 4; ++from) {
      for (int to = 0; to < 4; ++to) {
        SCOPED_TRACE(testing::Message() << "panel " << panel << ": " << from << " -> " << to);
        // The first command sets the starting mode whatever the previous round left, so each pair
        // stands on its own.
        Command(first + from);
        Command(first + to);
        EXPECT_EQ(Panels[panel].Mode, to);
        EXPECT_EQ(CheckMarks(first), expectedMarks[to]);
        HWND window = PanelWindow(panel);
        EXPECT_EQ(IsWindowVisible(window) != 0, to != Hide);
        EXPECT_EQ(Panels[panel].Container != nullptr, to == MdiWindow);
        // A hidden panel is expected to have no parent, just like a tool window; only docking and
        // the MDI container make it a child.
        HWND expectedParent = to == Docked ? Frame.Window : to == MdiWindow ? Panels[panel].Container : nullptr;
        EXPECT_EQ(GetParent(window), expectedParent);
        // The topmost style has to be taken off again when a panel leaves the tool window mode,
        // for instance on 0 -> 1.
        EXPECT_EQ((GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, to == ToolWindow);
      }
    }
  }
}

TEST(PanelDialogs, MakeTopmostToolWindowShowsTheDialogOnTopWithItsClientSizeAndPlace) {
  DocumentsTest::EnsureStarted();
  constexpr int dialog = 10;  // a test window number above the program's own
  HWND window = Ui::OpenWindow(dialog, 150, 120, 250, 170, "Dialog", WS_CAPTION | WS_SYSMENU);
  ASSERT_NE(window, nullptr);
  // The window opens hidden, so being visible later is the work of MakeTopmostToolWindow.
  ASSERT_FALSE(IsWindowVisible(window));
  RECT before;
  GetWindowRect(window, &before);

  MakeTopmostToolWindow(dialog);
  EXPECT_TRUE(IsWindowVisible(window));
  const auto ex = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE));
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  // A tool window has a thinner caption, so the outer height must change for the client area to
  // stay 250 x 170. That is why only the left and top edges are compared afterwards.
  EXPECT_EQ(ClientSize(window), (Rect{0, 0, 250, 170})) << "the client size survives the smaller caption";
  RECT after;
  GetWindowRect(window, &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  Ui::CloseWindow(dialog);
}

}  // namespace
