// K37_DXPM: the natural ground along a drawn section line as a framed diagram with elevation and
// distance scales, a title and the two exaggeration notes; the diagram and the line are one group.
#include "base/commands/DrawD.h"
#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/acedads.h"
#include "landform/module/LandformModule.h"
#include "landform/commands/Commands.h"
#include "landform/spots/LabelTexts.h"
#include "landform/spots/SpotSelection.h"
#include "landform/core/ProfileLayout.h"
#include "landform/core/SpotIndex.h"
#include "landform/core/StepCount.h"
#include "base/terrain/CMyTin.h"

namespace {

// Everything the diagram adds, for the one group at the end.
class Diagram {
public:
    // Takes over the entity: it either enters the database and is noted for the group, or is
    // deleted here. Callers must not touch the pointer afterwards.
    void Add(AcDbEntity* pEnt, int colour)
    {
        pEnt->setDatabaseDefaults();
        pEnt->setColorIndex(static_cast<Adesk::UInt16>(colour));
        AcDbObjectId id;
        if (AddEntToDb(pEnt, id))
            m_ids.append(id);
        else
            delete pEnt;
    }
    void Line(double x0, double y0, double x1, double y1, int colour)
    {
        Add(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)), colour);
    }
    void Text(const AlignedText& text)
    {
        const AcDbObjectId id = AddAlignedText(text);
        if (!id.isNull()) m_ids.append(id);
    }
    // Takes in an entity that is already in the database, such as the drawn section line.
    void Join(AcDbObjectId id) { m_ids.append(id); }
    void Group() const { makegroup(m_ids); }

private:
    AcDbObjectIdArray m_ids;
};

// A positive real with its default, asked again when not above 0 or asking for more steps than the bound
// over the span (the field names it); false on cancel.
bool AskPositive(const ACHAR* prompt, const ACHAR* field, double& value, double span = 0)
{
    for (;;) {
        // The flags make the prompt itself refuse a typed zero or negative number, and they hold
        // for one call only.
        acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
        double answer = value;
        const int rc = acedGetReal(prompt, &answer);
        if (rc != RTNORM && rc != RTNONE) return false;
        CString refusal;
        // A default accepted with Enter passes the same check, so even that can be refused on a
        // very long line. The value changes only on acceptance, and a refused answer is therefore
        // never offered as the default.
        if (WithinStepBound(StepsBetween(0, span, answer), field, answer, refusal)) {
            value = answer;
            return true;
        }
        acutPrintf(_T("\n%s"), refusal.GetString());
    }
}

AlignedText Label(double x, double y, const CString& text, double height, AcDbTextHorzMode h, AcDbTextVertMode v,
                  int colour, AcDbObjectId style = AcDbObjectId::kNull)
{
    AlignedText t;
    t.at = AcGePoint3d(x, y, 0);
    t.text = text;
    t.height = height;
    t.horizontal = h;
    t.vertical = v;
    t.colorIndex = colour;
    t.style = style;
    return t;
}

CString Number(const ACHAR* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

}  // namespace

// The line is drawn and the questions asked first, then heights are sampled along the line, and
// only after the corner is picked is the diagram drawn. Up to that point a cancel leaves nothing
// but the section line in the drawing.
void DrawTerrainProfile()
{
    const double size = UpdateLabelSize();
    AcDbObjectId style;
    // Without the text style the title and notes get a null style id, and the command goes on.
    if (!GetTextStyleId(_T("宋体"), style)) style = AcDbObjectId::kNull;
    const LandformLayers& layers = LayersOf(1);
    AcGePoint3dArray spots;
    double minimum = 0, maximum = 0;
    if (!CollectSpotHeights(LayerNameOf(layers.group, layers.spot), spots, minimum, maximum)) {
        acutPrintf(_T("\n离散点数不能小于3"));
        return;
    }
    acutPrintf(_T("\n绘制剖面线"));
    AcDbObjectId section;
    DrawD(section, 0);
    if (section.isNull()) return;
    CMyTin tin(spots);
    tin.Create();
    const SpotIndex index(spots);
    double length = 0;
    GetCurveLength(section, length);
    double step = 10.0, horizontal = 1.0, vertical = 10.0;
    // Only the step is given the line's length, because it alone sets how many samples are taken.
    // The first cancelled question skips the rest.
    if (!AskPositive(_T("\n输入截取步长(10):"), _T("截取步长"), step, length) ||
        !AskPositive(_T("\n输入横向放大比例(1):"), _T("横向放大比例"), horizontal) ||
        !AskPositive(_T("\n输入竖向放大比例(10):"), _T("竖向放大比例"), vertical))
        return;

    AcDbPolyline* pLine = nullptr;
    if (acdbOpenObject(pLine, section, AcDb::kForRead) != Acad::eOk) return;
    std::vector<double> distances, heights;
    for (double d : SectionDistances(length, step)) {
        AcGePoint3d p;
        // A distance that the polyline cannot resolve ends the sampling, and the samples taken so
        // far are still used.
        if (pLine->getPointAtDist(d, p) != Acad::eOk) break;
        p.z = 0;
        // The triangle net gives the height first; where it does not return 1, the spot index
        // supplies one instead. The height is read back from p.z.
        if (tin.Interpolate(p) != 1) index.HeightAt(p);
        distances.push_back(d);
        heights.push_back(p.z);
    }
    pLine->close();
    if (heights.empty()) return;
    double lowest = heights[0], highest = heights[0];
    for (double z : heights) lowest = std::min(lowest, z), highest = std::max(highest, z);
    // The spacing of the distance ticks in drawing units: step 10 at horizontal scale 2 gives 20.
    const double h = step * horizontal;
    const ProfileBounds bounds = ProfileBoundsOf(lowest, highest, vertical);
    // One elevation tick per unit of the frame's range.
    if (!(bounds.top - bounds.bottom <= kMaxSteps)) {
        // The condition is a negated <=, so a range that is not a number is refused as well.
        acutPrintf(_T("\n竖向放大比例%g过大:所需数量超过上限%.0f"), vertical, kMaxSteps);
        return;
    }

    ads_point corner;
    if (acedGetPoint(nullptr, _T("\n输入剖面左下角位置:"), corner) != RTNORM) return;
    const double x0 = corner[X], y0 = corner[Y];
    const double width = length * horizontal, height = (bounds.top - bounds.bottom) * vertical;
    Diagram diagram;
    AcDbPolyline* pFrame = new AcDbPolyline(4);
    const AcGePoint2d frame[4] = {{x0, y0}, {x0 + width, y0}, {x0 + width, y0 + height}, {x0, y0 + height}};
    for (unsigned i = 0; i < 4; ++i) pFrame->addVertexAt(i, frame[i]);
    pFrame->setClosed(true);
    pFrame->setConstantWidth(0.5);
    diagram.Add(pFrame, 2);

    // Heights are measured from the frame's bottom. With bottom 10 and scales 2 and 10, height 13
    // at distance 30 lands 60 right of and 30 above the corner.
    AcGePoint3dArray profile;
    for (size_t i = 0; i < heights.size(); ++i)
        profile.append(AcGePoint3d(x0 + distances[i] * horizontal, y0 + (heights[i] - bounds.bottom) * vertical, 0));
    diagram.Add(new AcDb2dPolyline(AcDb::k2dSimplePoly, profile), 6);

    // One tick per unit of elevation, and every fifth (0, 5, 10) is longer and labelled. The
    // strict comparison puts no tick at the top edge itself.
    for (int i = 0; bounds.bottom + i < bounds.top; ++i) {
        const double y = y0 + i * vertical;
        diagram.Line(x0, y, x0 - (i % 5 ? 1 : 2), y, 2);
        if (i % 5 == 0)
            diagram.Text(Label(x0 - 3, y, Number(_T("%0.2f"), bounds.bottom + i), size, kTextRight, kTextVertMid, 4));
    }
    // Each position is computed as i * h instead of being summed up, so rounding errors do not
    // build up along the scale.
    for (int i = 0; i * h < width; ++i) {
        const double v = i * h;
        diagram.Line(x0 + v, y0, x0 + v, y0 - (i % 5 ? 1 : 2), 2);
        if (i % 5 == 0)
            diagram.Text(Label(x0 + v, y0 - 3, Number(_T("%0.2f"), v / horizontal), size, kTextCenter, kTextTop, 4));
    }
    diagram.Text(Label(x0 + width / 2, y0 + height + 3, _T("地表剖面图"), 6 * size, kTextCenter, kTextBase, 6, style));
    diagram.Text(Label(x0 + width, y0 + height + 3, Number(_T("纵向放大%0.1f倍"), vertical), size, kTextRight,
                       kTextBase, 6, style));
    diagram.Text(Label(x0 + width, y0 + height + 8, Number(_T("横向放大%0.1f倍"), horizontal), size, kTextRight,
                       kTextBase, 6, style));
    // The section line has to join before Group runs, as the group is made from the ids collected
    // so far.
    diagram.Join(section);
    diagram.Group();
}
