// LIST: the common listing of every entity (type, layer, space, handle, colour, linetype), then each host
// entity's own fields, printed through the host's command line. Lengths and coordinates to the drawing's
// LUPREC decimals, angles in degrees.
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbTexts.h"
#include "db/hostonly/AcDbHostHooks.h"
#include "db/internal/DbImpl.h"
#include "sys/Crt.h"

#include <cstdlib>
#include <string>

namespace {

class Listing {
public:
    explicit Listing(const AcDbEntity* ent) : m_ent(ent)
    {
        // An entity that is in no database yet returns null here, so the default of 4 decimals
        // stays in force. The value is read once, when the Listing is built at the start of each
        // listing.
        if (AcDbDatabase* db = ent->database()) m_decimals = db->luprec();
    }
    void line(const std::wstring& text) const { acdbHostHooks().print(text); }
    // The star in the format takes its precision from m_decimals: with 4 decimals, 2.5 comes out
    // as 2.5000.
    std::wstring number(double v) const { return hostsys::crtFormat(L"%.*f", m_decimals, v); }
    std::wstring angle(double radians) const { return number(radians * 180 / AcGe::kPi); }
    std::wstring point(const AcGePoint3d& p) const
    {
        return L"X=" + number(p.x) + L"  Y=" + number(p.y) + L"  Z=" + number(p.z);
    }
    void point(const wchar_t* label, const AcGePoint3d& p) const { line(std::wstring(label) + L", " + point(p)); }
    void value(const wchar_t* label, const std::wstring& v) const { line(std::wstring(label) + L" = " + v); }
    // The length of a curve and, closed, its area.
    void measures(const AcDbCurve* curve) const
    {
        // The distance at the end parameter is measured along the curve from its start, so it is
        // the whole length. If either call fails, the line is left out rather than printed as
        // zero.
        double end = 0, length = 0, area = 0;
        if (curve->getEndParam(end) == Acad::eOk && curve->getDistAtParam(end, length) == Acad::eOk)
            value(L"长度", number(length));
        if (curve->isClosed() && curve->getArea(area) == Acad::eOk) value(L"面积", number(area));
    }

private:
    const AcDbEntity* m_ent;
    int m_decimals = 4;
};

// Tells where the entity lives by looking at its owner. An owner that is no block table record, as
// for a vertex owned by its polyline, gives the "none" text.
std::wstring spaceOf(const AcDbEntity* ent)
{
    const auto* block = AcDbBlockTableRecord::cast(acdbObjectOf(ent->ownerId()));
    if (block == nullptr) return L"无";
    AcDbObjectAccess::ScopedRead read(block);
    const std::wstring name = block->name();
    // Model space is a layout block too, so its name has to be tested before isLayout(); the other
    // way round, it would be listed as paper space.
    if (acdbNamesEqual(name, ACDB_MODEL_SPACE)) return L"模型空间";
    if (block->isLayout()) return L"图纸空间";
    return L"块 \"" + name + L"\"";
}

// Index 256 means by layer and 0 by block; other values print as plain numbers, so 1 gives "1".
std::wstring colourOf(Adesk::UInt16 index)
{
    if (index == 256) return L"BYLAYER";
    if (index == 0) return L"BYBLOCK";
    return std::to_wstring(index);
}

// Takes over a malloc'd string: it is copied first and then freed, and null gives an empty string.
// Pass it results the caller must free, such as layer() or textString(), and not a pointer into an
// object, such as the hatch's patternName().
std::wstring owned(ACHAR* text)
{
    std::wstring s = text ? text : L"";
    std::free(text);
    return s;
}

// Turns a text style or block id into its name. An id that leads to no symbol table record gives
// an empty string, so the listing shows empty quotes instead of failing.
std::wstring recordName(AcDbObjectId id)
{
    const auto* rec = AcDbSymbolTableRecord::cast(acdbObjectOf(id));
    if (rec == nullptr) return L"";
    AcDbObjectAccess::ScopedRead read(rec);
    return rec->name();
}

void listHeavy(const AcDbHeavyPolylineBase* pl)
{
    const Listing l(pl);
    // The list of subentities may hold other kinds than vertices; those match neither cast and are
    // passed over.
    for (AcDbEntity* v : pl->subEntities()) {
        if (const auto* v2 = AcDb2dVertex::cast(v)) l.point(L"顶点", v2->position());
        if (const auto* v3 = AcDb3dPolylineVertex::cast(v)) l.point(L"顶点", v3->position());
    }
    l.value(L"闭合", pl->isClosed() ? L"是" : L"否");
    l.measures(pl);
}

}  // namespace

// Prints the lines shared by all entities. The overrides call their base class before printing
// their own fields, so these lines come first.
void AcDbEntity::subList() const
{
    assertReadEnabled();
    const Listing l(this);
    // A handle has 64 bits, so at most 16 hexadecimal digits and a terminator go into this buffer.
    ACHAR handle[32] = {};
    objectId().handle().getIntoAsciiBuffer(handle);
    const ACHAR* type = isA() ? isA()->dxfName() : nullptr;
    l.line(std::wstring(type ? type : L"") + L"    图层: \"" + owned(layer()) + L"\"");
    l.line(L"空间: " + spaceOf(this));
    l.value(L"句柄", handle);
    l.line(L"颜色: " + colourOf(colorIndex()) + L"    线型: \"" + owned(linetype()) + L"\"");
}

void AcDbLine::subList() const
{
    AcDbCurve::subList();
    const Listing l(this);
    l.point(L"起点", startPoint());
    l.point(L"端点", endPoint());
    // The length is taken in space but the angle in plan, with z dropped: from (0,0,0) to (3,4,12)
    // the length is 13 and the angle about 53.13 degrees.
    const AcGeVector3d d = endPoint() - startPoint();
    l.value(L"长度", l.number(d.length()));
    l.value(L"在 XY 平面中的角度", l.angle(AcGeVector2d(d.x, d.y).angle()));
}

// Circumference and area come straight from the radius: radius 3 gives about 18.8496 and 28.2743.
void AcDbCircle::subList() const
{
    AcDbCurve::subList();
    const Listing l(this);
    l.point(L"圆心", center());
    l.value(L"半径", l.number(radius()));
    l.value(L"周长", l.number(2 * AcGe::kPi * radius()));
    l.value(L"面积", l.number(AcGe::kPi * radius() * radius()));
}

void AcDbArc::subList() const
{
    AcDbCurve::subList();
    const Listing l(this);
    l.point(L"圆心", center());
    l.value(L"半径", l.number(radius()));
    l.value(L"起点角度", l.angle(startAngle()));
    l.value(L"端点角度", l.angle(endAngle()));
    l.value(L"长度", l.number(length()));
}

void AcDbEllipse::subList() const
{
    AcDbCurve::subList();
    const Listing l(this);
    l.point(L"中心", center());
    // The major axis vector runs from the centre to the curve, so it is doubled for the full axis.
    // A vector of length 5 with ratio 0.5 lists 10 and 5.
    l.value(L"长轴", l.number(majorAxis().length() * 2));
    l.value(L"短轴", l.number(majorAxis().length() * radiusRatio() * 2));
    l.value(L"起点角度", l.angle(startAngle()));
    l.value(L"端点角度", l.angle(endAngle()));
    l.measures(this);
}

void AcDbSpline::subList() const
{
    AcDbCurve::subList();
    const Listing l(this);
    l.value(L"阶数", std::to_wstring(degree()));
    l.value(L"控制点数", std::to_wstring(numControlPoints()));
    l.value(L"拟合点数", std::to_wstring(numFitPoints()));
    l.value(L"闭合", isClosed() ? L"是" : L"否");
    l.measures(this);
}

void AcDbPolyline::subList() const
{
    AcDbCurve::subList();
    const Listing l(this);
    l.value(L"标高", l.number(elevation()));
    for (unsigned int i = 0; i < numVerts(); ++i) {
        AcGePoint3d p;
        double bulge = 0;
        getPointAt(i, p);
        getBulgeAt(i, bulge);
        // The bulge is the tangent of a quarter of the arc's included angle, so 1 is a half
        // circle. Straight segments have bulge 0 and print the point alone.
        l.line(L"顶点, " + l.point(p) + (bulge != 0 ? L"  凸度 = " + l.number(bulge) : L""));
    }
    l.value(L"闭合", isClosed() ? L"是" : L"否");
    l.measures(this);
}

void AcDb2dPolyline::subList() const
{
    AcDbCurve::subList();
    listHeavy(this);
}

void AcDb3dPolyline::subList() const
{
    AcDbCurve::subList();
    listHeavy(this);
}

void AcDbPoint::subList() const
{
    AcDbEntity::subList();
    Listing(this).point(L"位置", position());
}

void AcDbText::subList() const
{
    AcDbEntity::subList();
    const Listing l(this);
    l.line(L"文字: \"" + owned(textString()) + L"\"");
    l.line(L"样式: \"" + recordName(textStyle()) + L"\"");
    l.point(L"起点", position());
    l.value(L"高度", l.number(height()));
    l.value(L"旋转角度", l.angle(rotation()));
}

void AcDbMText::subList() const
{
    AcDbEntity::subList();
    const Listing l(this);
    // These are the raw contents, so inline formatting codes appear in the listing as they are
    // stored.
    l.line(L"内容: \"" + owned(contents()) + L"\"");
    l.line(L"样式: \"" + recordName(textStyle()) + L"\"");
    l.point(L"位置", location());
    l.value(L"文字高度", l.number(textHeight()));
    l.value(L"宽度", l.number(width()));
    l.value(L"旋转角度", l.angle(rotation()));
}

void AcDbBlockReference::subList() const
{
    AcDbEntity::subList();
    const Listing l(this);
    // The name comes from the referenced block's record. Attributes are counted further down but
    // not listed one by one.
    l.line(L"块名: \"" + recordName(blockTableRecord()) + L"\"");
    l.point(L"插入点", position());
    const AcGeScale3d s = scaleFactors();
    l.line(L"X 比例 = " + l.number(s.sx) + L"  Y 比例 = " + l.number(s.sy) + L"  Z 比例 = " + l.number(s.sz));
    l.value(L"旋转角度", l.angle(rotation()));
    l.value(L"属性数", std::to_wstring(numAttributes()));
}

void AcDbHatch::subList() const
{
    AcDbEntity::subList();
    const Listing l(this);
    // patternName() points into the hatch itself, so it is copied here and must not go through
    // owned(), which would free it.
    l.line(L"图案: \"" + std::wstring(patternName()) + L"\"");
    if (!isSolidFill()) {
        l.value(L"比例", l.number(patternScale()));
        l.value(L"角度", l.angle(patternAngle()));
    }
    l.value(L"边界数", std::to_wstring(numLoops()));
    double area = 0;
    // A hatch without loops has no area to report: getArea() fails and the line is left out.
    if (getArea(area) == Acad::eOk) l.value(L"面积", l.number(area));
}
