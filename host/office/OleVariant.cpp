/*
 * Converts between spreadsheet cells and Automation variants, and lets a caller read a range as a
 * two-dimensional array. A variant keeps its kind in vt, numbers in a union and text in its own
 * string, which bstrVal must point into after a copy. COleSafeArray holds on to the range's grid
 * and turns a cell into a variant when it is asked for, through toVariant. fromVariant goes the
 * other way and reads a string as if it had been typed into a cell.
 */
#include "office/OleVariant.h"

#include "office/internal/ValueGrid.h"
#include "sys/Crt.h"

namespace {

// Error values travel as the platform's codes: 0x800A0000 plus 2000 plus the cell error's code.
const SCODE kCellErrorBase = static_cast<SCODE>(0x800A07D0L);

}  // namespace

// dblVal is zeroed first so that no union bytes stay unset when a shorter member is written. An
// error code goes into lVal, which scode overlays.
COleVariant::COleVariant(long value, VARTYPE type) : vt(type), dblVal(0)
{
    if (type == VT_BOOL)
        boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    else if (type == VT_I2)
        iVal = static_cast<short>(value);
    else
        lVal = value;
}

COleVariant::COleVariant(const wchar_t* text) : vt(VT_BSTR), dblVal(0), text_(text ? text : L"")
{
    bstrVal = text_.c_str();
}

COleVariant::COleVariant(const CString& text) : COleVariant(text.GetString()) {}

// The pointer must come from this object's own text_: a copied bstrVal would dangle once the other
// variant is gone. Copying dblVal carries whichever union member is in use.
COleVariant::COleVariant(const COleVariant& other)
    : vt(other.vt), dblVal(other.dblVal), text_(other.text_), grid_(other.grid_)
{
    bstrVal = vt == VT_BSTR ? text_.c_str() : nullptr;
}

COleVariant& COleVariant::operator=(const COleVariant& other)
{
    if (this != &other) {
        vt = other.vt;
        dblVal = other.dblVal;
        text_ = other.text_;
        grid_ = other.grid_;
        bstrVal = vt == VT_BSTR ? text_.c_str() : nullptr;
    }
    return *this;
}

double COleVariant::asDouble() const
{
    switch (vt) {
        case VT_R8: return dblVal;
        case VT_I4: return lVal;
        case VT_I2: return iVal;
        case VT_BOOL: return boolVal ? 1 : 0;
        default: return 0;
    }
}

COleVariant COleVariant::array(std::shared_ptr<const hostoffice::ValueGrid> grid)
{
    COleVariant v;
    v.vt = VT_ARRAY | VT_VARIANT;
    v.grid_ = std::move(grid);
    return v;
}

COleSafeArray::COleSafeArray(const COleVariant& value) : grid_(value.grid())
{
    // The second test catches a variant marked as an array but made from a null grid, so the other
    // methods can use grid_ unchecked.
    if (!value.isArray() || !grid_) throw _com_error(E_INVALIDARG, L"the value is not an array");
}

void COleSafeArray::GetLBound(DWORD, long* bound) const { *bound = 1; }

void COleSafeArray::GetUBound(DWORD dimension, long* bound) const
{
    *bound = dimension == 1 ? grid_->rows : grid_->columns;
}

void COleSafeArray::GetElement(long* indices, void* element) const
{
    long row = indices[0], column = indices[1];
    // Indices count from 1 within the range: with firstRow 5, row index 1 reads sheet row 5 and
    // index 3 reads row 7.
    if (row < 1 || row > grid_->rows || column < 1 || column > grid_->columns)
        throw _com_error(DISP_E_BADINDEX, L"array index out of range");
    *static_cast<COleVariant*>(element) = hostoffice::toVariant(grid_->cells->get(
        grid_->firstRow + static_cast<int>(row) - 1, grid_->firstColumn + static_cast<int>(column) - 1));
}

namespace hostoffice {

COleVariant toVariant(const CellValue& value)
{
    switch (value.kind) {
        case CellValue::Number: return COleVariant(value.number);
        case CellValue::Text: return COleVariant(value.text.c_str());
        case CellValue::Boolean: return COleVariant(value.number != 0 ? 1L : 0L, VT_BOOL);
        // Cell error 42 becomes 0x800A07D0 + 42 = 0x800A07FA; fromVariant subtracts the same base
        // to get 42 back.
        case CellValue::Error: return COleVariant(kCellErrorBase + static_cast<long>(value.number), VT_ERROR);
        default: return COleVariant();
    }
}

CellValue fromVariant(const COleVariant& value)
{
    switch (value.vt) {
        case VT_R8:
        case VT_I4:
        case VT_I2: return CellValue::ofNumber(value.asDouble());
        case VT_BOOL: return CellValue::ofBoolean(value.boolVal != 0);
        case VT_ERROR: return CellValue::ofError(static_cast<int>(value.scode - kCellErrorBase));
        case VT_BSTR: {
            std::wstring text = value.bstrVal ? value.bstrVal : L"";
            // A leading apostrophe keeps the rest as text, as typing it does.
            if (!text.empty() && text[0] == L'\'')
                return text.size() > 1 ? CellValue::ofText(text.substr(1)) : CellValue();
            if (text.empty()) return CellValue();
            // The apostrophe case has already returned, so '123 is the text 123, while a plain 123
            // becomes a number if looksLikeNumber accepts it.
            if (looksLikeNumber(text)) return CellValue::ofNumber(hostsys::crtAtof(text.c_str()));
            return CellValue::ofText(text);
        }
        default: return CellValue();
    }
}

}  // namespace hostoffice
