// The mathematical functions that libc++'s <cmath> names and Wine's math.h lacks. In the Microsoft
// ABI long double is double, so each long double function is its double function.
#pragma once
#include_next <math.h>

// C99 functions that ucrtbase.dll exports and Wine's math.h does not declare.
#ifdef __cplusplus
extern "C" {
#endif
// Declared inside extern "C" so the names link unmangled to the runtime's exports; erfc, fma and
// nan are what erfcl, fmal and nanl below call.
_ACRTIMP double __cdecl erfc(double);
_ACRTIMP float __cdecl erfcf(float);
_ACRTIMP double __cdecl fma(double, double, double);
_ACRTIMP double __cdecl nan(const char*);
_ACRTIMP double __cdecl nexttoward(double, long double);
_ACRTIMP float __cdecl nexttowardf(float, long double);
#ifdef __cplusplus
}
#endif

// Each wrapper converts to double and back, which loses nothing where long double is double;
// static inline gives every including file its own internal copy, so no external definition is
// emitted to clash with another.
static inline long double acosl(long double x) { return acos((double)x); }
static inline long double asinl(long double x) { return asin((double)x); }
static inline long double atanl(long double x) { return atan((double)x); }
static inline long double ceill(long double x) { return ceil((double)x); }
static inline long double cosl(long double x) { return cos((double)x); }
static inline long double coshl(long double x) { return cosh((double)x); }
static inline long double expl(long double x) { return exp((double)x); }
static inline long double fabsl(long double x) { return fabs((double)x); }
static inline long double floorl(long double x) { return floor((double)x); }
static inline long double logl(long double x) { return log((double)x); }
static inline long double log10l(long double x) { return log10((double)x); }
static inline long double sinl(long double x) { return sin((double)x); }
static inline long double sinhl(long double x) { return sinh((double)x); }
static inline long double sqrtl(long double x) { return sqrt((double)x); }
static inline long double tanl(long double x) { return tan((double)x); }
static inline long double tanhl(long double x) { return tanh((double)x); }
static inline long double acoshl(long double x) { return acosh((double)x); }
static inline long double asinhl(long double x) { return asinh((double)x); }
static inline long double atanhl(long double x) { return atanh((double)x); }
static inline long double cbrtl(long double x) { return cbrt((double)x); }
static inline long double erfl(long double x) { return erf((double)x); }
static inline long double erfcl(long double x) { return erfc((double)x); }
static inline long double exp2l(long double x) { return exp2((double)x); }
static inline long double expm1l(long double x) { return expm1((double)x); }
static inline long double lgammal(long double x) { return lgamma((double)x); }
static inline long double log1pl(long double x) { return log1p((double)x); }
static inline long double log2l(long double x) { return log2((double)x); }
static inline long double logbl(long double x) { return logb((double)x); }
static inline long double nearbyintl(long double x) { return nearbyint((double)x); }
static inline long double rintl(long double x) { return rint((double)x); }
static inline long double roundl(long double x) { return round((double)x); }
static inline long double tgammal(long double x) { return tgamma((double)x); }
static inline long double truncl(long double x) { return trunc((double)x); }
// The arguments keep atan2's order: the first is the numerator, so atan2l(1, 0) is pi/2.
static inline long double atan2l(long double x, long double y) {
  return atan2((double)x, (double)y);
}
static inline long double fmodl(long double x, long double y) { return fmod((double)x, (double)y); }
static inline long double powl(long double x, long double y) { return pow((double)x, (double)y); }
// The result has the magnitude of the first argument and the sign of the second: copysignl(3,
// -0.0) gives -3.
static inline long double copysignl(long double x, long double y) {
  return copysign((double)x, (double)y);
}
static inline long double fdiml(long double x, long double y) { return fdim((double)x, (double)y); }
static inline long double fmaxl(long double x, long double y) { return fmax((double)x, (double)y); }
static inline long double fminl(long double x, long double y) { return fmin((double)x, (double)y); }
static inline long double hypotl(long double x, long double y) {
  return hypot((double)x, (double)y);
}
static inline long double nextafterl(long double x, long double y) {
  return nextafter((double)x, (double)y);
}
static inline long double remainderl(long double x, long double y) {
  return remainder((double)x, (double)y);
}
// Goes to the fma declared above, so the product and the sum are rounded once, not twice.
static inline long double fmal(long double x, long double y, long double z) {
  return fma((double)x, (double)y, (double)z);
}
// With long double as wide as double, stepping toward y as a long double is the same as stepping
// toward it as a double, so nextafter gives nexttoward's result.
static inline long double nexttowardl(long double x, long double y) {
  return nextafter((double)x, (double)y);
}
// The exponent goes straight through e: frexpl(8, &e) returns 0.5 with e set to 4, since 8 = 0.5 *
// 2^4.
static inline long double frexpl(long double x, int* e) { return frexp((double)x, e); }
static inline long double ldexpl(long double x, int e) { return ldexp((double)x, e); }
// modf writes a double, and long double* is a distinct pointer type even at equal width, so the
// whole part lands in w and is then copied to *i: modfl(3.75, &i) returns 0.75 with i = 3.
static inline long double modfl(long double x, long double* i) {
  double w;
  double f = modf((double)x, &w);
  *i = w;
  return f;
}
// q receives the sign and low bits of the quotient exactly as remquo sets them.
static inline long double remquol(long double x, long double y, int* q) {
  return remquo((double)x, (double)y, q);
}
static inline long double scalbnl(long double x, int e) { return scalbn((double)x, e); }
static inline long double scalblnl(long double x, long e) { return scalbln((double)x, e); }
static inline int ilogbl(long double x) { return ilogb((double)x); }
// Rounds in the current rounding mode, as llrint does; lroundl below instead rounds halves away
// from zero, so 2.5 gives 3, and returns long, which is 32 bits in the Microsoft ABI.
static inline long long llrintl(long double x) { return llrint((double)x); }
static inline long long llroundl(long double x) { return llround((double)x); }
static inline long lrintl(long double x) { return lrint((double)x); }
static inline long lroundl(long double x) { return lround((double)x); }
// The tag is handed to nan unchanged.
static inline long double nanl(const char* tag) { return nan(tag); }
