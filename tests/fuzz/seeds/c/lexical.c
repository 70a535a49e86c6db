/* a block comment /* with a nested opener */
// a line comment \
   continued by a splice
int digraphs<:2:> = <% 1, 2 %>;
%:define DIGRAPH 1
int spliced = 1 + \
  2;
char tab = '\t', quote = '\'', dq = '"';
const char *s = "string with // no comment and /* no comment */";
int a = 08, b = 12abc, c = '';
double e = 1e+, h = 0x;
int stray = 1 @ 2 $ 3 ` 4;
const char *open = "unterminated;
