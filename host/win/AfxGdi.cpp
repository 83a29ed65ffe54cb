// The class library's GDI wrappers: temporary objects for handles, selections and the paint DCs.
#include "win/AfxGdi.h"

#include <cstdlib>
#include <cwchar>
#include <map>
#include <memory>

#include "win/AfxWnd.h"

namespace {

// Temporary wrapper objects for handles the caller did not make (MFC's FromHandle): one per handle, kept for
// the session, never deleting the handle they wrap.
template <class T, class H>
T* temporary(H handle)
{
    if (!handle) return nullptr;
    struct Release {
        void operator()(T* t) const
        {
            // Detached first, so that the wrapper's destructor finds no handle to delete.
            t->Detach();
            delete t;
        }
    };
    // Each pair of wrapper and handle type has a map of its own. Entries are not removed, so a
    // returned pointer stays valid for the session.
    static std::map<H, std::unique_ptr<T, Release>> map;
    auto& slot = map[handle];
    if (!slot) {
        slot.reset(new T);
        slot->Attach(handle);
    }
    return slot.get();
}

}  // namespace

CPen* CPen::FromHandle(HPEN h) { return temporary<CPen>(h); }
CBrush* CBrush::FromHandle(HBRUSH h) { return temporary<CBrush>(h); }
CFont* CFont::FromHandle(HFONT h) { return temporary<CFont>(h); }
CBitmap* CBitmap::FromHandle(HBITMAP h) { return temporary<CBitmap>(h); }

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    // A null bitmap gives FALSE before its handle is read.
    return bitmap && Attach(::CreatePatternBrush((HBITMAP)bitmap->m_hObject));
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR face, CDC*)
{
    LOGFONT lf;
    lf.lfHeight = pointSize;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (face) wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lf, CDC*)
{
    // Works on a copy, as the caller's LOGFONT is const. A height of 120, twelve points, becomes
    // 120 * 96 / 720 = 16 and is stored as -16; negative tells GDI to match the character height
    // and not the cell height.
    LOGFONT f = *lf;
    // Tenths of a point at 96 pixels per inch, as a character height.
    f.lfHeight = -std::abs(MulDiv(lf->lfHeight, 96, 720));
    return CreateFontIndirect(&f);
}

BOOL CBitmap::LoadBitmap(UINT id) { return Attach(::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id))); }
BOOL CBitmap::LoadBitmap(LPCTSTR name) { return Attach(::LoadBitmapW(AfxGetResourceHandle(), name)); }
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}
CSize CBitmap::GetBitmapDimension() const
{
    BITMAP bm;
    GetBitmap(&bm);
    return CSize(bm.bmWidth, bm.bmHeight);
}

CDC::~CDC()
{
    // The paint, client and window DCs detach in their own destructors, which run before this one,
    // so their handles are not deleted here a second time.
    if (m_hDC) ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC dc)
{
    if (!dc) return nullptr;
    struct Release {
        void operator()(CDC* c) const
        {
            c->Detach();
            delete c;
        }
    };
    static std::map<HDC, std::unique_ptr<CDC, Release>> map;
    auto& slot = map[dc];
    if (!slot) slot.reset(new CDC);
    // Set on every call, so the wrapper is right again even if it was detached through an earlier
    // pointer.
    slot->m_hDC = slot->m_hAttribDC = dc;
    return slot.get();
}

BOOL CDC::Attach(HDC dc)
{
    // A DC already held is not replaced, which would lose its handle; the caller must detach it
    // first.
    if (m_hDC || !dc) return FALSE;
    m_hDC = m_hAttribDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

// Detaching before the delete leaves the object empty, so its destructor does not delete the DC
// again.
BOOL CDC::DeleteDC() { return m_hDC ? ::DeleteDC(Detach()) : FALSE; }

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

CGdiObject* CDC::SelectStockObject(int index)
{
    HGDIOBJ old = ::SelectObject(m_hDC, ::GetStockObject(index));
    // The type of the object that was selected picks the wrapper. Other types, or a failed
    // selection, give null.
    switch (GetObjectType(old)) {
        case OBJ_PEN: return CPen::FromHandle((HPEN)old);
        case OBJ_BRUSH: return CBrush::FromHandle((HBRUSH)old);
        case OBJ_FONT: return CFont::FromHandle((HFONT)old);
        default: return nullptr;
    }
}

// Returns the pen selected before, as a temporary wrapper the caller can select back and must not
// delete.
CPen* CDC::SelectObject(CPen* pen)
{
    return CPen::FromHandle((HPEN)::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr));
}
CBrush* CDC::SelectObject(CBrush* b)
{
    return CBrush::FromHandle((HBRUSH)::SelectObject(m_hDC, b ? b->m_hObject : nullptr));
}
CFont* CDC::SelectObject(CFont* f)
{
    return CFont::FromHandle((HFONT)::SelectObject(m_hDC, f ? f->m_hObject : nullptr));
}
CBitmap* CDC::SelectObject(CBitmap* b)
{
    return CBitmap::FromHandle((HBITMAP)::SelectObject(m_hDC, b ? b->m_hObject : nullptr));
}
CPalette* CDC::SelectPalette(CPalette* palette, BOOL) { return palette; }
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT)); }
CBitmap* CDC::GetCurrentBitmap() const { return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP)); }

void CDC::FillSolidRect(LPCRECT r, COLORREF color)
{
    // As the class library does it: an opaque ExtTextOut without text, in the colour as background.
    COLORREF old = ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, r, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // Right and bottom are exclusive, so a width of 1 at x 5 gives 5 to 6 and fills one column.
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // The top and left lines stop one pixel short. In a 10 by 10 rectangle at the origin they
    // cover 0 to 8, which leaves the corners (9, 0) and (0, 9) to the bottomRight colour.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

// BeginPaint also validates the update region, so a CPaintDC belongs in a WM_PAINT handler, and
// the EndPaint in its destructor must match it.
CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }
CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    // EndPaint has already given the DC back, so the handle is dropped before the base destructor
    // can delete it.
    Detach();
}

// A null window gives the DC of the whole screen. The window handle is kept because ReleaseDC
// needs the one the DC was taken for.
CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }
// A DC from GetWindowDC is released and not deleted; Detach hands over the handle and leaves the
// base destructor nothing to do.
CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
