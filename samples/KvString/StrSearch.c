/* StrSearch.c: finding text inside text. */
#include "KvString.h"

/* The position of the first pattern at or after start, or KVSTR_NOT_FOUND.
   An empty pattern is found at start itself. */
int KvStr_Find(const char *text, const char *pattern, int start)
{
  int length = KvStr_Length(text);
  int i, j;

  if (start < 0) {
    start = 0;
  }
  for (i = start; i <= length; i++) {
    for (j = 0; pattern[j] != '\0' && text[i + j] == pattern[j]; j++) {
    }
    if (pattern[j] == '\0') {
      return i;
    }
    if (text[i] == '\0') {
      break;
    }
  }
  return KVSTR_NOT_FOUND;
}

int KvStr_CountChar(const char *text, int c)
{
  int count = 0;
  while (*text != '\0') {
    if ((unsigned char)*text++ == (unsigned char)c) {
      count++;
    }
  }
  return count;
}

int KvStr_StartsWith(const char *text, const char *prefix)
{
  while (*prefix != '\0') {
    if (*text++ != *prefix++) {
      return 0;
    }
  }
  return 1;
}

int KvStr_EndsWith(const char *text, const char *suffix)
{
  int textLength = KvStr_Length(text);
  int suffixLength = KvStr_Length(suffix);

  if (suffixLength > textLength) {
    return 0;
  }
  return KvStr_Find(text + textLength - suffixLength, suffix, 0) == 0;
}
