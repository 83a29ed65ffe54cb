#pragma once
// The error record of a terrain build: thrown by value, caught by reference, reported once.
#include "sys/CString.h"
#include "base/terrain/DtmExport.h"

class DTM_EXPORT ESMessage {
public:
    ESMessage(int code, const CString& text, int mode);

    // Shows the text (mode positive: message box; negative: command line) and appends it to
    // "FastError.txt" in the current directory. The code is neither shown nor logged.
    void report() const;

    int m_nCode;
    CString m_strMessage;
    int m_nMode;
};
