/* stdnoreturn.h of the Lcc.exe syntax checker: C11's noreturn macro. */
#ifndef _LCC_STDNORETURN_H
#define _LCC_STDNORETURN_H
#define noreturn _Noreturn
#endif
