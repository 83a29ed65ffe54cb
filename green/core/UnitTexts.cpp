/*
 * Converts lengths between metres and millimetres only when the flag and the drawing disagree, so
 * a repeated call changes nothing.
 */
#include "green/core/UnitTexts.h"

#include "sys/Crt.h"

void AdjustLengthTexts(int& unitFlag, bool millimetres, std::initializer_list<CString*> texts)
{
    if (unitFlag == 1 && millimetres) {
        for (CString* text : texts) text->Format(_T("%0.f"), hostsys::crtAtof(text->GetString()) * 1000.0);
        unitFlag = 0;
    } else if (unitFlag == 0 && !millimetres) {
        // One decimal survives the way back: 1260 becomes 1.3, and a later switch to millimetres
        // gives 1300.
        for (CString* text : texts) text->Format(_T("%0.1f"), hostsys::crtAtof(text->GetString()) * 0.001);
        unitFlag = 1;
    }
}

void AdjustLength(int& unitFlag, bool millimetres, double& value)
{
    if (unitFlag == 1 && millimetres) {
        value *= 1000.0;
        unitFlag = 0;
    } else if (unitFlag == 0 && !millimetres) {
        value *= 0.001;
        unitFlag = 1;
    }
}
