#pragma once
// The fields of the two 3D insertion dialogs as texts, and the numbers the commands take from them.
#include "sys/CString.h"

namespace symbolchooser {

struct InsertFields {
    CString scale;
    CString rotation;  // degrees
    CString blockName;
    CString storeys;  // the building dialog only

    double Scale() const;
    double RotationRadians() const;
    // Truncated; a text that is no number gives 0 (one storey is dragged in any case).
    int StoreyCount() const;
    // The rotation field after a picked angle (radians): degrees, two decimals.
    void SetRotationFromAngle(double radians);
};

}  // namespace symbolchooser
