/* iso646.h of the Lcc.exe syntax checker: the alternative spellings of operators. */
#ifndef _LCC_ISO646_H
#define _LCC_ISO646_H
#define and &&
#define and_eq &=
#define bitand &
#define bitor |
#define compl ~
#define not !
#define not_eq !=
#define or ||
#define or_eq |=
#define xor ^
#define xor_eq ^=
#endif
