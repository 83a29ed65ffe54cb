#pragma once
// π as atan(1) × 4, taken once when the module loads; every 2π of the curve utilities is twice it.
namespace curve_internal {
extern const double kPi;
}
