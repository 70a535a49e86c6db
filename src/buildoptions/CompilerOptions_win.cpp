// The Compiler Options dialog: its window and controls, the working copy of
// the options in them, the two file choosers and the Add, Remove, Use and
// Abort buttons.
#include "buildoptions/CompilerOptions.h"

#include <algorithm>

#include "buildoptions/FileToAdd.h"
#include "buildoptions/StoredValues.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "documents/Documents.h"
#include "panels/Panels.h"

CompilerOptionsStateRecord CompilerOptionsState;

namespace {

using namespace CompilerOptionsGadget;

constexpr const char* MessageTitle = "Zelvora";
constexpr const char* DescFilter = "Desc Files (*.desc)|*.desc|All Files (*.*)|*.*";

// The frame and both panel windows take no input while the dialog is open.
void EnableProgramWindows(bool enabled) {
  EnableWindow(Ui::WindowHandle(FrameWindow), enabled ? TRUE : FALSE);
  for (int panel : {BrowserPanel, OutputPanel})
    if (HWND window = PanelWindow(panel)) EnableWindow(window, enabled ? TRUE : FALSE);
}

// The controls in their order of creation, which is also the Tab order.
bool CreateControls(const SourceDocument& document) {
  constexpr int w = CompilerOptionsWindow;
  const HWND created[] = {
      Ui::Frame(w, 0, 5, 0, 530, 355, ""),
      Ui::TextLabel(w, 0, 15, 20, 195, 15, "Desc File Path:"),
      Ui::TextField(w, DescFileField, 15, 35, 460, 20, document.Options.DescFile.c_str()),
      Ui::Button(w, DescFileButton, 480, 35, 45, 20, "..."),
      Ui::TextLabel(w, 0, 15, 70, 185, 15, "Files to include into the Library:"),
      // Exactly as high as given, not shrunk to whole items.
      Ui::ListBox(w, FileList, 15, 85, 510, 125, LBS_NOINTEGRALHEIGHT),
      Ui::TextField(w, FileToAddField, 15, 215, 460, 20, ""),
      Ui::Button(w, AddButton, 15, 240, 100, 20, "Add"),
      Ui::Button(w, RemoveButton, 120, 240, 100, 20, "Remove"),
      Ui::Button(w, FileToAddButton, 480, 215, 45, 20, "..."),
      Ui::CheckBox(w, CompressBox, 15, 325, 245, 20, "Compress the KorvalLibrary"),
      Ui::TextLabel(w, 0, 15, 280, 300, 15, "Predefined Symbol:  (passed as #defined to the compiler)"),
      Ui::TextField(w, DefineField, 15, 295, 510, 20, document.Options.Define.c_str()),
      Ui::Button(w, AbortButton, 435, 360, 100, 20, "Abort"),
      Ui::Button(w, UseButton, 330, 360, 100, 20, "Use", true),
      Ui::CheckBox(w, StoreOptionsBox, 10, 360, 250, 20, "Store Options in Source File"),
  };
  return std::all_of(std::begin(created), std::end(created), [](HWND control) { return control != nullptr; });
}

void CloseDialog() {
  // Enabled before the dialog goes, so that the frame is the window the
  // system activates in its place; the keys then go to the editor again.
  EnableProgramWindows(true);
  Ui::CloseWindow(CompilerOptionsWindow);
  FocusActiveEditor();
}

// The working copy as the controls hold it, over the document's options (so
// that Files entries past the list keep their values).
BuildOptions WorkingCopy(const SourceDocument& document) {
  BuildOptions options = document.Options;
  options.DescFile = Ui::GetGadgetText(DescFileField);
  options.Define = Ui::GetGadgetText(DefineField);
  options.Compress = Ui::GetGadgetState(CompressBox);
  options.FileCount = std::min(Ui::CountGadgetItems(FileList), static_cast<int>(MaxOptionFiles));
  for (int32_t i = 0; i < options.FileCount; ++i) options.Files[i] = Ui::GetGadgetItemText(FileList, i);
  return options;
}

// Shows why a value cannot go into the source file and puts the keyboard on it.
void RefuseValue(const StoredValues::Refusal& refusal) {
  Ui::MessageRequester(MessageTitle, StoredValues::WarningText(refusal, LineReadLimit), MB_ICONWARNING);
  int gadget = DescFileField;
  if (refusal.Where == StoredValues::Field::Define) gadget = DefineField;
  if (refusal.Where == StoredValues::Field::File) {
    gadget = FileList;
    Ui::SetSelectedIndex(FileList, refusal.FileIndex);
  }
  FocusDialogControl(gadget);
}

void StoreAndClose() {
  SourceDocument* document = DocumentList::Current();
  if (!document) {
    CloseDialog();
    return;
  }
  const BuildOptions options = WorkingCopy(*document);
  const int storeOptions = Ui::GetGadgetState(StoreOptionsBox);
  // Values go into the source file only when the options are stored there;
  // the load pass reads a line of at most LineReadLimit characters whole.
  if (storeOptions == 1) {
    if (const auto refusal = StoredValues::FirstRefusal(options, LineReadLimit)) {
      RefuseValue(*refusal);
      return;
    }
  }
  document->Options = options;
  document->StoreOptions = storeOptions;
  CloseDialog();
  SendMessageA(document->Editor, EM_SETMODIFY, TRUE, 0);
  // The "*" marker follows at once rather than at the next key or click.
  UpdateStatusLine();
}

void ChooseDescFile() {
  std::string& last = CompilerOptionsState.LastChosenPath;
  last = Ui::GetGadgetText(DescFileField);
  if (last.empty()) last = Paths::FolderPart(DocumentState.ActivePath);
  last = Ui::OpenFileRequester("Choose .Desc File...", last, DescFilter, 0).Path;
  // The .desc path is taken as chosen, never made relative.
  if (!last.empty()) Ui::SetGadgetText(DescFileField, last);
}

void ChooseFileToAdd() {
  std::string& last = CompilerOptionsState.LastChosenPath;
  if (last.empty()) last = Paths::FolderPart(DocumentState.ActivePath);
  const Ui::FileRequest chosen =
      Ui::OpenFileRequester("Choose File to add...", last, CFileFilter, DocumentState.LastPatternIndex);
  DocumentState.LastPatternIndex = chosen.FilterIndex;
  last = chosen.Path;
  if (chosen.Path.empty()) return;
  Ui::SetGadgetText(FileToAddField,
                    FileToAdd::RelativeToFolder(chosen.Path, Paths::FolderPart(DocumentState.ActivePath)));
}

void AddFile() {
  const SourceDocument* document = DocumentList::Current();
  const std::string text = Ui::GetGadgetText(FileToAddField);
  const FileToAdd::Verdict verdict =
      FileToAdd::Check(Ui::CountGadgetItems(FileList), text, document ? document->Path : std::string());
  if (verdict == FileToAdd::Verdict::ListFull) {
    Ui::MessageRequester(MessageTitle,
                         "Sorry, can't add more than " + std::to_string(MaxOptionFiles) + " Files.",
                         MB_ICONWARNING);
    return;
  }
  CompilerOptionsState.LastChosenPath = text;
  if (verdict == FileToAdd::Verdict::Empty) return;
  if (verdict == FileToAdd::Verdict::SourceFileItself) {
    Ui::MessageRequester(MessageTitle, "Can't add the SourceFile itself to this list!", MB_ICONWARNING);
    return;
  }
  Ui::AddGadgetItem(FileList, text);
  Ui::SetGadgetText(FileToAddField, "");
}

void RemoveFile() {
  const int selected = Ui::GetSelectedIndex(FileList);
  if (selected >= 0) Ui::RemoveGadgetItem(FileList, selected);
}

}  // namespace

void OpenCompilerOptionsDialog() {
  const SourceDocument* document = DocumentList::Current();
  if (!document || document->IsCSource != 1) return;
  if (!Ui::OpenWindow(CompilerOptionsWindow, 0, 0, 541, 386, "Zelvora - Compiler Options",
                      WS_CAPTION | WS_SYSMENU, 0, true))
    return;
  if (!CreateControls(*document)) {
    Ui::CloseWindow(CompilerOptionsWindow);
    return;
  }
  for (int32_t i = 0; i < UsedFileCount(document->Options); ++i)
    Ui::AddGadgetItem(FileList, document->Options.Files[i]);
  Ui::SetGadgetState(CompressBox, document->Options.Compress == 1 ? 1 : 0);
  Ui::SetGadgetState(StoreOptionsBox, document->StoreOptions == 1 ? 1 : 0);
  EnableProgramWindows(false);
  AddDialogShortcuts(CompilerOptionsWindow);
  MakeTopmostToolWindow(CompilerOptionsWindow);
  FocusDialogControl(DescFileField);
}

void HandleCompilerOptionsEvent(const Event& event) {
  switch (DialogRequestOf(event, UseButton, AbortButton)) {
    case DialogRequest::Apply:
      StoreAndClose();
      return;
    case DialogRequest::Dismiss:
      CloseDialog();
      return;
    case DialogRequest::Other:
      break;
  }
  // Buttons are known by their GadgetId; the fields, the list and the check
  // boxes are read when Use is pressed.
  if (event.Kind != EventKind::GadgetEvent) return;
  switch (event.Item) {
    case DescFileButton:
      ChooseDescFile();
      break;
    case FileToAddButton:
      ChooseFileToAdd();
      break;
    case AddButton:
      AddFile();
      break;
    case RemoveButton:
      RemoveFile();
      break;
    default:
      break;
  }
}
