/*
 * Computes π during static initialisation, since atan(1) is π/4.
 */
#include "base/curve/internal/Pi.h"

#include <cmath>

namespace curve_internal {
const double kPi = std::atan(1.0) * 4;
}
