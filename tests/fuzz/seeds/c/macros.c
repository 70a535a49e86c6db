/* Expands nested, self-naming and empty-argument macros, and uses LATER and F again after each is
   redefined. */
#define F(x) (x)
#define G(x, y) F(x) + F(y)
#define H() 3
#define SELF SELF + 1
#define LATER(x) x
int a = F(1);
int b = G(F(2), (3, 4));
int c = H();
int d = F(G(1, 2)
          + 5);
int e = LATER(1);
#undef LATER
#define LATER(x) x x
#undef F
#define F 7
int g = F;
#define EMPTY_ARG(x) [x]
int h[2] EMPTY_ARG();
const char *file = __FILE__, *date = __DATE__, *time = __TIME__;
