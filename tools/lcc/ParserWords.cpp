// The table of reserved words.
#include "lcc/ParserWords.h"

#include <array>
#include <initializer_list>

namespace Lcc {

namespace {

// The reserved words in an open-addressed table whose slot comes from the
// length and three bytes of the word: every token the parser takes is looked
// up once, so this is cheaper than hashing all its bytes.
class WordTable {
 public:
  void Add(Word w, std::initializer_list<std::string_view> words) {
    for (const std::string_view s : words) {
      size_t i = Slot(s);
      while (!Words[i].empty() && Words[i] != s) i = (i + 1) % Size;
      if (Words[i].empty()) {  // the first class given to a word stays
        Words[i] = s;
        Classes[i] = w;
      }
    }
  }
  Word Find(std::string_view word) const {
    for (size_t i = Slot(word);; i = (i + 1) % Size) {
      if (Words[i].empty()) return Word::None;
      if (Words[i] == word) return Classes[i];
    }
  }

 private:
  static constexpr size_t Size = 512;  // a power of two, several times the number of words
  static size_t Slot(std::string_view w) {  // w is not empty
    const auto byte = [&w](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(w[i])); };
    return (w.size() * 61 + byte(0) * 7 + byte(w.size() / 2) + byte(w.size() - 1) * 31) % Size;
  }
  std::array<std::string_view, Size> Words{};
  std::array<Word, Size> Classes{};
};

}  // namespace

Word WordClass(std::string_view word) {
  // Every reserved word begins with a lowercase letter or '_'; most names
  // of the Windows headers begin with a capital and need no look-up.
  if (word.empty() || !((word[0] >= 'a' && word[0] <= 'z') || word[0] == '_')) return Word::None;
  static const WordTable table = [] {
    WordTable t;
    auto add = [&t](Word w, std::initializer_list<std::string_view> words) { t.Add(w, words); };
    add(Word::Storage, {"typedef", "extern", "static", "auto", "register", "_Thread_local", "__thread"});
    add(Word::Qualifier, {"const", "volatile", "restrict", "__restrict", "__restrict__", "__const", "__const__",
                          "__volatile", "__volatile__", "__unaligned", "__ptr32", "__ptr64", "__w64"});
    add(Word::FunctionSpec, {"inline", "__inline", "__inline__", "__forceinline", "_Noreturn"});
    add(Word::CallingConv, {"__cdecl", "_cdecl", "__stdcall", "_stdcall", "__fastcall", "_fastcall", "__thiscall",
                            "__vectorcall"});
    add(Word::BaseType, {"void", "char", "int", "float", "double", "_Bool", "__int8", "__int16", "__int32",
                         "__int64", "__int128", "__auto_type"});
    add(Word::Modifier, {"short", "long", "signed", "unsigned", "__signed", "__signed__", "_Complex", "__complex__",
                         "_Imaginary"});
    add(Word::Tag, {"struct", "union", "enum"});
    add(Word::Typeof, {"typeof", "__typeof__", "__typeof"});
    add(Word::Attribute, {"__attribute__", "__attribute", "__declspec", "_Alignas"});
    add(Word::Atomic, {"_Atomic"});
    add(Word::Statement, {"if", "else", "switch", "while", "do", "for", "goto", "continue", "break", "return", "case",
                          "default"});
    add(Word::Other, {"sizeof", "_Alignof", "__alignof__", "__alignof", "_Generic", "_Static_assert", "__extension__",
                      "__asm__", "__asm", "asm", "__label__", "__real__", "__imag__", "__builtin_va_arg",
                      "__builtin_offsetof", "__builtin_types_compatible_p"});
    return t;
  }();
  return table.Find(word);
}

bool IsBuiltinFunctionName(std::string_view name) {
  return name.starts_with("__builtin_") || name.starts_with("__sync_") || name.starts_with("__atomic_");
}

}  // namespace Lcc
