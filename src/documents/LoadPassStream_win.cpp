/*
 * Carries out the load pass in memory and hands the editor the finished text as one RTF stream.
 * The bytes become control text, LoadPass::Run yields text, colours and edits, and RtfText::Write
 * encodes them, all before the editor is touched.
 */
#include "documents/LoadPassStream.h"

#include <string>
#include <utility>

#include "documents/ControlText.h"
#include "documents/EditorControl.h"
#include "documents/LoadPass.h"
#include "documents/PassProgress.h"
#include "documents/RtfText.h"

namespace LoadPassStream {

bool LoadFile(SourceDocument* document, std::string_view bytes, std::string& loaded) {
  std::string text;
  if (PlainRouteOnly || !EditorControl::SingleByteCodePage() || !ControlText::FromFile(bytes, text)) return false;

  LoadPass::Result result =
      LoadPass::Run(text, document->IsCSource == 1, {&document->Options, &document->StoreOptions});
  const std::string rtf = RtfText::Write(result.Text, result.Colours, LoadPass::ColourValues, GetACP());

  HWND editor = document->Editor;
  SendMessageA(editor, EM_SETEVENTMASK, 0, 0);
  // Leaves an "x" behind, which the stream-in below replaces.
  EditorControl::LayOutDefaultStyle(editor);
  SendMessageA(editor, WM_SETREDRAW, FALSE, 0);
  PassProgress::Begin("Loading");
  // Without SFF_SELECTION the stream replaces everything and empties the undo
  // history.
  EditorControl::StreamIn(editor, SF_RTF, rtf, PassProgress::Report);
  PassProgress::End();
  SendMessageA(editor, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(editor, nullptr, TRUE);
  SendMessageA(editor, EM_SETEVENTMASK, 0, EditorEventMask);
  // Follows the stream-in, which can itself mark the text as modified; the event mask is already
  // back by then.
  SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
  SetFocus(editor);
  loaded = std::move(result.Text);
  return true;
}

}  // namespace LoadPassStream
