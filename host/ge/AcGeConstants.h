#pragma once
// The geometry layer's one definition of π and its multiples; every host area takes them from here.
namespace AcGe {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2;
constexpr double kTwoPi = 2 * kPi;

}  // namespace AcGe
