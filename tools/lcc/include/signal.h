/* signal.h of the Lcc.exe syntax checker */
#ifndef _LCC_SIGNAL_H
#define _LCC_SIGNAL_H
/* Signal numbers, the special handler values and the calls that install a handler or raise a
   signal. */
typedef int sig_atomic_t;
#define SIGINT 2
#define SIGILL 4
#define SIGABRT 22
#define SIGFPE 8
#define SIGSEGV 11
#define SIGTERM 15
#define SIG_DFL ((void (*)(int))0)
#define SIG_IGN ((void (*)(int))1)
#define SIG_ERR ((void (*)(int))-1)
/* Returns the handler that was set before, or SIG_ERR on failure. */
void (*signal(int sig, void (*handler)(int)))(int);
int raise(int sig);
#endif
