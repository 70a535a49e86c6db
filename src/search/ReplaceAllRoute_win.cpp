#include "search/ReplaceAllRoute.h"

#include <richedit.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "documents/ControlText.h"
#include "documents/EditorControl.h"
#include "documents/RtfText.h"
#include "search/ReplaceAllPlan.h"
#include "search/SearchSettings.h"

namespace ReplaceAllRoute {
namespace {

// RTF carries bytes above 127 as characters of one code page, one byte each.
bool SingleByteCodePage() {
  CPINFO info = {};
  return GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1;
}

// Asking the control for the colour of one character costs a walk of the
// text under Wine; past this many tabs the match-by-match route is cheaper.
constexpr size_t TabQueryLimit = 2000;

// The control's text, one CR per line break; false when it holds what a
// stream-out does not give back as it is (a NUL).
bool ReadText(HWND editor, std::string& text) {
  std::string streamed;
  EditorControl::StreamOut(editor, SF_TEXT, streamed);
  text = ControlText::FromStreamedText(streamed);
  GETTEXTLENGTHEX form = {GTL_NUMCHARS | GTL_PRECISE, CP_ACP};
  const LRESULT length = SendMessageA(editor, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&form), 0);
  return length == static_cast<LRESULT>(text.size()) && text.find('\0') == std::string::npos;
}

// Every character's colour and the final paragraph mark's, as painted. A
// tab's colour does not show in the control's RTF: the tabs are left as
// AutomaticColour for AskTabColours. False when a colour cannot be told.
bool ReadColours(HWND editor, const std::string& text, std::vector<uint32_t>& colours) {
  std::string rtf;
  EditorControl::StreamOut(editor, SF_RTF, rtf);
  if (!RtfText::ReadColours(rtf, text, colours) || colours.size() != text.size() + 1) return false;
  for (size_t i = 0; i < colours.size(); ++i)
    if (colours[i] == RtfText::AutomaticColour && (i == text.size() || text[i] != '\t')) return false;
  return true;
}

uint32_t SelectionColour(HWND editor) {
  CHARFORMATA format = {};
  format.cbSize = sizeof format;
  format.dwMask = CFM_COLOR;
  SendMessageA(editor, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  return (format.dwEffects & CFE_AUTOCOLOR) ? RtfText::AutomaticColour : format.crTextColor;
}

// Each tab's colour, one selection each. False (with tabs left unknown) when
// there are too many to ask or one has no colour of its own.
bool AskTabColours(HWND editor, const std::string& text, std::vector<uint32_t>& colours) {
  if (static_cast<size_t>(std::count(text.begin(), text.end(), '\t')) > TabQueryLimit) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\t') continue;
    EditorControl::Select(editor, static_cast<int32_t>(i), static_cast<int32_t>(i) + 1);
    colours[i] = SelectionColour(editor);
    if (colours[i] == RtfText::AutomaticColour) return false;
  }
  return true;
}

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
  return 0;
}

// Empties the editor from its end, a block of lines at a time. Under Wine a
// deletion moves every paragraph behind it, run by run, so deleting 100 KB
// at once costs seconds; from the end, each block has only itself behind it.
// Every message also costs a walk of the text, so blocks of about the square
// root of the line count keep the sum of both small.
void EmptyFromTheEnd(HWND editor) {
  const LRESULT lines = SendMessageA(editor, EM_GETLINECOUNT, 0, 0);
  const LRESULT block = std::max<LRESULT>(32, static_cast<LRESULT>(std::sqrt(static_cast<double>(lines))));
  for (LRESULT line = lines - block;; line -= block) {
    const LRESULT from = SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(std::max<LRESULT>(line, 0)), 0);
    EditorControl::Select(editor, static_cast<int32_t>(from), -1);
    EditorControl::ReplaceSelection(editor, "");
    if (line <= 0) break;
  }
}

// The text with its colours in one stream-in into the emptied editor, which
// leaves the undo history empty, as the non-undoable replacements do. False
// when the colours are too many for one table.
bool StreamIn(HWND editor, const ReplaceAllPlan::Plan& plan) {
  std::vector<uint32_t> palette;
  std::vector<uint8_t> indexes(plan.Colours.size());
  for (size_t i = 0; i < plan.Colours.size(); ++i) {
    auto known = std::find(palette.begin(), palette.end(), plan.Colours[i]);
    if (known == palette.end()) {
      if (palette.size() == 250) return false;
      known = palette.insert(palette.end(), plan.Colours[i]);
    }
    indexes[i] = static_cast<uint8_t>(known - palette.begin());
  }
  const std::string rtf = RtfText::Write(plan.Text, indexes, palette, GetACP());
  EmptyFromTheEnd(editor);
  MemoryStream source{rtf};
  EDITSTREAM stream = {};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
  stream.pfnCallback = ReadFromMemory;
  SendMessageA(editor, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  return true;
}

}  // namespace

bool ReplaceAtOnce(const SourceDocument* document, HWND editor, SearchRange::Span range,
                   SearchRange::Span& selection) {
  TakenAtOnce = false;
  if (Forced == Choice::PerMatch || !SingleByteCodePage()) return false;
  std::string text;
  std::vector<uint32_t> colours;
  if (!ReadText(editor, text) || !ReadColours(editor, text, colours)) return false;

  ReplaceAllPlan::Settings settings;
  settings.SearchFor = SearchSettings.SearchFor;
  settings.ReplaceWith = SearchSettings.ReplaceWith;
  settings.CaseSensitive = SearchSettings.CaseSensitive != 0;
  settings.WholeWords = SearchSettings.WholeWords != 0;
  settings.SkipComments = SearchSettings.SkipComments != 0;
  settings.SkipStrings = SearchSettings.SkipStrings != 0;
  settings.IsCSource = document->IsCSource != 0;
  // The tabs' colours are not needed to find the matches: a first plan says
  // whether asking for them is worth it.
  const ReplaceAllPlan::Plan first = ReplaceAllPlan::Make(settings, text, colours, range, selection);
  if (first.Result != ReplaceAllPlan::Outcome::Planned) return false;
  if (Forced != Choice::AtOnce && !ReplaceAllPlan::AtOnceIsCheaper(static_cast<int64_t>(text.size()), first.Replacements))
    return false;

  CHARRANGE before = {};
  SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&before));
  POINT scroll = {};
  SendMessageA(editor, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
  const auto giveUp = [&] {
    SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&before));
    SendMessageA(editor, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    return false;
  };
  if (!AskTabColours(editor, text, colours)) return giveUp();
  const ReplaceAllPlan::Plan plan = ReplaceAllPlan::Make(settings, text, std::move(colours), range, selection);
  const LRESULT limit = SendMessageA(editor, EM_GETLIMITTEXT, 0, 0);
  if (plan.Result != ReplaceAllPlan::Outcome::Planned || static_cast<LRESULT>(plan.Text.size()) > limit)
    return giveUp();
  if (!StreamIn(editor, plan)) return giveUp();

  // The view as the matches left it: the control scrolls to show each one
  // it selects, and as they come in order, showing the first and then the
  // last (the selection) scrolls it as far as showing all of them does.
  SendMessageA(editor, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
  EditorControl::Select(editor, plan.FirstShown, plan.FirstShown);
  EditorControl::Select(editor, plan.Selection.Start, plan.Selection.End);
  SendMessageA(editor, EM_SETMODIFY, TRUE, 0);
  selection = plan.MovedSelection;
  TakenAtOnce = true;
  return true;
}

}  // namespace ReplaceAllRoute
