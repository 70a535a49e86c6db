// Zelvora's start-up, event loop and shutdown.
//
// Start-up prepares the shared resources (private heap, LineBuffer, font 0,
// cursors, icons), reads the settings, opens the frame window with its MDI
// client and the hidden splitter bar, then shows the frame and enters the one
// event loop. The loop ends when the quit handling of the frame has closed every
// document and set Program.QuitRequested; shutdown then captures the frame's
// geometry and writes the settings file beside the executable.
#include "shell/Shell.h"

#include "build/Build.h"
#include "buildoptions/CompilerOptions.h"
#include "core/Frame.h"
#include "core/Icons.h"
#include "core/Program.h"
#include "csyntax/Keywords.h"
#include "documents/Documents.h"
#include "panels/PanelEvents.h"
#include "panels/Panels.h"
#include "search/Search.h"
#include "settings/AppSettings.h"
#include "settings/Preferences.h"
#include "shell/Commands.h"
#include "shell/EventLoop.h"
#include "shell/FrameWindow.h"
#include "ui/Toolkit.h"

namespace {

const char* const SettingsFileName = "Zelvora.prefs";
const DWORD FrameStyle = WS_OVERLAPPEDWINDOW;

HFONT CreateEditorFont() {
  HDC screen = GetDC(nullptr);
  int height = -MulDiv(10, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, "Courier");
}

bool AllocateLineBuffer() {
  Program.LineBuffer =
      static_cast<char*>(HeapAlloc(Program.Heap, HEAP_ZERO_MEMORY, LineBufferSize));
  return Program.LineBuffer != nullptr;
}

// The splitter bar (window 4): a captionless popup turned into a hidden child
// of the frame, shown only while a splitter is dragged.
void OpenSplitterBar() {
  HWND bar = Ui::OpenWindow(SplitterBarWindow, 0, 0, 0, 0, "", WS_POPUP);
  if (!bar) return;
  SetWindowLongPtrA(bar, GWL_EXSTYLE, GetWindowLongPtrA(bar, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
  SetWindowLongPtrA(bar, GWL_STYLE, WS_CHILD | WS_CLIPSIBLINGS);
  SetParent(bar, Frame.Window);
}

// The frame's normal (restored) outer rectangle in screen coordinates; the
// window is hidden at this point, so it is read from the placement rather
// than by restoring a maximised frame on screen.
RECT NormalFrameRect() {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  GetWindowPlacement(Frame.Window, &placement);
  RECT r = placement.rcNormalPosition;  // workspace coordinates
  RECT work = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  OffsetRect(&r, work.left, work.top);
  return r;
}

// Shutdown steps 2 and 3. The stored height is the client height plus the
// menu bar, i.e. the outer height less the frame's borders and caption; that
// is the same measure start-up used when it sized the still menu-less frame.
// A minimised frame stores its restored geometry, and counts as maximised
// when it would restore to maximised.
void CaptureFrameGeometry() {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  GetWindowPlacement(Frame.Window, &placement);
  bool maximised = IsZoomed(Frame.Window) ||
                   (IsIconic(Frame.Window) && (placement.flags & WPF_RESTORETOMAXIMIZED));
  AppSettings.IsMainMaximized = maximised ? 1 : 0;

  RECT outer = NormalFrameRect();
  RECT borders = {0, 0, 0, 0};
  AdjustWindowRectEx(&borders, FrameStyle, FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(Frame.Window, GWL_EXSTYLE)));
  AppSettings.MainX = outer.left;
  AppSettings.MainY = outer.top;
  AppSettings.MainWidth = (outer.right - outer.left) - (borders.right - borders.left);
  AppSettings.MainHeight = (outer.bottom - outer.top) - (borders.bottom - borders.top);
}

void ReleaseResources() {
  for (HICON& icon : Program.Icons) {
    if (icon) DestroyIcon(icon);
    icon = nullptr;
  }
  if (Program.EditorFont) DeleteObject(Program.EditorFont);
  Program.EditorFont = nullptr;
  if (Program.Heap) HeapDestroy(Program.Heap);
  Program.Heap = nullptr;
  Program.LineBuffer = nullptr;
}

}  // namespace

ScreenSize CurrentScreenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

namespace Shell {

bool StartUp(HINSTANCE instance) {
  Program.Heap = HeapCreate(0, 0, 0);
  // A folder given before start-up is kept: the in-process tests run the
  // program in a folder of their own, away from the build folder's leftovers.
  if (Program.ProgramFolder.empty()) Program.ProgramFolder = ProgramFolder::Determine();
  LoadLibraryA("RICHED20.DLL");
  Ui::Initialise(instance);
  Keywords::FillKeywordTable();

  if (!Program.Heap || !AllocateLineBuffer()) {
    MessageBoxA(nullptr,
                "Can't allocate 3000bytes of memory!\rYou should definately buy yourself some "
                "more RAM!!",
                "Zelvora", MB_OK);
    ReleaseResources();
    return false;
  }

  Keywords::FillIdentifierChars();
  Program.EditorFont = CreateEditorFont();
  Program.SizeWECursor = LoadCursorA(nullptr, IDC_SIZEWE);
  Program.SizeNSCursor = LoadCursorA(nullptr, IDC_SIZENS);
  Icons::Get(IconDocument);
  Icons::Get(IconModifiedDocument);

  ProgramFolder::Enter();
  Settings::Load(SettingsFileName, CurrentScreenSize);

  // The client height is given before the menu bar exists, so MainHeight
  // includes the menu bar.
  Frame.Window = Ui::OpenWindow(FrameWindow, AppSettings.MainX, AppSettings.MainY,
                                AppSettings.MainWidth, AppSettings.MainHeight, "Zelvora",
                                FrameStyle);
  if (!Frame.Window) {
    ReleaseResources();
    return false;
  }
  // Tab must reach the editors: the frame keeps none of the toolkit's shortcuts.
  Ui::RemoveAllShortcuts(FrameWindow);
  Commands::Build();
  Ui::SetWindowCallback(PanelSizeCallback);
  SetWindowLongPtrA(Frame.Window, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(&FrameWin::FrameWindowProc));
  RegisterDocumentWindowClass();
  Frame.MdiClient = FrameWin::CreateMdiClient(Commands::WindowMenu());
  OpenSplitterBar();
  PlacePanelsAtStartUp();
  // Without a compiler nothing can be built: the user is asked for the paths
  // first. The dialog is not modal; start-up goes on behind it.
  if (AppSettings.LccPath.empty()) OpenPreferences();
  EventLoop::SetWindowHandler(PreferencesWindow, HandlePreferencesEvent);
  EventLoop::SetWindowHandler(BrowserPanelWindow, HandleBrowserPanelEvent);
  EventLoop::SetWindowHandler(OutputPanelWindow, HandleOutputPanelEvent);
  EventLoop::SetWindowHandler(CompilingWindow, HandleCompilingWindowEvent);
  EventLoop::SetWindowHandler(CompilerOptionsWindow, HandleCompilerOptionsEvent);
  EventLoop::SetWindowHandler(FindReplaceWindow, HandleFindReplaceEvent);
  EventLoop::SetWindowHandler(GotoWindow, HandleGotoEvent);
  EventLoop::SetBuildContinuations(AdvanceCompile, FinishSyntaxCheck);

  // The file listed first is opened last and so ends up active, on top.
  for (int i = OpenFileList.Count; i >= 1; --i) OpenDocument(OpenFileList.Paths[i - 1]);
  ActivateDocument();
  if (AppSettings.IsChildMaximized && DocumentList::Count() > 0) {
    HWND active = reinterpret_cast<HWND>(SendMessageA(Frame.MdiClient, WM_MDIGETACTIVE, 0, 0));
    if (active) SendMessageA(Frame.MdiClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(active), 0);
  }
  OpenFiles::Clear();

  ShowWindow(Frame.Window, AppSettings.IsMainMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  Program.QuitRequested = false;
  return true;
}

void ShutDown() {
  ShowWindow(Frame.Window, SW_HIDE);
  CaptureFrameGeometry();
  HidePanelsAtShutdown();
  ProgramFolder::Enter();
  Settings::Save(SettingsFileName);  // a file that cannot be created loses the settings silently
  ReleaseResources();
}

}  // namespace Shell

int RunZelvora(HINSTANCE instance) {
  if (!Shell::StartUp(instance)) return 0;
  EventLoop::Run();
  Shell::ShutDown();
  return 0;
}
