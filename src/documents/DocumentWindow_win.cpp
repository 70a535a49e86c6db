// Document windows: the "MDI_ChildClass" class, the editor control of each
// document, and the window procedure of the class.
#include "documents/DocumentWindow.h"

#include "shell/Commands.h"
#include "shell/Frame.h"
#include "shell/Icons.h"
#include "shell/Program.h"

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

LRESULT CALLBACK EditorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // A child without a record holds a tool panel; its closing is the
      // panel's business and nothing happens here.
      if (DocumentList::FromWindow(window)) return CloseEditorWindow(window);
      return 0;
    case WM_MDIACTIVATE:
      ActivateDocument();
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->hwndFrom == DocumentState.ActiveEditor &&
          (header->code == EN_SELCHANGE || header->code == EN_MSGFILTER)) {
        UpdateStatusLine();
        return 0;  // an EN_MSGFILTER event is passed on to the control
      }
      break;
    }
    case WM_SIZE:
      FillWithFirstChild(window);
      break;
    default:
      break;
  }
  return DefMDIChildProcA(window, message, wParam, lParam);
}
