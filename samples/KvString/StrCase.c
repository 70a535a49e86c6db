/* StrCase.c: letter case of ASCII letters; other bytes stay as they are. */
#include "KvString.h"

static int IsUpper(int c) { return c >= 'A' && c <= 'Z'; }

static int IsLower(int c) { return c >= 'a' && c <= 'z'; }

static int LowerOf(int c) { return IsUpper(c) ? c - 'A' + 'a' : c; }

void KvStr_ToUpper(char *text)
{
  for (; *text != '\0'; text++) {
    if (IsLower((unsigned char)*text)) {
      *text = (char)(*text - 'a' + 'A');
    }
  }
}

void KvStr_ToLower(char *text)
{
  for (; *text != '\0'; text++) {
    *text = (char)LowerOf((unsigned char)*text);
  }
}

/* Compares like strcmp, but 'a' and 'A' count as equal: the result is
   negative, zero or positive as a sorts before, with or after b. */
int KvStr_CompareNoCase(const char *a, const char *b)
{
  int ca, cb;
  do {
    ca = LowerOf((unsigned char)*a++);
    cb = LowerOf((unsigned char)*b++);
  } while (ca != '\0' && ca == cb);
  return ca - cb;
}
