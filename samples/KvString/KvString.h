/* KvString: string helpers for Korvalith programs.
 *
 * Every function works on zero-terminated 8-bit strings and never writes
 * past the buffer size it is given. Lengths and positions are counted in
 * characters; a position of -1 means "not found".
 */
#ifndef KVSTRING_H
#define KVSTRING_H

#define KVSTR_NOT_FOUND (-1)

/* KvString.c: length, copying, reversing and trimming */
int KvStr_Length(const char *text);
int KvStr_Copy(char *target, int targetSize, const char *source);
void KvStr_Reverse(char *text);
int KvStr_Trim(char *text);

/* StrCase.c: letter case, ASCII letters only */
void KvStr_ToUpper(char *text);
void KvStr_ToLower(char *text);
int KvStr_CompareNoCase(const char *a, const char *b);

/* StrSearch.c: searching and counting */
int KvStr_Find(const char *text, const char *pattern, int start);
int KvStr_CountChar(const char *text, int c);
int KvStr_StartsWith(const char *text, const char *prefix);
int KvStr_EndsWith(const char *text, const char *suffix);

#endif
