// The reserved words of C99/C11 and of the GNU and Microsoft extensions the
// parser accepts, by the part they play.
#pragma once

#include <cstdint>
#include <string_view>

namespace Lcc {

enum class Word : uint8_t {
  None,
  Storage,      // typedef, extern, static, ...
  Qualifier,    // const, volatile, restrict, ...
  FunctionSpec, // inline, _Noreturn, ...
  CallingConv,  // __cdecl, __stdcall, ...
  BaseType,     // void, char, int, float, double, _Bool, __int64, ...
  Modifier,     // short, long, signed, unsigned, _Complex
  Tag,          // struct, union, enum
  Typeof,       // typeof, __typeof__
  Attribute,    // __attribute__, __declspec, _Alignas
  Atomic,       // _Atomic: a qualifier, or a specifier with "("
  Statement,    // if, while, return, ...
  Other,        // sizeof, _Generic, __extension__, asm, ...
};

Word WordClass(std::string_view word);

// The compiler's built-in functions (__builtin_*, __sync_*, __atomic_*),
// accepted without a declaration.
bool IsBuiltinFunctionName(std::string_view name);

}  // namespace Lcc
