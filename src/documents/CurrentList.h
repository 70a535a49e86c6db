// An ordered list of owned records with one current element: the shape of the
// DocumentList, kept free of any window type so its rules build and test on
// their own.
//
// Records are allocated one by one and never move, so a pointer to a record
// (kept, for example, in a window's user data) stays valid until the record
// is removed. The order carries no meaning beyond the insert and remove rules:
//   - insert: a new, value-initialised record goes directly after the current
//     one (at the front when there is none) and becomes current;
//   - remove: the current record is taken out; the one before it becomes
//     current, or, when there was none, the one after it; an emptied list has
//     no current record.
#pragma once

#include <memory>
#include <vector>

template <typename Record>
struct CurrentList {
  std::vector<std::unique_ptr<Record>> Records;
  int CurrentIndex = -1;  // -1 exactly while the list is empty
};

namespace CurrentLists {

template <typename Record>
Record* Current(const CurrentList<Record>& list) {
  return list.CurrentIndex < 0 ? nullptr : list.Records[static_cast<size_t>(list.CurrentIndex)].get();
}

template <typename Record>
int Count(const CurrentList<Record>& list) {
  return static_cast<int>(list.Records.size());
}

template <typename Record>
Record* Insert(CurrentList<Record>& list) {
  const int at = list.CurrentIndex + 1;  // 0 when there is no current record
  list.Records.insert(list.Records.begin() + at, std::make_unique<Record>());
  list.CurrentIndex = at;
  return list.Records[static_cast<size_t>(at)].get();
}

template <typename Record>
void RemoveCurrent(CurrentList<Record>& list) {
  if (list.CurrentIndex < 0) return;
  const int removed = list.CurrentIndex;
  list.Records.erase(list.Records.begin() + removed);
  if (removed > 0)
    list.CurrentIndex = removed - 1;
  else
    list.CurrentIndex = list.Records.empty() ? -1 : 0;
}

// Makes `record` current; false (and nothing changes) when it is not in the list.
template <typename Record>
bool MakeCurrent(CurrentList<Record>& list, const Record* record) {
  for (size_t i = 0; i < list.Records.size(); ++i) {
    if (list.Records[i].get() == record) {
      list.CurrentIndex = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

}  // namespace CurrentLists
