#pragma once
// The fields of the two 3D insertion dialogs as texts, and the numbers the commands take from them.
#include "sys/CString.h"

namespace symbolchooser {

struct InsertFields {
    static constexpr int kMaxStoreys = 1000;

    CString scale;
    CString rotation;  // degrees
    CString blockName;
    CString storeys;  // the building dialog only

    double Scale() const;
    double RotationRadians() const;
    // Truncated and held to 0..kMaxStoreys; a text that is no number gives 0 (one storey is dragged in
    // any case).
    int StoreyCount() const;
    // Why the fields cannot be used (a number beyond the range of numbers, a storey count above
    // kMaxStoreys); empty when they can. `withStoreys` for the building dialog.
    CString Refusal(bool withStoreys) const;
    // The rotation field after a picked angle (radians): degrees, two decimals.
    void SetRotationFromAngle(double radians);
};

}  // namespace symbolchooser
