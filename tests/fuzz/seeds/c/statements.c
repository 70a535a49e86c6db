/* Walks through the C statement forms, GNU case ranges and inline assembly included. */
int g(int);
int statements(int n, int *p) {
  int i, total = 0;
  if (n > 0) total = 1; else if (n < 0) total = -1; else { total = 0; }
  while (n-- > 0) { if (n == 5) continue; if (n == 2) break; total += n; }
  do total++; while (total < 10);
  for (i = 0; i < 3; i++) total += p[i];
  for (int j = 0, k = 1; j < k; ++j) ;
  switch (total) {
    case 1: total = 2; break;
    /* With no break here, 2 to 4 run on into default, which leaves the switch. */
    case 2 ... 4: total = 3;
    default: break;
  }
  goto done;
done:
  { int inner = g(total); total += inner; }
  ;
  __asm__ __volatile__("nop");
  return total ? total : -1;
}
