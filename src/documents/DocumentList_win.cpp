// The DocumentList and the program-wide document state.
#include "documents/CurrentList.h"
#include "documents/DocumentPaths.h"
#include "documents/Documents.h"

DocumentStateRecord DocumentState;

namespace {
// Every function below works on this one list, which owns the records: RemoveCurrent frees the
// document it takes out.
CurrentList<SourceDocument> Documents;
}  // namespace

namespace DocumentList {

SourceDocument* Current() { return CurrentLists::Current(Documents); }

int Count() { return CurrentLists::Count(Documents); }

// A pointer that is not in the list leaves the current document as it was, and the caller is not
// told.
void MakeCurrent(SourceDocument* document) { CurrentLists::MakeCurrent(Documents, document); }

SourceDocument* FromWindow(HWND childWindow) {
  if (!childWindow) return nullptr;
  // User data that was never set reads as zero, so such a window gives null.
  return reinterpret_cast<SourceDocument*>(GetWindowLongPtrA(childWindow, GWLP_USERDATA));
}

SourceDocument* Insert() { return CurrentLists::Insert(Documents); }

void RemoveCurrent() { CurrentLists::RemoveCurrent(Documents); }

SourceDocument* Holding(const std::string& path) {
  if (path.empty()) return nullptr;
  const std::string full = DocumentPaths::FullPath(path);
  for (const auto& record : Documents.Records) {
    // A document without a path is passed over. Both names are compared in full form, so a
    // relative and an absolute spelling of one file match.
    if (!record->Path.empty() && DocumentPaths::SameFullPath(full, DocumentPaths::FullPath(record->Path)))
      return record.get();
  }
  return nullptr;
}

}  // namespace DocumentList
