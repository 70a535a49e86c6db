/* assert.h of the Lcc.exe syntax checker; may be included again with NDEBUG changed */
#undef assert
#ifdef NDEBUG
#define assert(expression) ((void)0)
#else
void _assert(const char *message, const char *file, unsigned line);
#define assert(expression) ((void)((expression) || (_assert(#expression, __FILE__, __LINE__), 0)))
#endif
#ifndef static_assert
#define static_assert _Static_assert
#endif
