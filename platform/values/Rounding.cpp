/*
 * Rounds an integer quotient half to even on 64-bit magnitudes and applies the sign last.
 */
#include "platform/values/Rounding.h"

#include <cstdint>
#include <cstdlib>

int RoundHalfEven(int Numerator, int Denominator) {
    const bool negative = (Numerator < 0) != (Denominator < 0);
    // Magnitudes in 64 bits: the smallest int has no positive twin in 32.
    const int64_t numerator = std::llabs(Numerator);
    const int64_t denominator = std::llabs(Denominator);
    int64_t quotient = numerator / denominator;
    const int64_t twiceRemainder = 2 * (numerator % denominator);
    // Comparing twiceRemainder with denominator tests for a half: 125/2 gives 2 == 2 with an even
    // 62, so it stays 62.
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0))
        ++quotient;
    return int(negative ? -quotient : quotient);
}
