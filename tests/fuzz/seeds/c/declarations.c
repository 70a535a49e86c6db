/* Puts many C declaration forms side by side at file scope: bit-fields, a flexible array member,
   designated initialisers, function pointers, an old-style definition, and storage and alignment
   specifiers. */
typedef unsigned long Size;
typedef struct Node { struct Node *next; Size length : 8; int data[]; } Node;
typedef int (*Compare)(const void *, const void *);
union Value { int i; double d; char bytes[sizeof(double)]; };
enum Colour { Red, Green = 2, Blue, };
/* Red is 0 and Green is 2, so the undesignated "blue" follows at index 3; index 1 stays null. */
static const char *names[] = { [Red] = "red", [Green] = "green", "blue" };
struct Point { int x, y; } origin = { .x = 0, .y = 0 }, *where = &origin;
extern int shared;
int shared = 1;
_Static_assert(sizeof(int) >= 2, "int");
__declspec(dllexport) int __stdcall Exported(int count, ...);
static inline __attribute__((always_inline, unused)) int Twice(int x) { return x * 2; }
int (*table[3])(int);
void (*signal_like(int sig, void (*handler)(int)))(int);
int old_style(a, b) int a; char *b; { return a + *b; }
_Noreturn void stop(void);
_Alignas(8) char aligned[16];
_Thread_local int per_thread;
__int64 big;
_Bool flag;
long double precise;
unsigned short small;
volatile int * restrict pointer;
