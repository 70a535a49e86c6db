/* stddef.h of the Lcc.exe syntax checker */
#ifndef _LCC_STDDEF_H
#define _LCC_STDDEF_H
typedef unsigned int size_t;
typedef int ptrdiff_t;
typedef unsigned short wchar_t;
typedef double max_align_t;
#define NULL ((void *)0)
#define offsetof(type, member) __builtin_offsetof(type, member)
#endif
