#include "search/ReplaceAllRoute.h"

#include <richedit.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "documents/ControlText.h"
#include "documents/DocumentWindow.h"
#include "documents/EditorControl.h"
#include "documents/RtfText.h"
#include "search/ReplaceAllPlan.h"
#include "search/SearchSettings.h"

namespace ReplaceAllRoute {
namespace {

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

// The plan's text and colours as RTF; empty when the colours are too many
// for one table.
std::string PlanRtf(const ReplaceAllPlan::Plan& plan) {
  std::vector<uint32_t> palette;
  std::vector<uint8_t> indexes(plan.Colours.size());
  for (size_t i = 0; i < plan.Colours.size(); ++i) {
    auto known = std::find(palette.begin(), palette.end(), plan.Colours[i]);
    if (known == palette.end()) {
      if (palette.size() == 250) return {};
      known = palette.insert(palette.end(), plan.Colours[i]);
    }
    indexes[i] = static_cast<uint8_t>(known - palette.begin());
  }
  return RtfText::Write(plan.Text, indexes, palette, GetACP());
}

// A new editor in the old one's place, filled with `rtf` in one stream-in,
// and the old one destroyed with all it held. Under Wine emptying a control
// costs far more than filling one: a deletion moves every paragraph behind it
// run by run and every message walks the text, so emptying 1 MB takes
// minutes, while a new control takes the stream-in as fast as an opened file
// does. The new editor is held as the old one was; its undo history is empty,
// as the non-undoable replacements leave it.
HWND ReplaceEditor(SourceDocument* document, const std::string& rtf) {
  HWND old = document->Editor;
  const LRESULT limit = SendMessageA(old, EM_GETLIMITTEXT, 0, 0);
  // The text interfaces hold references on the old control.
  if (document->TextDocument) document->TextDocument->Release();
  document->TextDocument = nullptr;
  if (document->EditorOle) document->EditorOle->Release();
  document->EditorOle = nullptr;

  DocumentWindow::BuildEditor(document);
  HWND fresh = document->Editor;
  // Sized by hand: the child window fills itself with its first control,
  // which is still the old one. The new one's view must be as large from the
  // start, as the places it scrolls to depend on it.
  RECT place = {};
  GetWindowRect(old, &place);
  MapWindowPoints(nullptr, document->ChildWindow, reinterpret_cast<POINT*>(&place), 2);
  MoveWindow(fresh, place.left, place.top, place.right - place.left, place.bottom - place.top, FALSE);
  SendMessageA(fresh, EM_EXLIMITTEXT, 0, limit);
  SendMessageA(fresh, EM_SETEVENTMASK, 0, 0);
  EditorControl::LayOutDefaultStyle(fresh);
  EditorControl::Hold(fresh);
  // Without SFF_SELECTION the stream replaces everything and empties the undo
  // history.
  EditorControl::StreamIn(fresh, SF_RTF, rtf);
  DestroyWindow(old);
  if (DocumentState.ActiveEditor == old) DocumentState.ActiveEditor = fresh;
  return fresh;
}

}  // namespace

bool ReplaceAtOnce(SourceDocument* document, HWND& editor, SearchRange::Span range,
                   SearchRange::Span& selection) {
  TakenAtOnce = false;
  // RTF carries bytes above 127 as characters of one code page, one byte each.
  if (Forced == Choice::PerMatch || !EditorControl::SingleByteCodePage()) return false;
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
  ReplaceAllPlan::Plan first = ReplaceAllPlan::Make(settings, text, colours, range, selection);
  if (first.Result != ReplaceAllPlan::Outcome::Planned) return false;
  if (Forced != Choice::AtOnce &&
      !ReplaceAllPlan::AtOnceIsCheaper(static_cast<int64_t>(text.size()), first.Replacements))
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
  // With tabs, planned again with their colours; without, the first plan stands.
  const bool hasTabs = text.find('\t') != std::string::npos;
  if (hasTabs && !AskTabColours(editor, text, colours)) return giveUp();
  const ReplaceAllPlan::Plan plan =
      hasTabs ? ReplaceAllPlan::Make(settings, text, std::move(colours), range, selection) : std::move(first);
  const LRESULT limit = SendMessageA(editor, EM_GETLIMITTEXT, 0, 0);
  if (plan.Result != ReplaceAllPlan::Outcome::Planned || static_cast<LRESULT>(plan.Text.size()) > limit)
    return giveUp();
  const std::string rtf = PlanRtf(plan);
  if (rtf.empty()) return giveUp();
  editor = ReplaceEditor(document, rtf);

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
