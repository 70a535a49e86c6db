/* setjmp.h of the Lcc.exe syntax checker */
#ifndef _LCC_SETJMP_H
#define _LCC_SETJMP_H
typedef int jmp_buf[16];
int setjmp(jmp_buf env);
void longjmp(jmp_buf env, int value);
#endif
