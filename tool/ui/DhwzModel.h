#pragma once
// The plain rules behind dialog 253 "标注单行文字": what the special-character buttons do to the content
// field, the texts the two pick buttons write, and the toolbar's tooltips.
#include "sys/CString.h"
#include "sys/WinTypes.h"

// Command ids of the special-character toolbar (resource 240) in button order; 0 is a separator.
const UINT kDhwzToolbarIds[] = {32778, 32779, 32780, 0,     32781, 32782, 32783, 32784, 0,
                                32785, 32786, 32787, 32788, 0,     32789, 32790, 32793};
const UINT kDhwzPickText = 32793;

// The content after a special-character button on the selection [start, end): the wrapping buttons put
// their marker pair around the selection, the others replace it by their code. caret: where the
// insertion ends. Unknown ids change nothing.
CString ApplySpecialButton(const CString& text, int start, int end, UINT command, int& caret);
// The angle text after a picked angle (radians): degrees with two decimals.
CString AngleTextOf(double radians);
// The height text after a picked distance: the plotted height (distance / drawing scale), one decimal.
CString HeightTextOf(double distance, double drawScale);
// A button's tooltip from its string resource: the part after the first line break, or all of it.
CString TooltipOf(const CString& resource);
