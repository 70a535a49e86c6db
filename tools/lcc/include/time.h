/* time.h of the Lcc.exe syntax checker */
#ifndef _LCC_TIME_H
#define _LCC_TIME_H
#include <stddef.h>
/* Declares calendar and processor time; time_t and clock_t are both plain long. */
typedef long time_t;
typedef long clock_t;
#define CLOCKS_PER_SEC 1000
/* Months count from 0 and years from 1900, so January 2000 has tm_mon 0 and tm_year 100. */
struct tm {
  int tm_sec, tm_min, tm_hour, tm_mday, tm_mon, tm_year, tm_wday, tm_yday, tm_isdst;
};
struct timespec {
  time_t tv_sec;
  long tv_nsec;
};
clock_t clock(void);
double difftime(time_t end, time_t start);
time_t mktime(struct tm *tm);
time_t time(time_t *timer);
char *asctime(const struct tm *tm);
char *ctime(const time_t *timer);
struct tm *gmtime(const time_t *timer);
struct tm *localtime(const time_t *timer);
size_t strftime(char *s, size_t size, const char *format, const struct tm *tm);
#endif
