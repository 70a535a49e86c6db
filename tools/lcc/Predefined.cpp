// The macros Lcc predefines. Lcc reads sources and headers as the GNU C
// compiler for 32-bit Windows does (i686-w64-mingw32-gcc in gnu99 mode,
// without optimisation), so the mingw-w64 headers in its include folder take
// their GNU branches: the language and compiler, the target (x86, ILP32,
// Windows), the sizes and limits of the types, and the floating-point
// characteristics that <float.h> and <limits.h> are built from.
#include "lcc/Predefined.h"

namespace Lcc {

namespace {

constexpr std::string_view Definitions[] = {
    // The language.
    "__STDC__ 1", "__STDC_VERSION__ 199901L", "__STDC_HOSTED__ 1", "__STDC_UTF_16__ 1", "__STDC_UTF_32__ 1",
    // The compiler: GCC 12, no optimisation (so the C runtime's inline
    // functions are declared, not defined).
    "__GNUC__ 12", "__GNUC_MINOR__ 0", "__GNUC_PATCHLEVEL__ 0", "__GNUC_STDC_INLINE__ 1", "__VERSION__ \"12.0 (Lcc)\"",
    "__NO_INLINE__ 1", "__USER_LABEL_PREFIX__ _", "__REGISTER_PREFIX__ ", "__GCC_ASM_FLAG_OUTPUTS__ 1",
    "__GCC_IEC_559 2", "__GCC_IEC_559_COMPLEX 2", "__GCC_HAVE_SYNC_COMPARE_AND_SWAP_1 1",
    "__GCC_HAVE_SYNC_COMPARE_AND_SWAP_2 1", "__GCC_HAVE_SYNC_COMPARE_AND_SWAP_4 1",
    "__GCC_HAVE_SYNC_COMPARE_AND_SWAP_8 1", "__ATOMIC_RELAXED 0", "__ATOMIC_CONSUME 1", "__ATOMIC_ACQUIRE 2",
    "__ATOMIC_RELEASE 3", "__ATOMIC_ACQ_REL 4", "__ATOMIC_SEQ_CST 5", "__BIGGEST_ALIGNMENT__ 16",
    // The target: 32-bit x86 Windows with the Microsoft C runtime.
    "_WIN32 1", "__WIN32 1", "__WIN32__ 1", "WIN32 1", "WINNT 1", "__WINNT 1", "__WINNT__ 1", "__MINGW32__ 1",
    "__MSVCRT__ 1", "_X86_ 1", "i386 1", "__i386 1", "__i386__ 1", "__i686 1", "__i686__ 1", "__pentiumpro 1",
    "__pentiumpro__ 1", "_ILP32 1", "__ILP32__ 1", "_INTEGRAL_MAX_BITS 64", "_REENTRANT 1",
    "__ORDER_LITTLE_ENDIAN__ 1234", "__ORDER_BIG_ENDIAN__ 4321", "__ORDER_PDP_ENDIAN__ 3412",
    "__BYTE_ORDER__ __ORDER_LITTLE_ENDIAN__", "__FLOAT_WORD_ORDER__ __ORDER_LITTLE_ENDIAN__",
    // Calling conventions and __declspec, spelled as GCC's attributes.
    "__cdecl __attribute__((__cdecl__))", "__stdcall __attribute__((__stdcall__))",
    "__fastcall __attribute__((__fastcall__))", "__thiscall __attribute__((__thiscall__))",
    "_cdecl __attribute__((__cdecl__))", "_stdcall __attribute__((__stdcall__))",
    "_fastcall __attribute__((__fastcall__))", "_thiscall __attribute__((__thiscall__))",
    "__declspec(x) __attribute__((x))",
    // Types and their sizes.
    "__CHAR_BIT__ 8", "__SIZEOF_SHORT__ 2", "__SIZEOF_INT__ 4", "__SIZEOF_LONG__ 4", "__SIZEOF_LONG_LONG__ 8",
    "__SIZEOF_POINTER__ 4", "__SIZEOF_FLOAT__ 4", "__SIZEOF_DOUBLE__ 8", "__SIZEOF_LONG_DOUBLE__ 12",
    "__SIZEOF_FLOAT80__ 12", "__SIZEOF_FLOAT128__ 16", "__SIZEOF_SIZE_T__ 4", "__SIZEOF_WCHAR_T__ 2",
    "__SIZEOF_WINT_T__ 2", "__SIZEOF_PTRDIFF_T__ 4", "__SIZE_TYPE__ unsigned int", "__PTRDIFF_TYPE__ int",
    "__WCHAR_TYPE__ short unsigned int", "__WINT_TYPE__ short unsigned int", "__INTMAX_TYPE__ long long int",
    "__UINTMAX_TYPE__ long long unsigned int", "__INTPTR_TYPE__ int", "__UINTPTR_TYPE__ unsigned int",
    "__CHAR16_TYPE__ short unsigned int", "__CHAR32_TYPE__ unsigned int",
    "__SCHAR_MAX__ 0x7f", "__SHRT_MAX__ 0x7fff", "__INT_MAX__ 0x7fffffff", "__LONG_MAX__ 0x7fffffffL",
    "__LONG_LONG_MAX__ 0x7fffffffffffffffLL", "__WCHAR_MAX__ 0xffff", "__WCHAR_MIN__ 0", "__WINT_MAX__ 0xffff",
    "__WINT_MIN__ 0", "__SIZE_MAX__ 0xffffffffU", "__PTRDIFF_MAX__ 0x7fffffff",
    "__INTMAX_MAX__ 0x7fffffffffffffffLL", "__UINTMAX_MAX__ 0xffffffffffffffffULL", "__INTPTR_MAX__ 0x7fffffff",
    "__UINTPTR_MAX__ 0xffffffffU", "__SIG_ATOMIC_MAX__ 0x7fffffff", "__SIG_ATOMIC_MIN__ (-__SIG_ATOMIC_MAX__ - 1)",
    "__SCHAR_WIDTH__ 8", "__SHRT_WIDTH__ 16", "__INT_WIDTH__ 32", "__LONG_WIDTH__ 32", "__LONG_LONG_WIDTH__ 64",
    "__PTRDIFF_WIDTH__ 32", "__SIZE_WIDTH__ 32", "__WCHAR_WIDTH__ 16", "__WINT_WIDTH__ 16",
    "__INTMAX_WIDTH__ 64", "__INTPTR_WIDTH__ 32", "__SIG_ATOMIC_WIDTH__ 32",
    // Floating point: float, double and the x87's 80-bit long double.
    "__FLT_EVAL_METHOD__ 2", "__FLT_RADIX__ 2", "__DECIMAL_DIG__ 21",
    "__FLT_MANT_DIG__ 24", "__FLT_DIG__ 6", "__FLT_DECIMAL_DIG__ 9", "__FLT_MIN_EXP__ (-125)",
    "__FLT_MIN_10_EXP__ (-37)", "__FLT_MAX_EXP__ 128", "__FLT_MAX_10_EXP__ 38",
    "__FLT_MAX__ 3.40282346638528859811704183484516925e+38F", "__FLT_NORM_MAX__ 3.40282346638528859811704183484516925e+38F",
    "__FLT_MIN__ 1.17549435082228750796873653722224568e-38F",
    "__FLT_EPSILON__ 1.19209289550781250000000000000000000e-7F",
    "__FLT_DENORM_MIN__ 1.40129846432481707092372958328991613e-45F", "__FLT_HAS_DENORM__ 1",
    "__FLT_HAS_INFINITY__ 1", "__FLT_HAS_QUIET_NAN__ 1",
    "__DBL_MANT_DIG__ 53", "__DBL_DIG__ 15", "__DBL_DECIMAL_DIG__ 17", "__DBL_MIN_EXP__ (-1021)",
    "__DBL_MIN_10_EXP__ (-307)", "__DBL_MAX_EXP__ 1024", "__DBL_MAX_10_EXP__ 308",
    "__DBL_MAX__ ((double)1.79769313486231570814527423731704357e+308L)",
    "__DBL_NORM_MAX__ ((double)1.79769313486231570814527423731704357e+308L)",
    "__DBL_MIN__ ((double)2.22507385850720138309023271733240406e-308L)",
    "__DBL_EPSILON__ ((double)2.22044604925031308084726333618164062e-16L)",
    "__DBL_DENORM_MIN__ ((double)4.94065645841246544176568792868221372e-324L)", "__DBL_HAS_DENORM__ 1",
    "__DBL_HAS_INFINITY__ 1", "__DBL_HAS_QUIET_NAN__ 1",
    "__LDBL_MANT_DIG__ 64", "__LDBL_DIG__ 18", "__LDBL_DECIMAL_DIG__ 21", "__LDBL_MIN_EXP__ (-16381)",
    "__LDBL_MIN_10_EXP__ (-4931)", "__LDBL_MAX_EXP__ 16384", "__LDBL_MAX_10_EXP__ 4932",
    "__LDBL_MAX__ 1.18973149535723176502126385303097021e+4932L",
    "__LDBL_NORM_MAX__ 1.18973149535723176502126385303097021e+4932L",
    "__LDBL_MIN__ 3.36210314311209350626267781732175260e-4932L",
    "__LDBL_EPSILON__ 1.08420217248550443400745280086994171e-19L",
    "__LDBL_DENORM_MIN__ 3.64519953188247460252840593361941982e-4951L", "__LDBL_HAS_DENORM__ 1",
    "__LDBL_HAS_INFINITY__ 1", "__LDBL_HAS_QUIET_NAN__ 1",
};

}  // namespace

std::span<const std::string_view> PredefinedMacros() { return Definitions; }

}  // namespace Lcc
