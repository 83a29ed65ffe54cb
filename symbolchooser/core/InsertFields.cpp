#include "InsertFields.h"

#include <cmath>

#include "sys/Crt.h"

namespace symbolchooser {

namespace {
const double kPi = 4.0 * std::atan(1.0);
}

double InsertFields::Scale() const { return _tstof(scale); }

double InsertFields::RotationRadians() const { return _tstof(rotation) / 180.0 * kPi; }

int InsertFields::StoreyCount() const { return static_cast<int>(_tstof(storeys)); }

void InsertFields::SetRotationFromAngle(double radians) { rotation.Format(_T("%0.2f"), radians * 180.0 / kPi); }

}  // namespace symbolchooser
