// The whole-document pass over a document's editor: resets the text to
// PlainTextColour and, for a C source, expands tabs and colours keywords and
// comments (block comments may span lines); run by OpenDocument it also reads
// the OptionBlock into the document's BuildOptions and takes it out of the
// text. None of it enters the undo history or changes the modified flag.
//
// The pass is worked out in memory (LoadPass.h) from the control's text, read
// with one stream-out. Wine's rich edit finds a character position by walking
// from the start of the text, so every message that changes a range costs
// time in proportion to its position; the control is therefore told only what
// differs: the current colours come from a second stream-out (RTF), a range
// that already has its colour gets no message, and the tabs of a line become
// blanks in one replacement. (Streaming the result in over the text instead
// is no way out under Wine: over the whole text it takes seconds for 100 KB,
// and over stretches of lines it treats the undo history differently when the
// text changes, and in some cases stops the program on an assertion.)
#include <cstdint>
#include <string>
#include <vector>

#include "documents/ControlText.h"
#include "documents/Documents.h"
#include "documents/EditorControl.h"
#include "documents/LoadPass.h"
#include "documents/PassProgress.h"
#include "documents/RtfText.h"

namespace {

using EditorControl::ColourSelection;
using EditorControl::ReplaceSelection;
using EditorControl::Select;

// The colour of a character the pass cannot know: it always gets a message.
constexpr uint32_t UnknownColour = RtfText::AutomaticColour;

std::string StreamOut(HWND editor, UINT format) {
  std::string streamed;
  EditorControl::StreamOut(editor, format, streamed);
  return streamed;
}

// One replacement in the control: [Start, End) of the text as read becomes
// Text.
struct Replacement {
  int32_t Start = 0;
  int32_t End = 0;
  std::string Text;
  int32_t ResultStart = 0;  // where Text stands in the result
};

// One colouring message: [Start, End) of the text after the pass.
struct Colouring {
  int32_t Start = 0;
  int32_t End = 0;
  uint32_t Colour = 0;
};

// The tabs of a line become blanks in one replacement from its first to its
// last expanded tab, rewriting the characters between from the text as read.
// That is only sound when the text read is the control's text exactly
// (`textExact`: no character the code page cannot carry) and holds no NUL
// (the end of a replacement text); otherwise each run of tabs is replaced on
// its own by blanks alone. A removed OptionBlock is a replacement by nothing.
std::vector<Replacement> PlanReplacements(const std::string& text, const LoadPass::Result& result, bool textExact) {
  std::vector<Replacement> replacements;
  int32_t shift = 0;  // how far the result has moved against the text read
  int32_t resultStart = 0;
  for (const LoadPass::TextEdit& edit : result.Edits) {
    const bool isTab = edit.Blanks == 2;
    bool joins = false;
    if (isTab && !replacements.empty() && !replacements.back().Text.empty()) {
      const Replacement& last = replacements.back();
      const std::string_view between(text.data() + last.End, static_cast<size_t>(edit.Start - last.End));
      joins = between.empty() ||
              (textExact && between.find('\r') == std::string_view::npos && between.find('\0') == std::string_view::npos);
    }
    if (!joins) {
      resultStart = edit.Start + shift;
      replacements.push_back({edit.Start, edit.End, {}, resultStart});
    }
    shift += edit.Blanks - (edit.End - edit.Start);
    Replacement& current = replacements.back();
    current.End = edit.End;
    if (isTab) current.Text = result.Text.substr(static_cast<size_t>(resultStart), static_cast<size_t>(edit.End + shift - resultStart));
  }
  return replacements;
}

// The colours the control holds after the replacements, in positions of the
// result; replaced characters are unknown.
std::vector<uint32_t> ColoursAfter(const std::vector<uint32_t>& before, size_t textLength,
                                   const std::vector<Replacement>& replacements, size_t resultLength) {
  std::vector<uint32_t> after;
  after.reserve(resultLength + 1);
  size_t from = 0;
  for (const Replacement& replacement : replacements) {
    after.insert(after.end(), before.begin() + static_cast<std::ptrdiff_t>(from), before.begin() + replacement.Start);
    after.insert(after.end(), replacement.Text.size(), UnknownColour);
    from = static_cast<size_t>(replacement.End);
  }
  after.insert(after.end(), before.begin() + static_cast<std::ptrdiff_t>(from),
               before.begin() + static_cast<std::ptrdiff_t>(textLength));
  // The final paragraph mark, when the control showed its colour.
  after.push_back(before.size() > textLength ? before[textLength] : UnknownColour);
  return after;
}

// One message per run of equal target colour that holds a character not yet
// in that colour, from its first such character to its last. The last index
// is the final paragraph mark.
void PlanColourings(const LoadPass::Result& result, const std::vector<uint32_t>& current,
                    std::vector<Colouring>& colourings) {
  const size_t count = result.Colours.size();
  for (size_t runStart = 0; runStart < count;) {
    const uint8_t colour = result.Colours[runStart];
    size_t runEnd = runStart + 1;
    while (runEnd < count && result.Colours[runEnd] == colour) ++runEnd;
    const uint32_t value = LoadPass::ColourValues[colour];
    size_t first = runStart;
    while (first < runEnd && current[first] == value) ++first;
    if (first < runEnd) {
      size_t last = runEnd;
      while (current[last - 1] == value) --last;
      colourings.push_back({static_cast<int32_t>(first), static_cast<int32_t>(last), value});
    }
    runStart = runEnd;
  }
}

}  // namespace

void WholeDocumentPass(bool extractOptions) {
  SourceDocument* document = DocumentList::Current();
  if (!document) return;
  HWND editor = document->Editor;

  EditorControl::SuspendUndo(document);
  const EditorControl::SavedState saved = EditorControl::Save(editor);
  EditorControl::Quieten(editor);
  PassProgress::Begin("Colouring");

  const std::string text = ControlText::FromStreamedText(StreamOut(editor, SF_TEXT));
  std::vector<uint32_t> colours;
  // The colours as the control reports them, when its report spells exactly
  // the text read in a code page of one byte per character; otherwise every
  // colour counts as unknown.
  CPINFO codePage = {};
  const bool textExact = GetCPInfo(CP_ACP, &codePage) && codePage.MaxCharSize == 1 &&
                         RtfText::ReadColours(StreamOut(editor, SF_RTF), text, colours);
  if (!textExact) colours.assign(text.size() + 1, UnknownColour);
  LoadPass::OptionTarget options;
  if (extractOptions) options = {&document->Options, &document->StoreOptions};
  const LoadPass::Result result = LoadPass::Run(text, document->IsCSource == 1, options);

  const std::vector<Replacement> replacements = PlanReplacements(text, result, textExact);
  std::vector<Colouring> colourings;
  PlanColourings(result, ColoursAfter(colours, text.size(), replacements, result.Text.size()), colourings);
  // Where much is to be changed (colours unknown, a large paste, a text file
  // saved under a C name), one reset of the whole text to PlainTextColour
  // and messages for the other colours alone are cheaper. The reset costs
  // about as much as a message per thousand characters.
  std::vector<Colouring> afterReset;
  PlanColourings(result, std::vector<uint32_t>(result.Colours.size(), PlainTextColour), afterReset);
  const bool reset = afterReset.size() + result.Text.size() / 1000 + 1 < colourings.size();
  if (reset) colourings = std::move(afterReset);

  const int64_t steps = static_cast<int64_t>(replacements.size() + colourings.size());
  int64_t done = 0;
  if (reset) {
    Select(editor, 0, -1);
    ColourSelection(editor, PlainTextColour);
  }
  // In the order of the text: a replacement stands where the result has it
  // once those before it are made, and a colour range waits for the
  // replacements inside it.
  size_t next = 0;
  const auto replaceUpTo = [&](int32_t end) {
    for (; next < replacements.size() && replacements[next].ResultStart < end; ++next) {
      const Replacement& replacement = replacements[next];
      Select(editor, replacement.ResultStart, replacement.ResultStart + replacement.End - replacement.Start);
      ReplaceSelection(editor, replacement.Text.c_str());
      PassProgress::Report(++done, steps);
    }
  };
  for (const Colouring& colouring : colourings) {
    replaceUpTo(colouring.End);
    Select(editor, colouring.Start, colouring.End);
    ColourSelection(editor, colouring.Colour);
    PassProgress::Report(++done, steps);
  }
  replaceUpTo(INT32_MAX);

  PassProgress::End();
  EditorControl::Restore(editor, saved);
  EditorControl::ResumeUndo(document);
  SetFocus(editor);
}
