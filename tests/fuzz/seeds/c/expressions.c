/* Sends the C operators, casts, literal forms and a GNU statement expression through one function
   that keeps its result in r. */
struct S { int a; int b[2]; struct S *next; };
int expressions(int x, int y, struct S *s, double d) {
  int r = x + y - x * y / (y ? y : 1) % 3;
  r += (x << 2) >> 1 & 0xFF | 0x0F ^ ~x;
  r -= !x && y || x != y && x == y && x < y && x <= y && x > y && x >= y;
  r *= s->a + s->b[1] + (*s).a + s->next->b[0];
  r = (int)d + (int)(long)(char)x + sizeof(struct S) + sizeof r + _Alignof(double);
  r = _Generic(d, double: 1, default: 0) + ((struct S){ 1, { 2, 3 }, 0 }).a;
  /* The statement expression yields its last value, t * 2, and the comma pair (x, y) yields y. */
  r = ({ int t = x; t * 2; }) + (x, y) + x++ + ++y + x-- + --y + -x + +y;
  r %= 7; r /= 2; r <<= 1; r >>= 1; r &= 3; r |= 4; r ^= 5;
  char c = 'a' + L'b' + u'c' + U'd' + '\n' + '\x41' + '\101';
  const char *text = "a" "b" L"c" u8"d" "\"\\";
  double f = 1.5e-3 + .5f + 2.L + 0x1.8p3 + 1e+10;
  unsigned long long big = 0x1FULL + 017 + 0b101 + 10u + 7LL;
  return r + c + (int)f + (int)big + (text != 0);
}
