#pragma once
// Numbers typed into dialog fields, read as the C library reads them ("abc" reads 0), and what one command
// run may draw. A length, width, height or scale that reads as no finite number ("1e400") and a count
// outside what its store holds are refused with a message naming the field.
#include "sys/CString.h"

// The most pieces (columns, slats, lines) one command run draws.
const double kMostPieces = 1e6;

// The field as a number; false, with a message, when it is not finite.
bool ReadFiniteField(const CString& text, const wchar_t* label, double& value);
// The field as a whole number (its leading digits); false, with a message, outside lo..hi.
bool ReadCountField(const CString& text, const wchar_t* label, int lo, int hi, int& value);
// Whether `count` pieces stay within kMostPieces; a message names what and the value that makes them.
bool WithinPieceBound(double count, const wchar_t* what, double value);
