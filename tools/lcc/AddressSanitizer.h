// LCC_ADDRESS_SANITIZER: defined when the program is built with
// AddressSanitizer (gcc says so with __SANITIZE_ADDRESS__, clang with
// __has_feature), whose builds keep malloc and free everything they made.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define LCC_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LCC_ADDRESS_SANITIZER 1
#endif
#endif
