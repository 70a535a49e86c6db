/*
 * Undefines H_H and sets AGAIN so that h.h is read anew and includes itself once.
 */
#define AGAIN
#include "h.h"
#include "h.h"
#undef H_H
#define AGAIN
#include "h.h"
int main(void) { return twice(LIMIT); }
@@#ifdef AGAIN
#undef AGAIN
#include "h.h"
#endif
#if !defined(H_H)
#define H_H
#define LIMIT 1 + \
  2
int twice(int);
#if LIMIT > 2
#else
#endif
#endif
#if __COUNTER__ == 3
int after;
#endif
