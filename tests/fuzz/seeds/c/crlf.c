void Crlf(void)
{
  int a = 1;
}
//- section marker
int Second(int x) { return x; }
