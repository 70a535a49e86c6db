// The name table: open addressing over hashes of the spellings; records and
// spellings packed into large blocks.
#include "lcc/Names.h"

#include <cstring>
#include <new>

namespace Lcc {

namespace {

constexpr size_t BlockSize = 256 * 1024;

// Eight bytes at a time: most names are longer than a few bytes.
uint32_t HashOf(std::string_view name) {
  const char* p = name.data();
  const size_t n = name.size();
  uint64_t h = n * 0x9E3779B97F4A7C15u;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    h = (h ^ word) * 0xBF58476D1CE4E5B9u;
    h ^= h >> 31;
  }
  if (i < n) {
    uint64_t tail = 0;
    // The last one to seven bytes: a name of 11 bytes takes one round above and a tail of three.
    for (size_t k = 0; i + k < n; ++k) tail |= static_cast<uint64_t>(static_cast<unsigned char>(p[i + k])) << (8 * k);
    h = (h ^ tail) * 0x94D049BB133111EBu;
    h ^= h >> 29;
  }
  return static_cast<uint32_t>(h ^ (h >> 32));
}

// The spelling lies directly after its record, and the size is rounded up so that the next record
// is aligned: at an alignment of 8, 45 bytes take 48. When a record does not fit, the rest of the
// current block stays unused.
NameInfo* MakeRecord(NameTable& table, std::string_view name, uint32_t id) {
  const size_t size = (sizeof(NameInfo) + name.size() + alignof(NameInfo) - 1) / alignof(NameInfo) * alignof(NameInfo);
  if (size > table.Left) {
    const size_t block = size > BlockSize ? size : BlockSize;
    table.Blocks.push_back(std::make_unique<char[]>(block));
    table.Free = table.Blocks.back().get();
    table.Left = block;
  }
  NameInfo* info = new (table.Free) NameInfo();
  info->Length = static_cast<uint32_t>(name.size());
  if (!name.empty()) std::memcpy(reinterpret_cast<char*>(info + 1), name.data(), name.size());
  table.Free += size;
  table.Left -= size;
  info->Id = id;
  return info;
}

// The size must be a power of two, since the mask stands in for a modulo. Slots only point at the
// records, so references handed out earlier stay valid.
void Rehash(NameTable& table, size_t size) {
  std::vector<NameTable::Slot> slots(size);
  const size_t mask = slots.size() - 1;
  for (const NameTable::Slot& s : table.Slots) {
    if (!s.Info) continue;
    size_t i = s.Hash & mask;
    while (slots[i].Info) i = (i + 1) & mask;
    slots[i] = s;
  }
  table.Slots.swap(slots);
}

NameInfo& Insert(NameTable& table, uint32_t hash, NameInfo* info) {
  // Kept at most half full, so a probe meets an empty slot soon.
  if ((table.Filled + 1) * 2 > table.Slots.size()) Rehash(table, table.Slots.size() * 2);
  const size_t mask = table.Slots.size() - 1;
  size_t i = hash & mask;
  while (table.Slots[i].Info) i = (i + 1) & mask;
  table.Slots[i] = {hash, info};
  ++table.Filled;
  return *info;
}

}  // namespace

uint32_t NameHash(std::string_view name) { return HashOf(name); }

// The name must not be in the table yet and hash must equal NameHash(name); neither is checked
// here. Count is left alone.
NameInfo& EnterWithId(NameTable& table, std::string_view name, uint32_t hash, uint32_t id) {
  return Insert(table, hash, MakeRecord(table, name, id));
}

NameInfo& Intern(NameTable& table, std::string_view name) {
  const uint32_t hash = HashOf(name);
  const size_t mask = table.Slots.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    NameTable::Slot& s = table.Slots[i];
    // No function here removes a name, so an empty slot proves that this one is not in the table.
    if (!s.Info) break;
    if (s.Hash == hash && s.Info->Text() == name) return *s.Info;
  }
  if (table.Recall) {
    if (NameInfo* recalled = table.Recall(table, table.RecallFrom, name, hash)) return *recalled;
  }
  // Insert probes afresh instead of using the slot found above, since Recall is given the table
  // and may change it.
  return Insert(table, hash, MakeRecord(table, name, static_cast<uint32_t>(++table.Count)));
}

const NameInfo* Find(const NameTable& table, std::string_view name) {
  const uint32_t hash = HashOf(name);
  const size_t mask = table.Slots.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const NameTable::Slot& s = table.Slots[i];
    if (!s.Info) return nullptr;
    if (s.Hash == hash && s.Info->Text() == name) return s.Info;
  }
}

NameTable::~NameTable() {
  // The records were built inside raw char blocks, whose release runs no destructors, so they are
  // run here.
  for (const Slot& s : Slots) {
    if (s.Info) s.Info->~NameInfo();
  }
}

}  // namespace Lcc
