// The macros defined before every source, each as the text of a #define
// line without "#define" (the built-in __FILE__, __LINE__, __COUNTER__,
// __DATE__ and __TIME__ are the preprocessor's own).
#pragma once

#include <span>
#include <string_view>

namespace Lcc {

std::span<const std::string_view> PredefinedMacros();

}  // namespace Lcc
