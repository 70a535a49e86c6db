/* stdbool.h of the Lcc.exe syntax checker: C99's boolean type. */
#ifndef _LCC_STDBOOL_H
#define _LCC_STDBOOL_H
#define bool _Bool
#define true 1
#define false 0
#define __bool_true_false_are_defined 1
#endif
