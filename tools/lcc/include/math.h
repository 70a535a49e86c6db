/* math.h of the Lcc.exe syntax checker */
#ifndef _LCC_MATH_H
#define _LCC_MATH_H
/* Declares the maths functions for double, a smaller set for float and two for long double, along
   with constants and classification macros. The special values and the classification macros
   expand to compiler builtins, so they need no library function. */
#define HUGE_VAL (__builtin_huge_val())
#define HUGE_VALF (__builtin_huge_valf())
#define INFINITY (__builtin_inff())
#define NAN (__builtin_nanf(""))
#define M_E 2.7182818284590452354
#define M_LN2 0.69314718055994530942
#define M_LN10 2.30258509299404568402
#define M_PI 3.14159265358979323846
#define M_PI_2 1.57079632679489661923
#define M_PI_4 0.78539816339744830962
#define M_SQRT2 1.41421356237309504880
/* As a macro over a builtin, this and the tests below take float, double or long double without a
   prototype that would convert the argument first. */
#define isnan(x) __builtin_isnan(x)
#define isinf(x) __builtin_isinf(x)
#define isfinite(x) __builtin_isfinite(x)
#define signbit(x) __builtin_signbit(x)
/* The builtin takes its five answers in the order NaN, infinite, normal, subnormal, zero. NaN
   therefore yields 0, an infinity 1, a normal number 4, a subnormal 3 and zero 2. */
#define fpclassify(x) __builtin_fpclassify(0, 1, 4, 3, 2, x)
double acos(double x);
double asin(double x);
double atan(double x);
double atan2(double y, double x);
double cos(double x);
double sin(double x);
double tan(double x);
double cosh(double x);
double sinh(double x);
double tanh(double x);
double acosh(double x);
double asinh(double x);
double atanh(double x);
double exp(double x);
double exp2(double x);
double expm1(double x);
double frexp(double x, int *exponent);
double ldexp(double x, int exponent);
double log(double x);
double log10(double x);
double log1p(double x);
double log2(double x);
/* Both parts keep the sign of x: -3.25 stores -3.0 and returns -0.25. */
double modf(double x, double *integral);
double pow(double x, double y);
double sqrt(double x);
double cbrt(double x);
double hypot(double x, double y);
double ceil(double x);
double fabs(double x);
double floor(double x);
double fmod(double x, double y);
double round(double x);
double trunc(double x);
/* Halves go away from zero here, while lrint follows the current rounding mode: 2.5 gives 3 here
   and 2 there by default. */
long lround(double x);
double rint(double x);
long lrint(double x);
double fmin(double x, double y);
double fmax(double x, double y);
double copysign(double x, double y);
float sqrtf(float x);
float fabsf(float x);
float sinf(float x);
float cosf(float x);
float tanf(float x);
float atan2f(float y, float x);
float powf(float x, float y);
float expf(float x);
float logf(float x);
float floorf(float x);
float ceilf(float x);
float fmodf(float x, float y);
float roundf(float x);
long double fabsl(long double x);
long double sqrtl(long double x);
#endif
