// The insert, remove and current-element rules of the document list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/CurrentList.h"

namespace {

// The tests drive a list of one-string records through CurrentLists and read it back in two ways:
// the names joined in list order, and the name of the current record. Insertion and removal both
// work relative to the current record, so the order of the calls decides each expected result.
struct Named {
  std::string Name;
};

// The record is already in the list and current when its name is filled in; the returned pointer
// lets a test select it later with MakeCurrent.
Named* InsertNamed(CurrentList<Named>& list, const char* name) {
  Named* record = CurrentLists::Insert(list);
  record->Name = name;
  return record;
}

std::string Order(const CurrentList<Named>& list) {
  std::string order;
  for (const auto& record : list.Records) order += record->Name;
  return order;
}

// "-" stands for no current record, so an empty list can be compared without dereferencing null.
std::string CurrentName(const CurrentList<Named>& list) {
  const Named* current = CurrentLists::Current(list);
  return current ? current->Name : "-";
}

TEST(DocumentsCurrentList, EmptyListHasNoCurrentAndRemovingIsHarmless) {
  CurrentList<Named> list;
  EXPECT_EQ(CurrentLists::Current(list), nullptr);
  EXPECT_EQ(CurrentLists::Count(list), 0);
  CurrentLists::RemoveCurrent(list);
  EXPECT_EQ(CurrentLists::Count(list), 0);
  EXPECT_EQ(CurrentLists::Current(list), nullptr);
}

TEST(DocumentsCurrentList, InsertGoesAfterTheCurrentRecordAndBecomesCurrent) {
  CurrentList<Named> list;
  Named* a = InsertNamed(list, "a");
  EXPECT_TRUE(a->Name == "a");
  InsertNamed(list, "b");
  InsertNamed(list, "c");
  EXPECT_EQ(Order(list), "abc");
  EXPECT_EQ(CurrentName(list), "c");

  // With "a" current again, the next insertion lands in the middle: "abc" becomes "adbc", not
  // "abcd".
  ASSERT_TRUE(CurrentLists::MakeCurrent(list, a));
  InsertNamed(list, "d");
  EXPECT_EQ(Order(list), "adbc");
  EXPECT_EQ(CurrentName(list), "d");
  EXPECT_EQ(CurrentLists::Count(list), 4);
}

TEST(DocumentsCurrentList, NewRecordsAreZeroed) {
  CurrentList<Named> list;
  InsertNamed(list, "x");
  // "x" is current at this point, so a name carried over from it would show here.
  EXPECT_EQ(CurrentLists::Insert(list)->Name, "");
}

TEST(DocumentsCurrentList, RemoveMakesThePreviousCurrentElseTheNext) {
  struct Case {
    const char* MakeCurrent;  // record to remove
    const char* OrderAfter;
    const char* CurrentAfter;
  };
  const Case cases[] = {
      {"b", "ac", "a"},  // the record before it
      {"c", "ab", "b"},  // the last: the one before
      {"a", "bc", "b"},  // the first: the one after
  };
  for (const Case& c : cases) {
    CurrentList<Named> list;
    // A braced list evaluates its elements left to right, which guarantees the starting order
    // "abc" with "c" current.
    std::vector<Named*> records = {InsertNamed(list, "a"), InsertNamed(list, "b"),
                                   InsertNamed(list, "c")};
    for (Named* record : records)
      if (record->Name == c.MakeCurrent) CurrentLists::MakeCurrent(list, record);
    CurrentLists::RemoveCurrent(list);
    EXPECT_EQ(Order(list), c.OrderAfter) << "removing " << c.MakeCurrent;
    EXPECT_EQ(CurrentName(list), c.CurrentAfter) << "removing " << c.MakeCurrent;
  }
}

TEST(DocumentsCurrentList, OpeningASecondAndClosingItReturnsToTheFirst) {
  CurrentList<Named> list;
  Named* first = InsertNamed(list, "first");
  InsertNamed(list, "second");
  CurrentLists::RemoveCurrent(list);
  // Compares addresses, so it must be the same record and not just one of equal name.
  EXPECT_EQ(CurrentLists::Current(list), first);
  CurrentLists::RemoveCurrent(list);
  EXPECT_EQ(CurrentLists::Current(list), nullptr);
  EXPECT_EQ(CurrentLists::Count(list), 0);
}

TEST(DocumentsCurrentList, RecordsKeepTheirAddressesWhileOthersComeAndGo) {
  CurrentList<Named> list;
  Named* kept = InsertNamed(list, "kept");
  for (int i = 0; i < 50; ++i) InsertNamed(list, "more");
  // Each removal falls back to the previous record, so fifty of them peel off the fifty added and
  // stop at the first.
  for (int i = 0; i < 50; ++i) CurrentLists::RemoveCurrent(list);
  EXPECT_EQ(CurrentLists::Current(list), kept);
  EXPECT_EQ(kept->Name, "kept");
}

TEST(DocumentsCurrentList, MakeCurrentOfAForeignRecordChangesNothing) {
  CurrentList<Named> list;
  InsertNamed(list, "a");
  InsertNamed(list, "b");
  // Lives on the stack and was never inserted, so the call must refuse it and leave "b" current.
  Named stranger;
  EXPECT_FALSE(CurrentLists::MakeCurrent(list, &stranger));
  EXPECT_EQ(CurrentName(list), "b");
}

}  // namespace
