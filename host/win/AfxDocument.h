#pragma once
// The class library's document as the host hands it out for an open drawing (AcApDocument::cDoc): plug-ins
// read and clear its modified flag.
#include "win/afxwin.h"

class CDocument : public CCmdTarget {
public:
    virtual BOOL IsModified() { return m_modified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified; }

private:
    BOOL m_modified = FALSE;
};
