/* ctype.h of the Lcc.exe syntax checker */
#ifndef _LCC_CTYPE_H
#define _LCC_CTYPE_H
/* Prototypes for classifying and converting single characters; they take int so that EOF can be
   passed as well as unsigned char values. */
int isalnum(int c);
int isalpha(int c);
int isblank(int c);
int iscntrl(int c);
int isdigit(int c);
int isgraph(int c);
int islower(int c);
int isprint(int c);
int ispunct(int c);
int isspace(int c);
int isupper(int c);
int isxdigit(int c);
int isascii(int c);
int tolower(int c);
int toupper(int c);
int toascii(int c);
#endif
