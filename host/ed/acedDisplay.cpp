/*
 * Answers questions about the screen from two sources: static state held here (temporary vectors,
 * the UCS matrix, the colour settings) and a View rebuilt from system variables on each call.
 * Pixel conversions scale around the view's centre. Coordinate-system conversions turn each code
 * into a matrix to the world and combine the two, so acdbUcs2Wcs and acdbWcs2Ucs are thin calls of
 * acedTrans. A new UCS has to go through acedSetCurrentUCS, which keeps the matrix and its system
 * variables in step.
 */
#include "ed/acedDisplay.h"

#include <cmath>

#include "db/AcCmColor.h"
#include "ed/acedads.h"
#include "db/AcDbAds.h"
#include "db/AcDbEntity.h"
#include "db/AcDbOpen.h"
#include "ed/hostonly/HostScript.h"
#include "ed/internal/Input.h"
#include "ed/internal/SysVars.h"
#include "sys/Crt.h"

using hosted::SysVar;
using hosted::SysVars;

namespace {

std::vector<HostTempVector>& tempVectors()
{
    static std::vector<HostTempVector> v;
    return v;
}

AcGeMatrix3d& ucs()
{
    static AcGeMatrix3d m;  // UCS to world; the world system until a command sets another
    return m;
}

AcColorSettings& colors()
{
    static AcColorSettings c;
    return c;
}

// The view's centre and height are in drawing units, its size in pixels. pixel() is the drawing
// length one pixel covers: a height of 100 over 500 pixels gives 0.2.
struct View {
    double cx, cy, height, widthPx, heightPx;
    double pixel() const { return height / heightPx; }
};

View view()
{
    SysVars& v = SysVars::instance();
    SysVar* ctr = v.find(L"VIEWCTR");
    SysVar* screen = v.find(L"SCREENSIZE");
    View w{ctr->point[0], ctr->point[1], v.real(L"VIEWSIZE"), screen->point[0], screen->point[1]};
    // pixel() divides by this height, so a zero or negative screen height is raised to 1.
    if (w.heightPx <= 0) w.heightPx = 1;
    return w;
}

AcGePoint3d toPoint(const ads_point p) { return AcGePoint3d(p[X], p[Y], p[Z]); }

// The matrix from a coordinate-system code to the world.
bool toWorld(const resbuf* code, AcGeMatrix3d& m)
{
    if (!code) return false;
    if (code->restype == RTENAME) {
        m = AcGeMatrix3d();  // entities of a plan drawing lie in the world system
        return true;
    }
    // A result type other than short or long becomes -1, which no branch below accepts, so the
    // conversion is refused.
    int c = code->restype == RTSHORT ? code->resval.rint : code->restype == RTLONG ? code->resval.rlong : -1;
    if (c == 0) {
        m = AcGeMatrix3d();
        return true;
    }
    // Codes 1, 2 and 3 share the UCS matrix, so converting between them leaves coordinates as they
    // were, apart from rounding.
    if (c >= 1 && c <= 3) {
        m = ucs();
        return true;
    }
    return false;
}

}  // namespace

int acedGrDraw(const ads_point from, const ads_point to, int color, int hl)
{
    tempVectors().push_back({toPoint(from), toPoint(to), color, hl});
    return RTNORM;
}

int acedRedraw(const ads_name ent, int mode)
{
    // A null name or a pair of zeros stands for the whole screen; the mode is not looked at in
    // that case.
    if (!ent || (ent[0] == 0 && ent[1] == 0)) {
        tempVectors().clear();
        return RTNORM;
    }
    AcDbObjectId id;
    if (acdbGetObjectId(id, ent) != Acad::eOk) return RTERROR;
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return RTERROR;
    // Other modes change nothing, but still return RTERROR if the entity cannot be opened.
    if (mode == 3) e->highlight();
    if (mode == 4) e->unhighlight();
    e->close();
    return RTNORM;
}

void acedUpdateDisplay() {}

const std::vector<HostTempVector>& hostTemporaryVectors() { return tempVectors(); }

int acedGetWinNum(int ptx, int pty)
{
    View w = view();
    // The far edges are exclusive: in a view 800 pixels wide, 799 is inside and 800 is not.
    return ptx >= 0 && pty >= 0 && ptx < w.widthPx && pty < w.heightPx ? 1 : 0;
}

bool acedCoordFromWorldToPixel(int windnum, const AcGePoint3d& pnt, POINT& pixel)
{
    // Viewport 0 is accepted as another number for the one drawing view.
    if (windnum != 1 && windnum != 0) return false;
    View w = view();
    pixel.x = static_cast<LONG>(std::lround(w.widthPx / 2 + (pnt.x - w.cx) / w.pixel()));
    // Pixel rows run down while y runs up, hence the minus. With centre (0,0), 800 by 500 pixels
    // and 0.2 units per pixel, the point (10,10) lands on pixel (450,200).
    pixel.y = static_cast<LONG>(std::lround(w.heightPx / 2 - (pnt.y - w.cy) / w.pixel()));
    return true;
}

bool acedCoordFromPixelToWorld(int windnum, POINT pixel, AcGePoint3d& pnt)
{
    if (windnum != 1 && windnum != 0) return false;
    return acedCoordFromPixelToWorld(pixel, pnt);
}

bool acedCoordFromPixelToWorld(const POINT& pixel, AcGePoint3d& pnt)
{
    View w = view();
    // The inverse of the conversion above: pixel (450,200) in that view gives (10,10) again. A
    // pixel carries no depth, so z is 0.
    pnt = AcGePoint3d(w.cx + (pixel.x - w.widthPx / 2) * w.pixel(), w.cy - (pixel.y - w.heightPx / 2) * w.pixel(), 0);
    return true;
}

int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result)
{
    AcGeMatrix3d a, b;
    if (!pt || !result || !toWorld(from, a) || !toWorld(to, b)) return RTERROR;
    // Applied right to left: a brings the input to the world, then the inverse of b takes it into
    // the target system.
    AcGeMatrix3d m = b.inverse() * a;
    if (disp) {
        // A displacement is turned but not shifted. With the UCS origin at (5,0,0) and unturned
        // axes, the UCS point (1,0,0) becomes (6,0,0) in the world, while the displacement (1,0,0)
        // stays as it is. The input is copied before result is written, so both may be the same
        // array.
        AcGeVector3d v(pt[X], pt[Y], pt[Z]);
        v.transformBy(m);
        result[X] = v.x, result[Y] = v.y, result[Z] = v.z;
    } else {
        AcGePoint3d p = toPoint(pt);
        p.transformBy(m);
        result[X] = p.x, result[Y] = p.y, result[Z] = p.z;
    }
    return RTNORM;
}

Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& mat)
{
    mat = ucs();
    return Acad::eOk;
}

Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& mat)
{
    ucs() = mat;
    AcGePoint3d o = AcGePoint3d(0, 0, 0);
    o.transformBy(mat);
    AcGeVector3d x(1, 0, 0), y(0, 1, 0);
    x.transformBy(mat);
    y.transformBy(mat);
    // acedTrans reads the stored matrix, not these variables, so both have to be written together
    // or scripts and conversions would disagree.
    SysVars& v = SysVars::instance();
    v.setPoint(L"UCSORG", o.x, o.y, o.z);
    v.setPoint(L"UCSXDIR", x.x, x.y, x.z);
    v.setPoint(L"UCSYDIR", y.x, y.y, y.z);
    v.setInteger(L"WORLDUCS", mat.isEqualTo(AcGeMatrix3d()) ? 1 : 0);
    return Acad::eOk;
}

bool acdbUcs2Wcs(const ads_point p, ads_point q, bool vec)
{
    resbuf from{}, to{};
    from.restype = to.restype = RTSHORT;
    from.resval.rint = 1;
    to.resval.rint = 0;
    return acedTrans(p, &from, &to, vec ? 1 : 0, q) == RTNORM;
}

bool acdbWcs2Ucs(const ads_point p, ads_point q, bool vec)
{
    resbuf from{}, to{};
    from.restype = to.restype = RTSHORT;
    from.resval.rint = 0;
    to.resval.rint = 1;
    return acedTrans(p, &from, &to, vec ? 1 : 0, q) == RTNORM;
}

bool acedGetCurrentColors(AcColorSettings* pColorSettings)
{
    if (!pColorSettings) return false;
    *pColorSettings = colors();
    return true;
}

bool acedSetCurrentColors(AcColorSettings* pColorSettings)
{
    if (!pColorSettings) return false;
    colors() = *pColorSettings;
    return true;
}

DWORD acedGetRGB(int color)
{
    // Index 256 would wrap to 0 in the 8-bit cast below; the range check catches it first and
    // answers 0.
    if (color < 1 || color > 255) return 0;
    return AcCmColor::lookUpRGB(static_cast<Adesk::UInt8>(color));
}

bool acedSetColorDialog(int& nColor, bool bAllowMetaColor, int)
{
    std::wstring action;
    if (!hostscript::nextDialogAction(action)) return false;  // no answer: the user cancelled
    std::wstring a = hosted::upper(hosted::trim(action));
    if (a.rfind(L"COLOR", 0) != 0) return false;
    // The five letters of COLOR are cut off, so "color 3" leaves " 3" and gives index 3.
    int index = hostsys::crtAtoi(a.substr(5).c_str());
    // 0 and 256 are by-block and by-layer rather than real colours, so they need bAllowMetaColor.
    // nColor is written after this last check and keeps its value on each failure.
    if (index < 0 || index > 256 || ((index == 0 || index == 256) && !bAllowMetaColor)) return false;
    nColor = index;
    return true;
}
