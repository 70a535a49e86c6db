/* string.h of the Lcc.exe syntax checker */
#ifndef _LCC_STRING_H
#define _LCC_STRING_H
#include <stddef.h>
/* Declares the memory and string functions, with the common extensions for copying, case-blind
   comparison and case change under both their plain and underscored names. */
void *memcpy(void *restrict dest, const void *restrict src, size_t n);
/* The ranges may overlap here, which memcpy does not allow. */
void *memmove(void *dest, const void *src, size_t n);
void *memset(void *s, int c, size_t n);
int memcmp(const void *a, const void *b, size_t n);
void *memchr(const void *s, int c, size_t n);
char *strcpy(char *restrict dest, const char *restrict src);
/* Pads with zero bytes up to n, but writes no terminator when src has n or more characters. */
char *strncpy(char *restrict dest, const char *restrict src, size_t n);
char *strcat(char *restrict dest, const char *restrict src);
/* Here n limits what is taken from src; the terminator comes on top of it. */
char *strncat(char *restrict dest, const char *restrict src, size_t n);
int strcmp(const char *a, const char *b);
int strncmp(const char *a, const char *b, size_t n);
int strcoll(const char *a, const char *b);
size_t strxfrm(char *restrict dest, const char *restrict src, size_t n);
char *strchr(const char *s, int c);
char *strrchr(const char *s, int c);
size_t strcspn(const char *s, const char *reject);
size_t strspn(const char *s, const char *accept);
char *strpbrk(const char *s, const char *accept);
char *strstr(const char *haystack, const char *needle);
/* Writes terminators into s and remembers its place, so later calls pass null to go on in the same
   string. */
char *strtok(char *restrict s, const char *restrict delimiters);
char *strerror(int error);
size_t strlen(const char *s);
char *strdup(const char *s);
char *_strdup(const char *s);
int stricmp(const char *a, const char *b);
int _stricmp(const char *a, const char *b);
int strnicmp(const char *a, const char *b, size_t n);
int _strnicmp(const char *a, const char *b, size_t n);
char *strlwr(char *s);
char *strupr(char *s);
char *_strlwr(char *s);
char *_strupr(char *s);
#endif
