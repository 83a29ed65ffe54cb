#pragma once
// Stake texts of chainages (distances along a road or rail centre line): 1+234.50 with kilometre stakes,
// 12+34.50 with hundred-metre stakes, shaped by the chainage label options.
#include "sys/CString.h"

// The stake text of the chainage. The interval fixes how many zeros a whole stake's remainder gets when
// padZeros is set (one for 20, two for 100); tailOnly shows only "+remainder" off the whole stakes; stripZeros
// removes trailing zeros after the point, and the point when nothing is left after it.
void FormatChainage(CString& text, double chainage, double interval, int kilometre, int decimals, int padZeros,
                    int tailOnly, int stripZeros);
