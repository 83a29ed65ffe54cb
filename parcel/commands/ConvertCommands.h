#pragma once
// K37_SXZH: foreign attribute blocks (every reference of a sample's block, its tags mapped in a dialog) or
// land-use code texts turned into labels of the current indicator style.
#include "sys/CString.h"

void cmdConvertLabels();
// The value a mapped attribute takes: in the mixed-use field every ";" becomes ","; in the composition field
// also "≦" and "≧" become "=" and every "%" goes.
CString NormaliseConvertedValue(const CString& target, const CString& value);
