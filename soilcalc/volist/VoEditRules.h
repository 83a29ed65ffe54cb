#pragma once
// The rules of the editable list and its numeric in-place editor, without windows: how a text classifies,
// how a value is shown, and where the cell cursor goes on a key.
#include <cfloat>

#include "sys/CString.h"

namespace volist {

// 0 a number within the range, 1 a number out of it, 2 no number, 3 "+" or "-" (partial input).
int CheckText(const CString& text, float minimum, float maximum);
// The same for the editor's own text, with 4 for the partial texts "." and "-.".
int CheckWindowText(const CString& text, float minimum, float maximum);
// The value in fixed notation with as many decimals as it or any earlier value needed (decimals is raised).
CString FormatFor(double value, unsigned char& decimals);

// A key on the list: the new current column (a display position, −1 none) of columnCount, whether the key
// is consumed and whether editing of the current cell is to be asked for.
struct KeyOutcome {
    int column = -1;
    bool consumed = false, requestEdit = false, scroll = false;
};
enum ListKey { kEnter, kLeft, kRight, kF2, kOther };
KeyOutcome ListKeyOutcome(ListKey key, int current, int columnCount, bool rowSelected);

}  // namespace volist
