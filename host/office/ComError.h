#pragma once
// The error that automation calls raise where the platform raises its COM or dispatch error: a failed
// XML save, a workbook that cannot be opened, a call through an empty wrapper. It carries the HRESULT and
// a description naming the file and what was wrong.
#include <exception>
#include <string>

#include "sys/CString.h"
#include "sys/WinTypes.h"

typedef short VARIANT_BOOL;
#define VARIANT_TRUE (static_cast<VARIANT_BOOL>(-1))
#define VARIANT_FALSE (static_cast<VARIANT_BOOL>(0))
#define E_POINTER static_cast<HRESULT>(0x80004003L)
#define DISP_E_EXCEPTION static_cast<HRESULT>(0x80020009L)
#define DISP_E_BADINDEX static_cast<HRESULT>(0x8002000BL)

class _com_error : public std::exception {
public:
    explicit _com_error(HRESULT hr, const CString& description = CString());
    HRESULT Error() const { return hr_; }
    CString Description() const { return description_; }
    CString ErrorMessage() const { return description_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    HRESULT hr_;
    CString description_;
    std::string utf8_;
};
