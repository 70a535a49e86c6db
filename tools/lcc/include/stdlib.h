/* stdlib.h of the Lcc.exe syntax checker */
#ifndef _LCC_STDLIB_H
#define _LCC_STDLIB_H
#include <stddef.h>
/* Declares number conversion, memory allocation, program exit, searching and sorting, integer
   division and multibyte conversion. The size and wide-character types come from stddef.h. */
#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1
#define RAND_MAX 0x7fff
/* A multibyte character is one byte at most. */
#define MB_CUR_MAX 1
/* Division truncates toward zero, so div(-7, 2) gives quot -3 and rem -1. */
typedef struct { int quot, rem; } div_t;
typedef struct { long quot, rem; } ldiv_t;
typedef struct { long long quot, rem; } lldiv_t;
double atof(const char *s);
int atoi(const char *s);
long atol(const char *s);
long long atoll(const char *s);
double strtod(const char *restrict s, char **restrict end);
float strtof(const char *restrict s, char **restrict end);
long double strtold(const char *restrict s, char **restrict end);
/* Base 0 picks the base from the prefix, so "0x1F" gives 31. When end is not null it receives the
   first unread character, which is s itself if no number was found. */
long strtol(const char *restrict s, char **restrict end, int base);
long long strtoll(const char *restrict s, char **restrict end, int base);
unsigned long strtoul(const char *restrict s, char **restrict end, int base);
unsigned long long strtoull(const char *restrict s, char **restrict end, int base);
int rand(void);
void srand(unsigned seed);
void *calloc(size_t count, size_t size);
void free(void *p);
void *malloc(size_t size);
/* On failure the old block stays valid and null is returned, so the result belongs in a second
   pointer until it is checked. */
void *realloc(void *p, size_t size);
void abort(void);
int atexit(void (*function)(void));
void exit(int status);
void _Exit(int status);
char *getenv(const char *name);
int system(const char *command);
/* The array must already be in the order that compare defines; null means no match. */
void *bsearch(const void *key, const void *base, size_t count, size_t size, int (*compare)(const void *, const void *));
void qsort(void *base, size_t count, size_t size, int (*compare)(const void *, const void *));
int abs(int n);
long labs(long n);
long long llabs(long long n);
div_t div(int a, int b);
ldiv_t ldiv(long a, long b);
lldiv_t lldiv(long long a, long long b);
int mblen(const char *s, size_t n);
int mbtowc(wchar_t *restrict wc, const char *restrict s, size_t n);
int wctomb(char *s, wchar_t wc);
size_t mbstowcs(wchar_t *restrict dest, const char *restrict src, size_t n);
size_t wcstombs(char *restrict dest, const wchar_t *restrict src, size_t n);
/* The caller supplies the room: base 2 can take 32 digits and the terminator, 33 bytes in all. */
char *itoa(int value, char *buffer, int base);
char *_itoa(int value, char *buffer, int base);
char *ltoa(long value, char *buffer, int base);
char *_ltoa(long value, char *buffer, int base);
#endif
