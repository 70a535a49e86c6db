/* stdalign.h of the Lcc.exe syntax checker: C11's alignment macros. */
#ifndef _LCC_STDALIGN_H
#define _LCC_STDALIGN_H
#define alignas _Alignas
#define alignof _Alignof
#define __alignas_is_defined 1
#define __alignof_is_defined 1
#endif
