#pragma once
// Length texts that follow the drawing unit in the building dialogs: shown in millimetres when the drawing
// is in millimetres, in metres otherwise. A value travels as the text its edit box shows.
#include "sys/CString.h"

// Metres to millimetres without decimals ("3.0" -> "3000").
CString MetresToMillimetres(const CString& metres);
// Millimetres to metres with the fewest decimals, one to three, that keep the value to the millimetre
// ("3000" -> "3.0", "1250" -> "1.25"), so that switching units back and forth never degrades it.
CString MillimetresToMetres(const CString& millimetres);
