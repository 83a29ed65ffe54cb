#pragma once
// Elevation texts of the symbols: fixed-point notation with a chosen number of decimals.
#include "sys/CString.h"

// The value formatted with "%0." + decimals + "f"; negative decimals count as 0, so the format stays valid.
CString FormatElevation(double value, int decimals);
