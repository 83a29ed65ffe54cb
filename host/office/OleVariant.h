#pragma once
// Automation values: COleVariant holds one value of a kind (empty, number, text, boolean, error, or a
// two-dimensional array of values), COleSafeArray reads such an array. A range's array shares the sheet's
// cells instead of copying them, so taking it again for every row of a loop costs nothing.
#include <memory>

#include "office/ComError.h"

#define VT_EMPTY 0
#define VT_I2 2
#define VT_I4 3
#define VT_R8 5
#define VT_BSTR 8
#define VT_ERROR 10
#define VT_BOOL 11
#define VT_VARIANT 12
#define VT_ARRAY 0x2000
typedef unsigned short VARTYPE;
typedef long SCODE;

namespace hostoffice {
struct ValueGrid;
}

class COleVariant {
public:
    VARTYPE vt = VT_EMPTY;
    union {
        double dblVal;
        long lVal;
        short iVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
    };
    const wchar_t* bstrVal = nullptr;  // the text of a VT_BSTR, valid while the variant lives

    COleVariant() : dblVal(0) {}
    COleVariant(double value) : vt(VT_R8), dblVal(value) {}
    COleVariant(int value) : vt(VT_I4), dblVal(0) { lVal = value; }
    COleVariant(short value) : vt(VT_I2), dblVal(0) { iVal = value; }
    // VT_I4 by default; VT_ERROR, VT_BOOL or VT_I2 when asked, as the platform's constructor.
    COleVariant(long value, VARTYPE type = VT_I4);
    COleVariant(const wchar_t* text);
    COleVariant(const CString& text);
    COleVariant(const COleVariant& other);
    COleVariant& operator=(const COleVariant& other);

    bool isArray() const { return (vt & VT_ARRAY) != 0; }
    // The value as a number (0 for text and empty) or as text (empty for everything but text).
    double asDouble() const;
    CString asText() const { return vt == VT_BSTR ? CString(text_.c_str()) : CString(); }

    // For the spreadsheet application: an array over a range's cells.
    static COleVariant array(std::shared_ptr<const hostoffice::ValueGrid> grid);
    const std::shared_ptr<const hostoffice::ValueGrid>& grid() const { return grid_; }

private:
    std::wstring text_;
    std::shared_ptr<const hostoffice::ValueGrid> grid_;
};

class COleSafeArray {
public:
    // Raises _com_error(E_INVALIDARG) when the variant is no array.
    explicit COleSafeArray(const COleVariant& value);
    DWORD GetDim() const { return 2; }
    void GetLBound(DWORD dimension, long* bound) const;
    void GetUBound(DWORD dimension, long* bound) const;
    // indices[0] is the row, indices[1] the column, both from 1; `element` is a COleVariant.
    void GetElement(long* indices, void* element) const;

private:
    std::shared_ptr<const hostoffice::ValueGrid> grid_;
};
