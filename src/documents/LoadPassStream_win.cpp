#include "documents/LoadPassStream.h"

#include <cstring>
#include <string>
#include <utility>

#include "documents/ControlText.h"
#include "documents/LoadPass.h"
#include "documents/PassProgress.h"
#include "documents/RtfText.h"

namespace {

struct MemoryStream {
  std::string_view Bytes;
  size_t Position = 0;
};

DWORD CALLBACK ReadFromMemory(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* transferred) {
  auto* stream = reinterpret_cast<MemoryStream*>(cookie);
  const size_t left = stream->Bytes.size() - stream->Position;
  const size_t n = count > 0 && static_cast<size_t>(count) < left ? static_cast<size_t>(count) : left;
  std::memcpy(buffer, stream->Bytes.data() + stream->Position, n);
  stream->Position += n;
  *transferred = static_cast<LONG>(n);
  PassProgress::Report(static_cast<int64_t>(stream->Position), static_cast<int64_t>(stream->Bytes.size()));
  return 0;
}

// RTF writes bytes above 127 as characters of one code page, one byte each.
bool SingleByteCodePage() {
  CPINFO info = {};
  return GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1;
}

}  // namespace

namespace LoadPassStream {

bool LoadFile(SourceDocument* document, std::string_view bytes, std::string& loaded) {
  std::string text;
  if (PlainRouteOnly || !SingleByteCodePage() || !ControlText::FromFile(bytes, text)) return false;

  LoadPass::Result result =
      LoadPass::Run(text, document->IsCSource == 1, {&document->Options, &document->StoreOptions});
  const std::string rtf = RtfText::Write(result.Text, result.Colours, LoadPass::ColourValues, GetACP());

  HWND editor = document->Editor;
  SendMessageA(editor, EM_SETEVENTMASK, 0, 0);
  // Wine's rich edit measures lines it is told to scroll by (EM_LINESCROLL)
  // with its default style, which learns the font's height only when text in
  // that style is laid out. The RTF gives every character a style of its
  // own, so a character is laid out in the default style first; the stream
  // then replaces it.
  SendMessageA(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x"));
  POINT laidOut = {};
  SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&laidOut), 0);
  SendMessageA(editor, WM_SETREDRAW, FALSE, 0);
  PassProgress::Begin("Loading");
  MemoryStream source{rtf};
  EDITSTREAM stream = {};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
  stream.pfnCallback = ReadFromMemory;
  // Without SFF_SELECTION the stream replaces everything and empties the undo
  // history.
  SendMessageA(editor, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  PassProgress::End();
  SendMessageA(editor, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(editor, nullptr, TRUE);
  SendMessageA(editor, EM_SETEVENTMASK, 0, EditorEventMask);
  SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
  SetFocus(editor);
  loaded = std::move(result.Text);
  return true;
}

}  // namespace LoadPassStream
