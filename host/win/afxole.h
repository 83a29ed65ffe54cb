#pragma once
// OLE drag and drop of the class library. A drag (COleDataSource::DoDragDrop) is answered from the script:
// "drop <x>,<y>" drops at that screen point, "drop cancel" cancels; with no answer waiting it is cancelled
// with a message. The drop reaches the host's override target (acedStartOverrideDropTarget) with the
// screen point, else the target registered for the window under the point with client coordinates.
#include <map>

#include "win/WinBase.h"
#include "win/afxwin.h"

typedef DWORD DROPEFFECT;
typedef WORD CLIPFORMAT;
#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000
#define CF_TEXT 1
#define CF_UNICODETEXT 13

UINT RegisterClipboardFormatW(LPCWSTR name);
#define RegisterClipboardFormat RegisterClipboardFormatW

class COleDataObject {
public:
    BOOL IsDataAvailable(CLIPFORMAT format) const { return m_data && m_data->count(format) != 0; }
    HGLOBAL GetGlobalData(CLIPFORMAT format) const;
    void Attach(const std::map<CLIPFORMAT, HGLOBAL>* data) { m_data = data; }

private:
    const std::map<CLIPFORMAT, HGLOBAL>* m_data = nullptr;
};

class COleDropSource : public CCmdTarget {};

class COleDropTarget : public CCmdTarget {
public:
    ~COleDropTarget() override { Revoke(); }
    BOOL Register(CWnd* wnd);
    void Revoke();
    virtual DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point);
    virtual DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, DROPEFFECT list, CPoint point);
    virtual void OnDragLeave(CWnd* wnd);
    HWND RegisteredWindow() const { return m_hWnd; }

private:
    HWND m_hWnd = nullptr;
};

class COleDataSource : public CCmdTarget {
public:
    ~COleDataSource() override { Empty(); }
    // The data source owns the memory from now on and frees it when emptied.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL memory);
    void Empty();
    DROPEFFECT DoDragDrop(DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT startRect = nullptr, COleDropSource* source = nullptr);

private:
    std::map<CLIPFORMAT, HGLOBAL> m_data;
};

// The host's override of the drawing views' drop target while a drag runs.
bool acedStartOverrideDropTarget(COleDropTarget* target);
bool acedEndOverrideDropTarget(COleDropTarget* target);
