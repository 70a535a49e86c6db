// Helpers of the document tests: the real start-up pieces (frame, MDI client,
// commands, document window class), scratch folders and files, reading an
// editor's text and colours, and a helper thread that answers the message
// boxes and file dialogs a document operation opens.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/Documents.h"

namespace DocumentsTest {

// The program started by the harness (WinTestHarness.h); starts it when a
// test runs without the harness's main.
void EnsureStarted();

// Closes every open document without any question.
void CloseAllDocuments();

// Dispatches the messages waiting in this thread's queue.
void PumpMessages();

// A new empty folder inside the run's folder (ends with a backslash);
// RemoveFolder deletes it with everything in it.
std::string MakeScratchFolder();
void RemoveFolder(const std::string& folder);

// The file's bytes, or "<missing>" when it cannot be opened. A file another
// process is still writing can be read.
std::string ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);

// The editor's text as the control holds it (one CR per line break).
std::string EditorText(HWND editor);
bool IsModified(HWND editor);
std::string WindowTitle(HWND window);
HICON SmallIcon(HWND window);
CHARRANGE Selection(HWND editor);

// One letter per character of [start, end): 'k' KeywordColour, 'c'
// CommentColour, '.' PlainTextColour, '?' anything else (automatic colour
// included). Moves the selection; restore it where it matters.
std::string ColourMap(HWND editor, int start, int end);

// What a dialog answerer does with the next dialog of this process.
struct DialogStep {
  int Button = IDOK;        // the button it presses
  std::string FileName = "";  // typed into a file dialog's name field first, when not empty
  int Filter = -1;          // a file dialog's filter chosen first, when not -1
  // A folder browser's selected folder name, waited for before the button is
  // pressed (the browser selects its initial folder a little after it shows);
  // when it is not selected within a few seconds the browser is cancelled
  // instead and SeenDialog::SelectionMissed tells.
  std::string Selected = "";
};

// What it found, in the order the dialogs appeared: the dialog's title and its
// static texts (for a message box the message); for a file dialog also the
// folder it opened in, the file name preset in it, its filters and the one
// preselected.
struct SeenDialog {
  std::string Title;
  std::string Text;
  std::string Folder;    // without a trailing backslash; "" for other dialogs
  std::string FileName;  // the name in the file name field
  std::string Filters;   // the filter names joined by "|"
  int Filter = -1;
  bool SelectionMissed = false;  // the folder of DialogStep::Selected never was
};

struct DialogAnswerer;
// Starts a thread that waits for each dialog in turn (up to 20 s each) and
// answers it; the watchdog leaves dialogs to it until it has answered the
// last one. Finish joins it and returns what it saw; a dialog that did not
// appear ends the list early. An answerer dropped without Finish stops.
std::shared_ptr<DialogAnswerer> AnswerDialogs(std::vector<DialogStep> steps);
[[nodiscard]] std::vector<SeenDialog> Finish(const std::shared_ptr<DialogAnswerer>& answerer);

// Brings the frame to the front and gives `editor` the keyboard focus; false
// when that did not happen within the limit.
bool FocusEditor(HWND editor);

// The status bar's first field.
std::string StatusText();

// Puts `text` on the clipboard as CF_TEXT.
bool PutOnClipboard(const char* text);

// The block a saved C source carries for a new document's empty options.
constexpr const char* EmptyOptionBlock =
    "\r\n/* {==Zelvora InfoStart==}\r\n * USEDFILES = 0\r\n * DESC      = \r\n * DEFINE    = \r\n"
    " * COMPRESS  = 0\r\n * {==Zelvora InfoEnd==}\r\n */";

}  // namespace DocumentsTest
