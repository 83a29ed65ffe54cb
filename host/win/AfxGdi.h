/*
 * Wraps GDI handles in C++ objects so that pens, brushes, fonts, bitmaps and regions are deleted
 * when their wrapper goes, and gives device contexts a method interface. A Create call makes the
 * GDI object and passes its handle through Attach, which stores it in m_hObject; from then on the
 * wrapper owns it. CDC turns method calls into global GDI calls on m_hDC and unpacks wrapper
 * arguments into raw handles on the way. An object is created first, then selected into a device
 * context, and must be selected out again before its wrapper dies. The paint, client and window
 * variants tie a device context to a window for a scope.
 */
#pragma once
// The class library's GDI objects and device contexts over the recording GDI.
#include "win/AfxCore.h"

class CWnd;

// Owner of a single GDI handle. The destructor deletes whatever is still held, so a handle that
// must outlive the wrapper has to be taken out with Detach.
class CGdiObject : public CObject {
public:
    // Null means empty. That is the state Attach requires and the one Detach and DeleteObject
    // leave behind.
    HGDIOBJ m_hObject = nullptr;
    ~CGdiObject() override { DeleteObject(); }
    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // Takes ownership of h. A null handle is refused, which is how a failed creation call turns
    // into FALSE in the Create methods. A full wrapper is refused too and keeps its first object,
    // so call DeleteObject before creating again in the same wrapper.
    BOOL Attach(HGDIOBJ h)
    {
        if (m_hObject || !h) return FALSE;
        m_hObject = h;
        return TRUE;
    }
    // Hands ownership to the caller, who must now delete the handle. The wrapper is empty again
    // and can be reused.
    HGDIOBJ Detach()
    {
        HGDIOBJ h = m_hObject;
        m_hObject = nullptr;
        return h;
    }
    // Detaches before deleting, so m_hObject is already null whatever the GDI call returns. A
    // second call, or the destructor after an explicit delete, finds nothing and returns FALSE.
    BOOL DeleteObject()
    {
        if (!m_hObject) return FALSE;
        BOOL ok = ::DeleteObject(Detach());
        return ok;
    }
    // size is the byte count of the buffer at out, and its structure has to match the kind of
    // object held.
    int GetObject(int size, LPVOID out) const { return ::GetObjectW(m_hObject, size, out); }
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    // A constructor cannot return FALSE, so a failed creation shows up only as a null handle
    // afterwards.
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    // Goes through ExtCreatePen, so style may combine type, end cap and join bits. count and
    // styles describe a custom dash pattern and stay 0 and null for the other pen styles.
    BOOL CreatePen(int style, int width, const LOGBRUSH* lb, int count = 0, const DWORD* styles = nullptr)
    {
        return Attach(::ExtCreatePen((DWORD)style, (DWORD)width, lb, (DWORD)count, styles));
    }
    operator HPEN() const { return (HPEN)m_hObject; }
    static CPen* FromHandle(HPEN h);
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    // Explicit because COLORREF is a plain integer type: without it a number could turn into a
    // temporary brush unnoticed.
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    BOOL CreateHatchBrush(int index, COLORREF color) { return Attach(::CreateHatchBrush(index, color)); }
    BOOL CreatePatternBrush(class CBitmap* bitmap);
    // Creates a new solid brush from the system colour's present value instead of borrowing the
    // shared system brush. The wrapper may therefore delete it, but the brush does not follow
    // later colour changes.
    BOOL CreateSysColorBrush(int index) { return Attach(::CreateSolidBrush(::GetSysColor(index))); }
    operator HBRUSH() const { return (HBRUSH)m_hObject; }
    static CBrush* FromHandle(HBRUSH h);
};

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONT* lf) { return Attach(::CreateFontIndirectW(lf)); }
    // Sizes are in logical units. By the GDI convention a negative height asks for a character
    // height and a positive one for a cell height.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCTSTR face)
    {
        return Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                    charSet, outPrecision, clipPrecision, quality, pitchAndFamily, face));
    }
    // Size in tenths of a point at the screen's 96 pixels per inch.
    BOOL CreatePointFont(int pointSize, LPCTSTR face, class CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* lf, class CDC* dc = nullptr);
    // Returns the number of bytes written, 0 on failure. The LOGFONT is a copy, so changing it has
    // no effect on this font.
    int GetLogFont(LOGFONT* lf) const { return ::GetObjectW(m_hObject, sizeof(LOGFONT), lf); }
    operator HFONT() const { return (HFONT)m_hObject; }
    static CFont* FromHandle(HFONT h);
};

class CBitmap : public CGdiObject {
public:
    BOOL LoadBitmap(UINT id);
    BOOL LoadBitmap(LPCTSTR name);
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
    {
        return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    // Fills in the dimensions and format of the bitmap and returns the bytes written, 0 on
    // failure.
    int GetBitmap(BITMAP* bm) const { return ::GetObjectW(m_hObject, sizeof(BITMAP), bm); }
    CSize GetBitmapDimension() const;
    operator HBITMAP() const { return (HBITMAP)m_hObject; }
    static CBitmap* FromHandle(HBITMAP h);
};

class CRgn : public CGdiObject {
public:
    // GDI leaves the right and bottom edges out: (0, 0, 10, 10) covers pixels 0 to 9 both ways.
    BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
    BOOL CreateRectRgnIndirect(LPCRECT r) { return Attach(::CreateRectRgnIndirect(r)); }
    BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h)
    {
        return Attach(::CreateRoundRectRgn(l, t, r, b, w, h));
    }
    BOOL CreateEllipticRgn(int l, int t, int r, int b) { return Attach(::CreateEllipticRgn(l, t, r, b)); }
    // Writes the result into the region this object already holds, so create one first, even an
    // empty one. a must not be null; b may be null, which suits RGN_COPY. The return value is the
    // kind of region produced, with ERROR for failure, and not a BOOL.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode)
    {
        return ::CombineRgn((HRGN)m_hObject, (HRGN)a->m_hObject, b ? (HRGN)b->m_hObject : nullptr, mode);
    }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
    BOOL PtInRegion(POINT p) const { return ::PtInRegion((HRGN)m_hObject, p.x, p.y); }
    // Stores the bounding rectangle in r and returns the kind of region, so an empty region can be
    // told from a simple or complex one.
    int GetRgnBox(LPRECT r) const { return ::GetRgnBox((HRGN)m_hObject, r); }
    operator HRGN() const { return (HRGN)m_hObject; }
};

// Has no Create method of its own: a palette handle comes in through the inherited Attach and is
// then owned like the others.
class CPalette : public CGdiObject {
public:
    operator HPALETTE() const { return (HPALETTE)m_hObject; }
};

// The inline methods below draw and query through m_hDC and return what GDI returns. Setters
// usually give back the previous value, which callers keep in order to restore it.
class CDC : public CObject {
public:
    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    CDC() = default;
    ~CDC() override;
    // Not copyable: two objects would otherwise hold the same device context handle.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC dc);
    BOOL Attach(HDC dc);
    HDC Detach();
    // A null dc asks for a memory context compatible with the screen. A new memory context starts
    // with a one by one monochrome bitmap, so select a real bitmap before drawing into it.
    BOOL CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }
    BOOL DeleteDC();
    CWnd* GetWindow() const;

    // Returns the saved level to pass to RestoreDC, or 0 on failure.
    int SaveDC() { return ::SaveDC(m_hDC); }
    // Accepts a level from SaveDC or a negative number relative to the present state: -1 goes back
    // to the latest save. Levels saved after the restored one are dropped.
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

    CGdiObject* SelectStockObject(int index);
    // The typed overloads let callers work with wrappers instead of handles. Put the previous
    // object back before deleting the one passed in, because GDI objects must not be deleted while
    // selected.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    // Regions differ from the other overloads: the result is the kind of clip region and not the
    // previous object. GDI copies the region, so rgn may be deleted afterwards. Null removes the
    // clip region.
    int SelectObject(CRgn* rgn) { return ::SelectClipRgn(m_hDC, rgn ? (HRGN)rgn->m_hObject : nullptr); }
    HGDIOBJ SelectObject(HGDIOBJ obj) { return ::SelectObject(m_hDC, obj); }
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // Returns the previous colour, or CLR_INVALID on failure.
    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    // Returns the origin that was in force before the call, so passing the result back in undoes
    // the move.
    CPoint SetViewportOrg(int x, int y)
    {
        POINT p;
        ::SetViewportOrgEx(m_hDC, x, y, &p);
        return p;
    }
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const
    {
        POINT p;
        ::GetViewportOrgEx(m_hDC, &p);
        return p;
    }
    // Moves relative to the present origin. With the origin at (10, 20), an offset of (5, -5)
    // gives (15, 15) and returns (10, 20).
    CPoint OffsetViewportOrg(int dx, int dy)
    {
        POINT p;
        ::OffsetViewportOrgEx(m_hDC, dx, dy, &p);
        return p;
    }
    // Sets where pattern and hatch brushes start tiling, and returns the previous origin. Adjacent
    // areas need a common origin for their patterns to line up.
    CPoint SetBrushOrg(int x, int y)
    {
        POINT p;
        ::SetBrushOrgEx(m_hDC, x, y, &p);
        return p;
    }

    BOOL GetTextMetrics(TEXTMETRIC* tm) const { return ::GetTextMetricsW(m_hDC, tm); }
    // Measures with the font selected at the time of the call, so select the drawing font first.
    // count is in characters, not bytes.
    CSize GetTextExtent(LPCTSTR text, int count) const
    {
        SIZE s;
        ::GetTextExtentPoint32W(m_hDC, text, count, &s);
        return s;
    }
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    // Gives the same result as GetTextExtent, since both measure on m_hDC.
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    BOOL TextOut(int x, int y, LPCTSTR text, int count) { return ::TextOutW(m_hDC, x, y, text, count); }
    // DST_TEXT is added to flags, so callers pass just the state bits. prefix has no effect here.
    // A length of 0 tells DrawState to count a null-terminated string itself.
    BOOL DrawState(CPoint p, CSize size, LPCTSTR text, UINT flags, BOOL prefix = TRUE, int length = 0,
                   CBrush* brush = nullptr)
    {
        (void)prefix;
        return ::DrawStateW(m_hDC, brush ? (HBRUSH)brush->m_hObject : nullptr, nullptr, (LPARAM)text, (WPARAM)length,
                            p.x, p.y, size.cx, size.cy, flags | DST_TEXT);
    }
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    // dx, when given, holds the distance from one character cell to the next and needs count
    // entries; null keeps the font's own spacing.
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT r, LPCTSTR text, UINT count, LPINT dx = nullptr)
    {
        return ::ExtTextOutW(m_hDC, x, y, options, r, text, count, dx);
    }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT r, const CString& text, LPINT dx = nullptr)
    {
        return ExtTextOut(x, y, options, r, text, (UINT)text.GetLength(), dx);
    }
    // A count of -1 means null-terminated text. r is writable because DT_CALCRECT makes the call
    // store the needed rectangle there instead of drawing.
    int DrawText(LPCTSTR text, int count, LPRECT r, UINT format) { return ::DrawTextW(m_hDC, text, count, r, format); }
    int DrawText(const CString& text, LPRECT r, UINT format) { return DrawText(text, text.GetLength(), r, format); }

    // The right column and bottom row are left out, so rectangles sharing an edge do not overlap.
    void FillRect(LPCRECT r, CBrush* brush) { ::FillRect(m_hDC, r, brush ? (HBRUSH)brush->m_hObject : nullptr); }
    void FillSolidRect(LPCRECT r, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(LPCRECT r, CBrush* brush) { ::FrameRect(m_hDC, r, brush ? (HBRUSH)brush->m_hObject : nullptr); }
    // Inverting the same rectangle a second time restores the original pixels.
    void InvertRect(LPCRECT r) { ::InvertRect(m_hDC, r); }
    void Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    // Drawn by XOR: a second call with the same rectangle erases it, so draws and erases have to
    // be paired.
    void DrawFocusRect(LPCRECT r) { ::DrawFocusRect(m_hDC, r); }
    BOOL DrawEdge(LPRECT r, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, r, edge, flags); }
    BOOL DrawFrameControl(LPRECT r, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, r, type, state); }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    BOOL DrawIcon(POINT p, HICON icon) { return ::DrawIcon(m_hDC, p.x, p.y, icon); }
    // Outlines with the selected pen and fills with the selected brush. Select NULL_BRUSH to get
    // an outline alone.
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
    // p is used as a size: the width and height of the ellipse that rounds the corners.
    BOOL RoundRect(LPCRECT r, POINT p) { return ::RoundRect(m_hDC, r->left, r->top, r->right, r->bottom, p.x, p.y); }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
    CPoint MoveTo(int x, int y)
    {
        POINT p;
        ::MoveToEx(m_hDC, x, y, &p);
        return p;
    }
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    // Draws from the current position up to but not including (x, y), then makes (x, y) the
    // current position, so successive calls join up.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT p) { return ::LineTo(m_hDC, p.x, p.y); }
    CPoint GetCurrentPosition() const
    {
        POINT p;
        ::GetCurrentPositionEx(m_hDC, &p);
        return p;
    }
    // Neither uses nor moves the current position, unlike LineTo.
    BOOL Polyline(const POINT* pts, int count) { return ::Polyline(m_hDC, pts, count); }
    // Closes the figure from the last point back to the first and fills it with the selected
    // brush.
    BOOL Polygon(const POINT* pts, int count) { return ::Polygon(m_hDC, pts, count); }
    COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    // src may be null for raster operations that read no source, such as BLACKNESS or PATCOPY.
    BOOL BitBlt(int x, int y, int cx, int cy, CDC* src, int sx, int sy, DWORD rop)
    {
        return ::BitBlt(m_hDC, x, y, cx, cy, src ? src->m_hDC : nullptr, sx, sy, rop);
    }
    // Source and destination sizes may differ. Extents of opposite sign mirror the image on that
    // axis.
    BOOL StretchBlt(int x, int y, int cx, int cy, CDC* src, int sx, int sy, int scx, int scy, DWORD rop)
    {
        return ::StretchBlt(m_hDC, x, y, cx, cy, src ? src->m_hDC : nullptr, sx, sy, scx, scy, rop);
    }
    BOOL PatBlt(int x, int y, int cx, int cy, DWORD rop) { return ::PatBlt(m_hDC, x, y, cx, cy, rop); }
    int SelectClipRgn(CRgn* rgn) { return ::SelectClipRgn(m_hDC, rgn ? (HRGN)rgn->m_hObject : nullptr); }
    // Excluding and intersecting can only shrink the clip region. To widen it again, select a new
    // region or go back with RestoreDC.
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int ExcludeClipRect(LPCRECT r) { return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    int IntersectClipRect(LPCRECT r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
    int GetClipBox(LPRECT r) const { return ::GetClipBox(m_hDC, r); }
    // Both arguments are dereferenced, so neither may be null here, unlike the brush of FillRect.
    BOOL FillRgn(CRgn* rgn, CBrush* brush) { return ::FillRgn(m_hDC, (HRGN)rgn->m_hObject, (HBRUSH)brush->m_hObject); }
};

// BeginPaint/EndPaint for the lifetime of the object.
class CPaintDC : public CDC {
public:
    // Filled in by BeginPaint; rcPaint tells a handler which part needs redrawing.
    PAINTSTRUCT m_ps;
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

private:
    HWND m_hWnd;
};

// GetDC/ReleaseDC for the lifetime of the object.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    // ReleaseDC takes the window as well as the context, so the handle is kept for the object's
    // lifetime.
    HWND m_hWnd;
};

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

private:
    HWND m_hWnd;
};
