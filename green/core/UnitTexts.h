#pragma once
// Length texts of the planting dialogs follow the drawing's unit: the unit flag is 1 while the texts are in
// metres. Into a millimetre drawing they are multiplied by 1000 and written "%0.f" (flag 0); back into a
// metre drawing multiplied by 0.001 and written "%0.1f" (flag 1); otherwise nothing changes.
#include <initializer_list>

#include "sys/CString.h"

void AdjustLengthTexts(int& unitFlag, bool millimetres, std::initializer_list<CString*> texts);
// The same for a value kept as a number.
void AdjustLength(int& unitFlag, bool millimetres, double& value);
