// The table of reserved words.
#include "lcc/ParserWords.h"

#include <string>
#include <unordered_map>

namespace Lcc {

Word WordClass(std::string_view word) {
  // Every reserved word begins with a lowercase letter or '_'; most names
  // of the Windows headers begin with a capital and need no look-up.
  if (word.empty() || !((word[0] >= 'a' && word[0] <= 'z') || word[0] == '_')) return Word::None;
  static const std::unordered_map<std::string_view, Word> table = [] {
    std::unordered_map<std::string_view, Word> t;
    auto add = [&t](Word w, std::initializer_list<std::string_view> words) {
      for (const std::string_view s : words) t.emplace(s, w);
    };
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
  const auto found = table.find(word);
  return found == table.end() ? Word::None : found->second;
}

bool IsBuiltinFunctionName(std::string_view name) {
  return name.starts_with("__builtin_") || name.starts_with("__sync_") || name.starts_with("__atomic_");
}

}  // namespace Lcc
