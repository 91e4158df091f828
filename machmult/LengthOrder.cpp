/*
 * Compares lengths by truncated sixteenths: 1.03 and 1.06 both key 16, so they compare equal.
 */
#include "machmult/LengthOrder.h"

#include <cmath>

int CompareBySixteenths(double a, double b)
{
    const double keyA = std::trunc(a * 16.0);
    const double keyB = std::trunc(b * 16.0);
    return keyA < keyB ? -1 : keyB < keyA ? 1 : 0;
}
