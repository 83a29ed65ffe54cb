#pragma once
// Elevation texts of the symbols: fixed-point notation with a chosen number of decimals, and the number an
// elevation text starts with.
#include "sys/CString.h"

// The value formatted with "%0." + decimals + "f"; negative decimals count as 0, so the format stays valid.
CString FormatElevation(double value, int decimals);

// True with the decimal number the text starts with (blanks before it skipped): "12.5m" gives 12.5; "abc",
// "-", "0x1" (as hex), "inf" and "nan" are no numbers.
bool ReadLeadingNumber(const CString& text, double& number);
