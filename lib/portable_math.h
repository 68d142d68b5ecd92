// Elementary functions computed by the runtime's own code, so that Sin, Log, Exp and the
// others give bit-identical results on every target (the C libraries of the two targets
// differ in the last bit for a good share of arguments). Each works in double-double
// arithmetic (about 106 bits) and rounds once at the end, so results are correctly rounded
// except in astronomically rare cases; they only use IEEE additions, multiplications and
// divisions of doubles, which every target performs identically.
#pragma once

namespace tdw::lib {

double PortableExp(double x);
double PortableLog(double x);    // natural logarithm; x < 0 gives NaN, 0 gives -infinity
double PortableLog10(double x);
double PortableSin(double x);
double PortableCos(double x);
double PortableTan(double x);
double PortableAtan(double x);
double PortableAsin(double x);   // |x| > 1 gives NaN
double PortableAcos(double x);
// x to the power y, with the special cases of the C library's pow (0, infinities, NaN,
// negative x with an integer y; negative x with a fractional y gives NaN).
double PortablePow(double x, double y);

}  // namespace tdw::lib
