/*
 * Converts the dialog texts to numbers on each call and stores no results. Refusal reports an
 * excessive storey count that StoreyCount would silently cap.
 */
#include "symbolchooser/core/InsertFields.h"

#include <cmath>

#include "base/string/FiniteNumber.h"
#include "ge/AcGeConstants.h"
#include "sys/Crt.h"

namespace symbolchooser {

double InsertFields::Scale() const { return _tstof(scale); }

double InsertFields::RotationRadians() const { return _tstof(rotation) / 180.0 * AcGe::kPi; }

int InsertFields::StoreyCount() const
{
    const double count = _tstof(storeys);
    // The negated test also catches NaN. Comparing with the limit before the cast keeps huge
    // values from overflowing int: 2.9 gives 2, 5000 gives 1000.
    if (!(count > 0)) return 0;
    return count < kMaxStoreys ? static_cast<int>(count) : kMaxStoreys;
}

CString InsertFields::Refusal(bool withStoreys) const
{
    CString message = NonFiniteRefusal({{L"缩放比例", scale}, {L"旋转角", rotation}});
    if (message.IsEmpty() && withStoreys) message = NonFiniteRefusal({{L"层数", storeys}});
    if (!message.IsEmpty()) return message;
    if (withStoreys && _tstof(storeys) > kMaxStoreys)
        message.Format(_T("层数 %s 超过上限 %d"), static_cast<LPCTSTR>(storeys), kMaxStoreys);
    return message;
}

void InsertFields::SetRotationFromAngle(double radians) { rotation.Format(_T("%0.2f"), radians * 180.0 / AcGe::kPi); }

}  // namespace symbolchooser
