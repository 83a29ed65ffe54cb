#pragma once
// Colour texts of the fill scheme: an index ("1"), one of the seven colour names ("红色") or red, green and
// blue ("255,0,0"); their names, the swatch colour they stand for, and the number conversions behind them.
#include "sys/CString.h"

// "红色" … "白色" for 1 … 7, empty for any other index.
CString ColorIndexName(int index);
// The name of a colour text ("1" or "255,0,0" give "红色"), empty when it has none.
CString ColorTextName(const CString& text);
// What a colour cell shows: the text's name when it has one, else the text unchanged.
CString ColorCellText(const CString& text);
// What a colour cell stores: the index number of a colour name, else the cell text unchanged.
CString ColorStoredText(const CString& cell);
// 0x00RRGGBB of the swatch: a name or an index 1-255 through the palette, three numbers as they are,
// white for anything else.
unsigned int ColorTextRgb(const CString& text);

enum class NumberTextResult { Ok, Fraction, BadDigit };
// A number text in base 2-16: "." refused (Fraction), a leading "-" negates, A-F/a-f are 10-15 in base 16,
// any other character counts as its decimal value (a non-digit as 0); a digit not below the base is
// refused (BadDigit). The value is left unchanged when refused.
NumberTextResult ParseNumberText(const CString& text, int base, long long& value);
// The message box text of a refusal.
CString NumberTextMessage(NumberTextResult result);
// A 24-bit colour with its first and last byte exchanged (0x00RRGGBB <-> 0x00BBGGRR).
unsigned int SwapColorByteOrder(unsigned int color);
