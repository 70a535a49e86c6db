// Controls of toolkit windows, addressed by GadgetId: creation, text, state,
// and the items of list boxes.
#include <algorithm>
#include <vector>

#include "ui/Toolkit.h"
#include "ui/WindowTable.h"

namespace Ui {
namespace {

using Table::ControlKind;

HWND CreateControl(int window, int gadget, ControlKind kind, const char* className,
                   const char* text, DWORD style, DWORD exStyle, int x, int y, int w, int h) {
  Table::WindowRecord* record = Table::OpenWindowRecord(window);
  if (!record) return nullptr;
  const bool tabStop = kind != ControlKind::Label && kind != ControlKind::Frame;
  if (tabStop) style |= WS_TABSTOP;
  // The control id is the GadgetId, so notifications carry it too.
  HWND control = CreateWindowExA(
      exStyle, className, text ? text : "", WS_CHILD | WS_VISIBLE | style, x, y, w, h,
      record->Handle, reinterpret_cast<HMENU>(static_cast<INT_PTR>(gadget)), Instance(), nullptr);
  if (!control) return nullptr;
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
               FALSE);
  if (Table::ControlRecord* older = Table::Control(gadget)) older->Gadget = 0;
  record->Controls.push_back(Table::ControlRecord{control, gadget, kind, tabStop, false});
  return control;
}

HWND HandleOf(int gadget, ControlKind kind) {
  const Table::ControlRecord* control = Table::Control(gadget);
  return control && control->Kind == kind ? control->Handle : nullptr;
}

HWND ListHandle(int gadget) { return HandleOf(gadget, ControlKind::ListBox); }

// The width in pixels a list item's text needs, with the list's font.
int ItemWidth(HDC dc, const std::string& text) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx + 2 * GetSystemMetrics(SM_CXEDGE) + 4;
}

// Runs `measure(dc)` with a device context that holds the list's font.
template <typename Measure>
void WithListFont(HWND list, Measure measure) {
  HDC dc = GetDC(list);
  if (!dc) return;
  HGDIOBJ oldFont =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
  measure(dc);
  SelectObject(dc, oldFont);
  ReleaseDC(list, dc);
}

// Windows list boxes scroll sideways only as far as an extent the program
// sets; it grows here to fit the widest item added. (Set for every list box:
// the style bit WS_HSCROLL cannot tell, the list box drops it while its scroll
// bar is hidden, and the extent is unused without one.)
void WidenHorizontalExtentTo(HWND list, int wanted) {
  if (wanted > SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0))
    SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(wanted), 0);
}

void WidenHorizontalExtent(HWND list, const std::string& text) {
  int wanted = 0;
  WithListFont(list, [&](HDC dc) { wanted = ItemWidth(dc, text); });
  WidenHorizontalExtentTo(list, wanted);
}

}  // namespace

HWND TextLabel(int window, int gadget, int x, int y, int w, int h, const char* text,
               DWORD extraStyle, DWORD exStyle) {
  return CreateControl(window, gadget, ControlKind::Label, "STATIC", text, SS_LEFT | extraStyle,
                       exStyle, x, y, w, h);
}

HWND Frame(int window, int gadget, int x, int y, int w, int h, const char* text, DWORD exStyle) {
  if (exStyle == 0)
    return CreateControl(window, gadget, ControlKind::Frame, "BUTTON", text, BS_GROUPBOX, 0, x, y,
                         w, h);
  return CreateControl(window, gadget, ControlKind::Frame, "STATIC", text, SS_LEFT, exStyle, x, y,
                       w, h);
}

HWND TextField(int window, int gadget, int x, int y, int w, int h, const char* text,
               DWORD extraStyle) {
  return CreateControl(window, gadget, ControlKind::TextField, "EDIT", text,
                       ES_LEFT | ES_AUTOHSCROLL | extraStyle, WS_EX_CLIENTEDGE, x, y, w, h);
}

HWND Button(int window, int gadget, int x, int y, int w, int h, const char* text,
            bool defaultButton) {
  return CreateControl(window, gadget, ControlKind::Button, "BUTTON", text,
                       defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, 0, x, y, w, h);
}

HWND CheckBox(int window, int gadget, int x, int y, int w, int h, const char* text) {
  return CreateControl(window, gadget, ControlKind::CheckBox, "BUTTON", text, BS_AUTOCHECKBOX, 0, x,
                       y, w, h);
}

HWND ListBox(int window, int gadget, int x, int y, int w, int h, DWORD extraStyle, DWORD exStyle) {
  return CreateControl(window, gadget, ControlKind::ListBox, "LISTBOX", nullptr,
                       LBS_NOTIFY | WS_VSCROLL | extraStyle, exStyle, x, y, w, h);
}

HWND GadgetHandle(int gadget) {
  const Table::ControlRecord* control = Table::Control(gadget);
  return control ? control->Handle : nullptr;
}

std::string GetGadgetText(int gadget) {
  HWND control = GadgetHandle(gadget);
  if (!control) return {};
  const int length = GetWindowTextLengthA(control);
  if (length <= 0) return {};
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  const int copied = GetWindowTextA(control, buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), static_cast<size_t>(copied > 0 ? copied : 0));
}

void SetGadgetText(int gadget, const std::string& text) {
  Table::ControlRecord* control = Table::Control(gadget);
  if (!control) return;
  // The program's own change of a text field is no user action: no event.
  control->ProgramChange = true;
  SetWindowTextA(control->Handle, text.c_str());
  if (Table::ControlRecord* after = Table::Control(gadget)) after->ProgramChange = false;
}

int GetGadgetState(int gadget) {
  HWND box = HandleOf(gadget, ControlKind::CheckBox);
  return box && SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void SetGadgetState(int gadget, int state) {
  if (HWND box = HandleOf(gadget, ControlKind::CheckBox))
    SendMessageA(box, BM_SETCHECK, state ? BST_CHECKED : BST_UNCHECKED, 0);
}

void DisableGadget(int gadget, bool disabled) {
  if (HWND control = GadgetHandle(gadget)) EnableWindow(control, disabled ? FALSE : TRUE);
}

void ResizeGadget(int gadget, int x, int y, int w, int h) {
  if (HWND control = GadgetHandle(gadget)) MoveWindow(control, x, y, w, h, TRUE);
}

void SetGadgetFont(int gadget, HFONT font) {
  if (HWND control = GadgetHandle(gadget))
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void AddGadgetItem(int gadget, const std::string& text) {
  HWND list = ListHandle(gadget);
  if (!list) return;
  // Index -1 appends even to a sorted list box.
  SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
               reinterpret_cast<LPARAM>(text.c_str()));
  WidenHorizontalExtent(list, text);
}

void AddGadgetItems(int gadget, int count, const std::function<const std::string&(int)>& textOf) {
  HWND list = ListHandle(gadget);
  if (!list || count <= 0) return;
  // A visible list box repaints itself after every item it gets, which
  // under Wine costs milliseconds an item: painting is held for the batch,
  // and the texts are measured with one device context.
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  int wanted = 0;
  WithListFont(list, [&](HDC dc) {
    for (int i = 0; i < count; ++i) {
      const std::string& text = textOf(i);
      SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(text.c_str()));
      wanted = std::max(wanted, ItemWidth(dc, text));
    }
  });
  WidenHorizontalExtentTo(list, wanted);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void RemoveGadgetItem(int gadget, int index) {
  if (HWND list = ListHandle(gadget))
    SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void ClearGadgetItems(int gadget) {
  HWND list = ListHandle(gadget);
  if (!list) return;
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  SendMessageA(list, LB_SETHORIZONTALEXTENT, 0, 0);
}

int CountGadgetItems(int gadget) {
  HWND list = ListHandle(gadget);
  if (!list) return 0;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  return count == LB_ERR ? 0 : static_cast<int>(count);
}

std::string GetGadgetItemText(int gadget, int index) {
  HWND list = ListHandle(gadget);
  if (!list) return {};
  const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR || length <= 0) return {};
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  const LRESULT copied = SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(buffer.data()));
  if (copied == LB_ERR || copied <= 0) return {};
  return std::string(buffer.data(), static_cast<size_t>(std::min(copied, length)));
}

int GetSelectedIndex(int gadget) {
  HWND list = ListHandle(gadget);
  if (!list) return -1;
  const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
  return index == LB_ERR ? -1 : static_cast<int>(index);
}

void SetSelectedIndex(int gadget, int index) {
  // LB_SETCURSEL sends no notification, so no event results.
  if (HWND list = ListHandle(gadget))
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

}  // namespace Ui
