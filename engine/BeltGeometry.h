#pragma once
// Exact geometry of a belt on two pitch circles, beside the approximate formulas of the calculation.

// The belt's pitch for a module (mm): m·π, with π and the product in extended precision.
double BeltPitch(double module);

// The centre distance at which a pitch line of the given length runs tangent around both pitch
// circles (diameters in mm): the root of 2·√(a² − Δ²) + π·(R1 + R2) + 2·Δ·asin(Δ/a) = length, with
// Δ = R2 − R1. The left side grows with a, so the root is unique; none (NaN) when the line is not
// longer than the large circle's circumference, or an input is not finite.
long double ExactCentreDistance(long double d1, long double d2, long double pitchLength);
