// Names: every identifier of a check, kept once. The preprocessor enters each
// identifier of a file as it takes it (the tokenizer those of the texts it
// makes: pasted tokens, -D definitions); the token's text then points at the
// kept spelling, and what the preprocessor and the parser know of the name
// (its macro, the symbols it declares, its reserved-word class) sits in a
// record just before that spelling, reached from the token without hashing
// the name again.
//
// The table owns its records; they stay in place until the table goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "lcc/Token.h"

namespace Lcc {

struct Macro;
struct Symbol;

inline constexpr uint8_t WordNotKnown = 0xFF;

struct NameInfo {
  const Macro* Definition = nullptr;  // the macro the name stands for now, or null
  std::vector<Symbol*> Symbols;       // the declarations it names, innermost scope last
  uint32_t Id = 0;                    // a number of its own, from 1 (hide sets hold these)
  uint8_t Word = WordNotKnown;        // its reserved-word class (Word), looked up on first use
  uint32_t Length = 0;                // of the spelling, which follows the record

  std::string_view Text() const { return {reinterpret_cast<const char*>(this + 1), Length}; }
  Symbol* Innermost() const { return Symbols.empty() ? nullptr : Symbols.back(); }
};

struct NameTable {
  NameTable() = default;
  NameTable(const NameTable&) = delete;
  NameTable& operator=(const NameTable&) = delete;
  ~NameTable();

  struct Slot {
    uint32_t Hash = 0;
    NameInfo* Info = nullptr;
  };
  std::vector<Slot> Slots = std::vector<Slot>(4096);  // open addressing; a power of two
  size_t Count = 0;   // the last id given
  size_t Filled = 0;  // slots in use
  std::vector<std::unique_ptr<char[]>> Blocks;  // the records and their spellings
  char* Free = nullptr;
  size_t Left = 0;
  // Names of a saved state, brought in on first use: asked for a name the
  // table lacks before a record is made for it, Recall returns the record it
  // made (EnterWithId), or null when the state does not hold the name.
  NameInfo* (*Recall)(NameTable& table, void* from, std::string_view name, uint32_t hash) = nullptr;
  void* RecallFrom = nullptr;
};

// The hash the table files a name under.
uint32_t NameHash(std::string_view name);

// Enters a name the table lacks with the id it had when it was saved (ids
// given afresh start after Count).
NameInfo& EnterWithId(NameTable& table, std::string_view name, uint32_t hash, uint32_t id);

// The record of `name`, made on first use.
NameInfo& Intern(NameTable& table, std::string_view name);

// The record of `name`, or null when it was never entered (a name a saved
// state holds counts only once it was brought in).
const NameInfo* Find(const NameTable& table, std::string_view name);

// The record of an identifier token: found from its text when the token was
// entered (Interned), looked up otherwise.
inline NameInfo& InfoOf(NameTable& table, const Token& t) {
  if (t.Flags & Interned) return *(reinterpret_cast<NameInfo*>(const_cast<char*>(t.Text.data())) - 1);
  return Intern(table, t.Text);
}

}  // namespace Lcc
