// Documents: every open source file is one SourceDocument, owned by the
// DocumentList from NewDocument / OpenDocument to CloseDocument. A record owns
// its MDI child window (class "MDI_ChildClass"), the RichEdit control inside it
// with the control's TOM interfaces, its BuildOptions and its two lists (the
// procedures and the compiler messages shown in the panels). The child window's
// GWLP_USERDATA points back to its record for the whole life of the window; a
// child that holds a tool panel has no record (null user data).
//
// The list's current element is the active document: it follows the active MDI
// window through ActivateDocument, and every document command acts on it.
#pragma once

#include <windows.h>
#include <richedit.h>
#include <richole.h>
#include <tom.h>

#include <array>
#include <string>

#include "build/CompilerMessage.h"
#include "buildoptions/BuildOptions.h"
#include "csyntax/ProcedureScan.h"

struct SourceDocument {
  HWND ChildWindow = nullptr;
  HWND Editor = nullptr;
  IRichEditOle* EditorOle = nullptr;
  ITextDocument* TextDocument = nullptr;
  std::string Path;   // empty for a document that was never saved
  std::string Name;   // file-name part of Path; "Untitled" for a new document
  int MarkerShown = 0;
  int IsCSource = 0;
  int StoreOptions = 0;
  BuildOptions Options;  // Define, DescFile, Compress, FileCount, Files
  int ProcedureCount = 0;
  std::array<ProcedureEntry, ProcedureCapacity> Procedures;
  int MessageCount = 0;
  std::array<CompilerMessage, MaxCompilerMessages> Messages;
};

// Program-wide document state.
struct DocumentStateRecord {
  HWND ActiveEditor = nullptr;     // the active document's RichEdit control
  std::string ActivePath;          // the active document's Path
  bool ActivationSuppressed = false;
  int LastPatternIndex = 0;        // filter index shared by the C-file dialogs
};
extern DocumentStateRecord DocumentState;

// The C-file filter list of the Open, Save As and "Choose File to add..." dialogs.
inline constexpr const char* CFileFilter =
    "C Files (*.c)|*.c|C Headers (*.h)|*.h|All Files (*.*)|*.*";

// The fixed settings of every editor control.
constexpr LPARAM EditorEventMask = ENM_KEYEVENTS | ENM_MOUSEEVENTS | ENM_SELCHANGE;  // 0xB0000
constexpr LPARAM EditorTextLimit = 1000000;  // characters; raised for larger files on open

// The DocumentList: its insert, remove and current-element rules are those of
// CurrentList (CurrentList.h).
namespace DocumentList {
SourceDocument* Current();  // nullptr while the list is empty
int Count();
void MakeCurrent(SourceDocument* document);
SourceDocument* FromWindow(HWND childWindow);  // the record in GWLP_USERDATA, or nullptr
// A new, zeroed record directly after the current one; it becomes current.
SourceDocument* Insert();
// Takes the current record out (and frees it); the one before it becomes
// current, else the one after it.
void RemoveCurrent();
// The open document whose file `path` names, or nullptr. Both names are made
// full first (a relative name counts from the program folder; "/" and "\",
// "." and ".." parts, trailing dots and blanks, short names) and compared
// without regard to letter case, as Windows compares file names. A document
// never saved holds no file.
SourceDocument* Holding(const std::string& path);
}  // namespace DocumentList

// Registers "MDI_ChildClass" (start-up): CS_HREDRAW | CS_VREDRAW |
// CS_BYTEALIGNWINDOW, EditorWindowProc, icon 5, COLOR_BTNFACE + 1.
void RegisterDocumentWindowClass();

void NewDocument();
// Opens the file into a new document; a file that a document holds already
// is not loaded again: that document's window comes forward instead.
void OpenDocument(const std::string& path);
// Makes the document's window the active one (restored when it was
// minimised), its record current, and gives its editor the focus.
void ShowDocument(SourceDocument* document);
int SaveDocument(SourceDocument* document);     // 1 on success, 0 on failure
int SaveDocumentAs(SourceDocument* document);   // 0 when cancelled or failed
void CloseDocument(SourceDocument* document);

// Brings the active document's whole text into its displayed form: black, and
// for a C source tabs expanded and keywords and comments coloured; with
// extractOptions (only from OpenDocument) the OptionBlock is read and removed.
void WholeDocumentPass(bool extractOptions);

// Makes the active MDI window's document current, publishes ActiveEditor and
// ActivePath, applies the command-state rule and shows the status line.
void ActivateDocument();
// What CloseDocument runs last: the panels, the command states and the
// current document follow the MDI window now in front (or show nothing when
// none is left), without depending on the activation messages the MDI
// client sent while the closed window was destroyed.
void FollowWindowAfterClose();
// The command-state rule for the active MDI window: document commands with a
// window active, the build commands only for a C source. Applied again
// whenever a document's IsCSource changes.
void ApplyCommandStates();
// Gives the keyboard focus to the active document's editor, so that keys
// reach it without a click; when another MDI window (a panel's) is active,
// the document's window is activated first.
void FocusActiveEditor();
void UpdateStatusLine();

LRESULT CALLBACK EditorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
