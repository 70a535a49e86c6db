/* stdio.h of the Lcc.exe syntax checker */
#ifndef _LCC_STDIO_H
#define _LCC_STDIO_H
#include <stddef.h>
#include <stdarg.h>
/* Declares streams, formatted input and output, and file positioning. FILE stays an incomplete
   type, so programs can only hold pointers to it and pass them to these functions. The size and
   argument-list types come from the two headers included above. */
typedef struct _iobuf FILE;
typedef long long fpos_t;
#define BUFSIZ 512
#define EOF (-1)
#define FILENAME_MAX 260
#define FOPEN_MAX 20
#define L_tmpnam 14
#define TMP_MAX 32767
#define _IOFBF 0
#define _IOLBF 64
#define _IONBF 4
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
extern FILE *stdin, *stdout, *stderr;
int remove(const char *name);
int rename(const char *from, const char *to);
FILE *tmpfile(void);
char *tmpnam(char *s);
int fclose(FILE *f);
int fflush(FILE *f);
FILE *fopen(const char *restrict name, const char *restrict mode);
FILE *freopen(const char *restrict name, const char *restrict mode, FILE *restrict f);
FILE *fdopen(int fd, const char *mode);
FILE *_fdopen(int fd, const char *mode);
int fileno(FILE *f);
int _fileno(FILE *f);
void setbuf(FILE *restrict f, char *restrict buffer);
/* Must be called after the stream is opened and before any other operation on it; a buffer passed
   in has to outlive its use by the stream. */
int setvbuf(FILE *restrict f, char *restrict buffer, int mode, size_t size);
int fprintf(FILE *restrict f, const char *restrict format, ...);
int fscanf(FILE *restrict f, const char *restrict format, ...);
int printf(const char *restrict format, ...);
int scanf(const char *restrict format, ...);
/* Stores at most n bytes including the terminator and returns the length the full text needs:
   "hello" with n = 4 stores "hel" and returns 5. */
int snprintf(char *restrict s, size_t n, const char *restrict format, ...);
/* Unlike snprintf, it writes no terminator when the text fills the buffer: "hello" with n = 4
   stores "hell" and returns a negative value. */
int _snprintf(char *s, size_t n, const char *format, ...);
int sprintf(char *restrict s, const char *restrict format, ...);
int sscanf(const char *restrict s, const char *restrict format, ...);
/* The v functions use up args; the caller still owes the va_end and must not read further
   arguments from it without a restart. */
int vfprintf(FILE *restrict f, const char *restrict format, va_list args);
int vfscanf(FILE *restrict f, const char *restrict format, va_list args);
int vprintf(const char *restrict format, va_list args);
int vscanf(const char *restrict format, va_list args);
int vsnprintf(char *restrict s, size_t n, const char *restrict format, va_list args);
int _vsnprintf(char *s, size_t n, const char *format, va_list args);
int vsprintf(char *restrict s, const char *restrict format, va_list args);
int vsscanf(const char *restrict s, const char *restrict format, va_list args);
/* Returns int so that the byte 0xFF, returned as 255, stays distinct from EOF, which is -1. */
int fgetc(FILE *f);
/* Reads at most n - 1 characters and keeps the newline, so a result without one is a cut line or
   the end of the file. */
char *fgets(char *restrict s, int n, FILE *restrict f);
int fputc(int c, FILE *f);
int fputs(const char *restrict s, FILE *restrict f);
int getc(FILE *f);
int getchar(void);
char *gets(char *s);
int putc(int c, FILE *f);
int putchar(int c);
int puts(const char *s);
int ungetc(int c, FILE *f);
/* Counts whole elements, not bytes: with size 4, count 10 and 22 bytes left it returns 5. */
size_t fread(void *restrict p, size_t size, size_t count, FILE *restrict f);
size_t fwrite(const void *restrict p, size_t size, size_t count, FILE *restrict f);
int fgetpos(FILE *restrict f, fpos_t *restrict position);
int fseek(FILE *f, long offset, int whence);
int fsetpos(FILE *f, const fpos_t *position);
long ftell(FILE *f);
void rewind(FILE *f);
void clearerr(FILE *f);
int feof(FILE *f);
int ferror(FILE *f);
void perror(const char *s);
#endif
