/*
 * Adds constructors, arithmetic and comparisons to the plain Win32 SIZE, POINT and RECT
 * structures. The classes derive from those structures and add no fields, so they can be handed to
 * functions that expect the originals, and results convert back implicitly. Rectangles follow the
 * Win32 convention that the right and bottom edges lie outside, which makes width simply right
 * minus left.
 */
#pragma once
// The class library's value types: CPoint, CSize and CRect over POINT, SIZE and RECT.
#include <utility>

#include "win/WinUser.h"

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(int x, int y)
    {
        cx = x;
        cy = y;
    }
    // Implicit on purpose: methods can fill a plain SIZE and return it as a CSize.
    CSize(SIZE s) : SIZE(s) {}
    bool operator==(const SIZE& s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(const SIZE& s) const { return !(*this == s); }
    CSize operator+(const SIZE& s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(const SIZE& s) const { return CSize(cx - s.cx, cy - s.cy); }
};

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(int px, int py)
    {
        x = px;
        y = py;
    }
    CPoint(POINT p) : POINT(p) {}
    // Unpacks a mouse message parameter: x from the low word, y from the high word, both signed. A
    // low word of 0xFFF6 gives x = -10, as happens left of the origin. Explicit, so an integer
    // does not become a point by accident.
    explicit CPoint(LPARAM lp)
    {
        x = GET_X_LPARAM(lp);
        y = GET_Y_LPARAM(lp);
    }
    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    void SetPoint(int px, int py)
    {
        x = px;
        y = py;
    }
    bool operator==(const POINT& p) const { return x == p.x && y == p.y; }
    bool operator!=(const POINT& p) const { return !(*this == p); }
    CPoint operator+(const POINT& p) const { return CPoint(x + p.x, y + p.y); }
    CPoint operator-(const POINT& p) const { return CPoint(x - p.x, y - p.y); }
    // Moves the point by a size. The overloads for POINT and SIZE both return a new point and
    // leave this one alone.
    CPoint operator+(const SIZE& s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(const SIZE& s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint& operator+=(const POINT& p)
    {
        x += p.x;
        y += p.y;
        return *this;
    }
    CPoint& operator-=(const POINT& p)
    {
        x -= p.x;
        y -= p.y;
        return *this;
    }
};

class CRect : public RECT {
public:
    CRect() = default;
    // Stores the edges as given. Swapped edges stay swapped until NormalizeRect is called.
    CRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& r) : RECT(r) {}
    // A null pointer gives a rectangle of zeros.
    CRect(const RECT* r) : RECT(r ? *r : RECT{}) {}
    // Point (10, 20) and size (30, 40) give the edges 10, 20, 40, 60.
    CRect(POINT p, SIZE s)
    {
        left = p.x;
        top = p.y;
        right = p.x + s.cx;
        bottom = p.y + s.cy;
    }
    CRect(POINT a, POINT b)
    {
        left = a.x;
        top = a.y;
        right = b.x;
        bottom = b.y;
    }
    // Negative while left is greater than right; call NormalizeRect first if the edges may be
    // swapped.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the fraction: edges 0 and 5 give 2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Empty means no area, while null means four zero edges. The rectangle (5, 5, 5, 9) is empty
    // but not null.
    bool IsRectEmpty() const { return ::IsRectEmpty(this) != FALSE; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Points on the left and top edges count as inside, those on the right and bottom edges as
    // outside.
    bool PtInRect(POINT p) const { return ::PtInRect(this, p) != FALSE; }
    void SetRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    // A null source leaves the rectangle unchanged.
    void CopyRect(const RECT* r)
    {
        if (r) *static_cast<RECT*>(this) = *r;
    }
    bool EqualRect(const RECT* r) const { return ::EqualRect(this, r) != FALSE; }
    // Moves both sides outward, so the width grows by twice dx. Negative values shrink it.
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    void DeflateRect(int l, int t, int r, int b)
    {
        left += l;
        top += t;
        right -= r;
        bottom -= b;
    }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT p) { ::OffsetRect(this, p.x, p.y); }
    // Shifts by the distance from the present corner, so width and height are kept.
    void MoveToXY(int x, int y) { ::OffsetRect(this, x - left, y - top); }
    void MoveToX(int x) { ::OffsetRect(this, x - left, 0); }
    void MoveToY(int y) { ::OffsetRect(this, 0, y - top); }
    void NormalizeRect()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    // Returns FALSE and leaves this rectangle empty when a and b do not overlap.
    BOOL IntersectRect(const RECT* a, const RECT* b) { return ::IntersectRect(this, a, b); }
    // Takes the smallest rectangle around both; an empty one is ignored.
    BOOL UnionRect(const RECT* a, const RECT* b) { return ::UnionRect(this, a, b); }
    // Cuts b away only where b spans a completely in one direction, since the result has to remain
    // a rectangle. Otherwise the result is a.
    BOOL SubtractRect(const RECT* a, const RECT* b) { return ::SubtractRect(this, a, b); }
    // With these conversions a CRect can be passed directly where a function wants a RECT pointer.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    bool operator==(const RECT& r) const { return ::EqualRect(this, &r) != FALSE; }
    bool operator!=(const RECT& r) const { return !(*this == r); }
    CRect& operator=(const RECT& r)
    {
        *static_cast<RECT*>(this) = r;
        return *this;
    }
};
