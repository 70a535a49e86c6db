// Document windows: the "MDI_ChildClass" class, the editor control of each
// document, and the window procedure of the class.
#include "documents/DocumentWindow.h"

#include "core/Frame.h"
#include "core/Icons.h"
#include "core/Program.h"
#include "csyntax/CaretLineColouring.h"
#include "csyntax/Keywords.h"
#include "csyntax/ProcedureBrowser.h"
#include "panels/Panels.h"
#include "shell/Commands.h"

namespace {

// IID_ITextDocument, which mingw-w64's uuid library does not carry.
constexpr GUID TextDocumentInterfaceId = {
    0x8CC497C0, 0xA1DF, 0x11CE, {0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE, 0x5D}};

constexpr DWORD EditorStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_WANTRETURN |
                              ES_NOHIDESEL | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE;
constexpr int EditorLeftMargin = 3;  // pixels

HINSTANCE ModuleInstance() { return GetModuleHandleA(nullptr); }

void TakeTextInterfaces(SourceDocument* document) {
  IRichEditOle* ole = nullptr;
  SendMessageA(document->Editor, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole));
  if (!ole) return;
  document->EditorOle = ole;
  void* textDocument = nullptr;
  if (SUCCEEDED(ole->QueryInterface(TextDocumentInterfaceId, &textDocument)))
    document->TextDocument = static_cast<ITextDocument*>(textDocument);
}

// A click on the close box never destroys an editor window by itself: it
// becomes the active child and the frame's Close command decides, asking about
// unsaved changes.
LRESULT CloseEditorWindow(HWND window) {
  SendMessageA(Frame.MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
  PostMessageA(Frame.Window, WM_COMMAND, MAKEWPARAM(CmdClose, 0), 0);
  return 0;
}

// The rich edit control fills the child window. This does not depend on the
// record: NewDocument sizes the editor before it links the record.
void FillWithFirstChild(HWND window) {
  HWND first = GetWindow(window, GW_CHILD);
  if (!first) return;
  RECT client;
  GetClientRect(window, &client);
  MoveWindow(first, 0, 0, client.right, client.bottom, TRUE);
}

}  // namespace

void RegisterDocumentWindowClass() {
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_BYTEALIGNWINDOW;
  windowClass.lpfnWndProc = EditorWindowProc;
  windowClass.hInstance = ModuleInstance();
  windowClass.hIcon = Icons::Get(IconDocument);
  windowClass.hIconSm = Icons::Get(IconDocument);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = DocumentWindowClass;
  RegisterClassExA(&windowClass);
}

namespace DocumentWindow {

HWND CreateChild(const std::string& title) {
  return CreateWindowExA(WS_EX_MDICHILD, DocumentWindowClass, title.c_str(),
                         WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, Frame.MdiClient, nullptr, ModuleInstance(),
                         nullptr);
}

void BuildEditor(SourceDocument* document) {
  HWND child = document->ChildWindow;
  document->Editor = CreateWindowExA(
      WS_EX_CLIENTEDGE, "RichEdit20A", "", EditorStyle, 0, 0, 0, 0, child,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(EditorControlId)), ModuleInstance(), nullptr);
  TakeTextInterfaces(document);

  HWND editor = document->Editor;
  SendMessageA(editor, EM_SETEVENTMASK, 0, EditorEventMask);
  SendMessageA(editor, EM_EXLIMITTEXT, 0, EditorTextLimit);
  SendMessageA(editor, EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(EditorLeftMargin, 0));
  SendMessageA(editor, WM_SETFONT, reinterpret_cast<WPARAM>(Program.EditorFont), TRUE);

  RECT client;
  GetClientRect(child, &client);
  SendMessageA(child, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));

  SetWindowLongPtrA(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(document));
}

void SetSmallIcon(HWND childWindow, int iconIndex) {
  SendMessageA(childWindow, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(Icons::Get(iconIndex)));
  DrawMenuBar(Frame.Window);
}

}  // namespace DocumentWindow

namespace {

// Set only while auto-indent sends its own Return key-down to the control, so
// that the key-down it gets back as EN_MSGFILTER is passed, not indented again.
bool SyntheticReturnPending = false;

constexpr LRESULT PassEvent = 0;
constexpr LRESULT IgnoreEvent = -1;

bool ShiftHeld() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

CHARRANGE EditorSelection(HWND editor) {
  CHARRANGE range = {};
  SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return range;
}

void SelectRange(HWND editor, LONG start, LONG end) {
  CHARRANGE range = {start, end};
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

LONG LineOfChar(HWND editor, LONG index) {
  return static_cast<LONG>(SendMessageA(editor, EM_EXLINEFROMCHAR, 0, index));
}

LONG FirstCharOfLine(HWND editor, LONG line) {
  return static_cast<LONG>(SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
}

void Replace(HWND editor, const char* text, bool canUndo) {
  SendMessageA(editor, EM_REPLACESEL, canUndo ? TRUE : FALSE, reinterpret_cast<LPARAM>(text));
}

// How many of the first two characters of the line starting at lineStart are
// blanks that outdent removes (2, 1 or 0). Reads at most the line's own
// characters, so a short line or the last line of the text is safe.
int LeadingBlanksToRemove(HWND editor, LONG lineStart) {
  const LRESULT length = SendMessageA(editor, EM_LINELENGTH, static_cast<WPARAM>(lineStart), 0);
  const LONG available = length < 2 ? static_cast<LONG>(length) : 2;
  if (available <= 0) return 0;
  char head[3] = {};  // room for the terminator the control writes
  TEXTRANGEA range = {{lineStart, lineStart + available}, head};
  SendMessageA(editor, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  if (head[0] != ' ') return 0;
  return head[1] == ' ' ? 2 : 1;
}

// Tab: blanks up to the next two-column stop on one line (not undoable), or
// an undoable indent or outdent by two blanks of every selected line.
void HandleTab(HWND editor) {
  CHARRANGE selection = EditorSelection(editor);
  const LONG firstLine = LineOfChar(editor, selection.cpMin);
  LONG lastLine = LineOfChar(editor, selection.cpMax);
  // A selection that ends at the very start of a line does not include it.
  if (lastLine != firstLine && selection.cpMax == FirstCharOfLine(editor, lastLine)) --lastLine;

  if (firstLine == lastLine) {
    const LONG column = selection.cpMin - FirstCharOfLine(editor, firstLine);
    const LONG blanks = column % 2 == 0 ? 2 : 1;
    Replace(editor, blanks == 2 ? "  " : " ", false);
    SelectRange(editor, selection.cpMin + blanks, selection.cpMin + blanks);
    return;
  }

  SendMessageA(editor, EM_HIDESELECTION, TRUE, 0);
  const bool outdent = ShiftHeld();
  for (LONG line = firstLine; line <= lastLine; ++line) {
    const LONG lineStart = FirstCharOfLine(editor, line);
    if (!outdent) {
      SelectRange(editor, lineStart, lineStart);
      Replace(editor, "  ", true);
      selection.cpMax += 2;
      continue;
    }
    const int removed = LeadingBlanksToRemove(editor, lineStart);
    if (removed == 0) continue;
    SelectRange(editor, lineStart, lineStart + removed);
    Replace(editor, "", true);
    selection.cpMax -= removed;
  }
  SelectRange(editor, selection.cpMin, selection.cpMax);
  SendMessageA(editor, EM_HIDESELECTION, FALSE, 0);
}

// Return: the line break, then the blanks that lead the old line as far as
// they lie left of the caret.
//
// The line break comes from the WM_KEYDOWN of VK_RETURN sent here: the rich
// edit control in its 2.0 form inserts the break when it processes the
// key-down (Wine's does, as the editor tests show, and Windows' acts on the
// key-down of Return too), not on the WM_CHAR '\r' that follows. The user's
// own key-down is then ignored (-1), and the WM_CHAR '\r' that TranslateMessage
// makes of it inserts nothing, so each Return gives exactly one line break.
LRESULT AutoIndent(HWND editor) {
  ColourCaretLine();
  const CHARRANGE selection = EditorSelection(editor);
  const LONG line = LineOfChar(editor, selection.cpMin);
  const LONG lineStart = FirstCharOfLine(editor, line);
  if (selection.cpMin == lineStart) return PassEvent;

  const int count = LineBuffer::ReadLine(editor, static_cast<int>(line));
  SyntheticReturnPending = true;
  SendMessageA(editor, WM_KEYDOWN, VK_RETURN, 1);
  SyntheticReturnPending = false;  // cleared by the echo already; never left set
  const LONG column = selection.cpMin - lineStart;
  for (LONG i = 0; i < column && i < count && Program.LineBuffer[i] == ' '; ++i)
    SendMessageA(editor, WM_CHAR, ' ', 1);
  ColourCaretLine();
  return IgnoreEvent;
}

bool IsRecolouringMove(WPARAM key) {
  switch (key) {
    case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT:
    case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END: case VK_SPACE:
      return true;
    default:
      return false;
  }
}

LRESULT HandleKeyDown(HWND editor, WPARAM key) {
  if (IsRecolouringMove(key)) {
    // Coloured before the caret leaves the line or the blank goes in.
    if (!ShiftHeld()) ColourCaretLine();
    return PassEvent;
  }
  if (key == VK_TAB) {
    HandleTab(editor);
    return PassEvent;  // the tab character that follows is swallowed
  }
  if (key == VK_RETURN) {
    if (SyntheticReturnPending) {
      SyntheticReturnPending = false;
      return PassEvent;
    }
    return AutoIndent(editor);
  }
  return PassEvent;
}

LRESULT HandleKeyUp(WPARAM key) {
  switch (key) {
    case VK_BACK: case VK_CLEAR: case VK_DELETE:
      ColourCaretLine();
      ScanProcedures();
      break;
    case VK_RETURN:
      ColourCaretLine();
      break;
    case VK_UP: case VK_DOWN:
      ScanProcedures();
      break;
    default:
      break;
  }
  return PassEvent;
}

LRESULT HandleChar(MSGFILTER* filter) {
  if (filter->wParam == '\t') {
    filter->wParam = 0;
    return 1;
  }
  // Coloured before the character goes in: the line as it was.
  if (Keywords::IsIdentifierChar(static_cast<char>(filter->wParam & 0xFF))) ColourCaretLine();
  return PassEvent;
}

void ShowContextMenuAtPointer(HWND editor, LPARAM clientPoint) {
  POINT point = {static_cast<short>(LOWORD(clientPoint)), static_cast<short>(HIWORD(clientPoint))};
  ClientToScreen(editor, &point);
  Commands::ShowContextMenu(point.x, point.y);
}

// A key or mouse event of the active editor, before the control sees it.
LRESULT FilterEditorEvent(MSGFILTER* filter) {
  HWND editor = filter->nmhdr.hwndFrom;
  switch (filter->msg) {
    case WM_KEYDOWN:
      return HandleKeyDown(editor, filter->wParam);
    case WM_KEYUP:
      return HandleKeyUp(filter->wParam);
    case WM_CHAR:
      return HandleChar(filter);
    case WM_RBUTTONDOWN:
      ShowContextMenuAtPointer(editor, filter->lParam);
      return PassEvent;
    default:
      return PassEvent;
  }
}

}  // namespace

LRESULT CALLBACK EditorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE: {
      const int panel = PanelOfContainer(window);
      if (panel >= 0) {
        SetPanelMode(panel, Hide);
        return 0;
      }
      if (DocumentList::FromWindow(window)) return CloseEditorWindow(window);
      return 0;
    }
    case WM_MDIACTIVATE:
      ActivateDocument();
      return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (!header || header->hwndFrom != DocumentState.ActiveEditor) break;
      if (header->code == EN_SELCHANGE) {
        UpdateStatusLine();
        return 0;
      }
      if (header->code == EN_MSGFILTER) {
        UpdateStatusLine();
        return FilterEditorEvent(reinterpret_cast<MSGFILTER*>(header));
      }
      break;
    }
    case WM_SIZE: {
      const int panel = PanelOfContainer(window);
      if (panel >= 0)
        SizePanelToContainer(panel);
      else
        FillWithFirstChild(window);
      break;
    }
    default:
      break;
  }
  return DefMDIChildProcA(window, message, wParam, lParam);
}
