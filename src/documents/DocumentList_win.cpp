// The DocumentList and the program-wide document state.
#include "documents/CurrentList.h"
#include "documents/DocumentPaths.h"
#include "documents/Documents.h"

DocumentStateRecord DocumentState;

namespace {
CurrentList<SourceDocument> Documents;

// The path with "." and ".." steps resolved and "/" turned into "\\".
std::string FullPath(const std::string& path) {
  char full[MAX_PATH * 4] = {};
  const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  return length > 0 && length < sizeof full ? std::string(full, length) : path;
}

bool SamePath(const std::string& a, const std::string& b) {
  return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                        static_cast<int>(b.size())) == CSTR_EQUAL;
}
}  // namespace

namespace DocumentList {

SourceDocument* Current() { return CurrentLists::Current(Documents); }

int Count() { return CurrentLists::Count(Documents); }

void MakeCurrent(SourceDocument* document) { CurrentLists::MakeCurrent(Documents, document); }

SourceDocument* FromWindow(HWND childWindow) {
  if (!childWindow) return nullptr;
  return reinterpret_cast<SourceDocument*>(GetWindowLongPtrA(childWindow, GWLP_USERDATA));
}

SourceDocument* HoldingPath(const std::string& path) {
  if (path.empty()) return nullptr;
  const std::string wanted = FullPath(path);
  for (const auto& document : Documents.Records) {
    if (!document->Path.empty() && SamePath(FullPath(document->Path), wanted)) return document.get();
  }
  return nullptr;
}

SourceDocument* Insert() { return CurrentLists::Insert(Documents); }

void RemoveCurrent() { CurrentLists::RemoveCurrent(Documents); }

SourceDocument* Holding(const std::string& path) {
  if (path.empty()) return nullptr;
  const std::string full = DocumentPaths::FullPath(path);
  for (const auto& record : Documents.Records) {
    if (!record->Path.empty() && DocumentPaths::SameFullPath(full, DocumentPaths::FullPath(record->Path)))
      return record.get();
  }
  return nullptr;
}

}  // namespace DocumentList
