/* KvString: string helpers for Korvalith programs.
 *
 * The main source of the library: its build options (the .desc file and
 * the further sources StrCase.c and StrSearch.c) are kept at the end of
 * this file. Press F5 to build the library into the UserLibraries folder.
 */
#include "KvString.h"

//- Length and copying

int KvStr_Length(const char *text)
{
  int length = 0;
  while (text[length] != '\0') {
    length++;
  }
  return length;
}

/* Copies as much of source as fits into target (with its terminating zero)
   and returns the number of characters copied. */
int KvStr_Copy(char *target, int targetSize, const char *source)
{
  int i = 0;
  if (targetSize <= 0) {
    return 0;
  }
  while (i < targetSize - 1 && source[i] != '\0') {
    target[i] = source[i];
    i++;
  }
  target[i] = '\0';
  return i;
}

//- Changing a string in place

void KvStr_Reverse(char *text)
{
  int left = 0;
  int right = KvStr_Length(text) - 1;
  while (left < right) {
    char c = text[left];
    text[left++] = text[right];
    text[right--] = c;
  }
}

/* Removes blanks and tabs at both ends; returns the new length. */
int KvStr_Trim(char *text)
{
  int start = 0;
  int end = KvStr_Length(text);
  int i;

  while (text[start] == ' ' || text[start] == '\t') {
    start++;
  }
  while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
    end--;
  }
  for (i = 0; i < end - start; i++) {
    text[i] = text[start + i];
  }
  text[i] = '\0';
  return i;
}
/* {==Zelvora InfoStart==}
 * USEDFILES = 2
 * FILE0     = StrCase.c
 * FILE1     = StrSearch.c
 * DESC      = KvString.desc
 * DEFINE    = 
 * COMPRESS  = 1
 * {==Zelvora InfoEnd==}
 */