/*
 * Sets the natural or design elevations of corner blocks, section markers and corner points. The
 * three public workers differ in their Carrier, which knows where an object keeps its elevations,
 * while Evaluator knows how the new value is found. Define joins the two: Prepare runs once, then
 * each object goes through Read, Value and Write, and Finish closes the run. Write must follow
 * Read of the same object, because a carrier may hold state between them. ApplyRegionDesignPlane
 * goes straight to the corner block carrier with a plane already solved.
 */
#include "soilcalc/regions/ElevationDefinition.h"

#include <memory>

#include "base/block/BlockAttributes.h"
#include "base/terrain/CMyTin.h"
#include "base/terrain/SpotHeights.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbTexts.h"
#include "ed/acedDisplay.h"
#include "ed/acedads.h"
#include "soilcalc/core/DesignSurface.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/LabelTexts.h"
#include "soilcalc/regions/RegionEarthwork.h"
#include "soilcalc/regions/Regions.h"
#include "soilcalc/regions/SpotHeightSets.h"

namespace {

CString Fixed2(double v)
{
    CString text;
    text.Format(_T("%0.2f"), v);
    return text;
}

// A surface of spot heights: the triangulated one, else the sector-weighted mean of the spots.
class SpotSurface {
public:
    // The triangulation is built here, so both queries below can be const and cost no rebuilding
    // per object.
    explicit SpotSurface(const AcGePoint3dArray& spots) : m_spots(spots), m_tin(spots) { m_tin.Create(); }
    // A hit leaves the interpolated height in p.z, which is why p is not const.
    bool InTriangles(AcGePoint3d& p) const { return m_tin.Interpolate(p) == 1; }
    // The point comes by value, so the caller's copy keeps its z.
    double Scattered(AcGePoint3d p) const
    {
        GetPtHeightByArr(m_spots, p);
        return p.z;
    }

private:
    AcGePoint3dArray m_spots;
    CMyTin m_tin;
};

// The value of the method at a point: the surfaces and the plane made once per run.
class Evaluator {
public:
    explicit Evaluator(const ElevationMethod& method) : m_method(method) {}

    // Must succeed before Value is called: Value dereferences m_first and m_second and reads
    // m_plane without testing them.
    bool Prepare()
    {
        const ElevationMethod& m = m_method;
        const AcGePoint3d* p = m.points;
        switch (m.method) {
            case ElevationMethod::kSpotHeights: {
                AcGePoint3dArray natural, design;
                CollectNaturalSpotHeights(natural);
                CollectDesignSpotHeights(design);
                const AcGePoint3dArray& spots = m.natural ? natural : design;
                // Fewer than three spots cannot form a triangle, so the run stops before an object
                // is touched.
                if (spots.length() < 3) {
                    acutPrintf(m.natural ? _T("\n没有自然离散点") : _T("\n没有设计离散点"));
                    return false;
                }
                m_first = std::make_unique<SpotSurface>(spots);
                return true;
            }
            case ElevationMethod::kOnePointSlopes:
                // One point and two sloped directions span the plane.
                return Plane(p[0], SlopeDirection(m.angle1, m.slope1), SlopeDirection(m.angle2, m.slope2));
            // The second direction is the line joining the points, so the plane passes through
            // both and the slope only settles its tilt about that line.
            case ElevationMethod::kTwoPointsSlope: return Plane(p[0], SlopeDirection(m.angle1, m.slope1), p[1] - p[0]);
            // The middle point p[1] is the origin and the other two give the directions from it.
            case ElevationMethod::kThreePoints: return Plane(p[1], p[0] - p[1], p[2] - p[1]);
            case ElevationMethod::kFourPoints: {
                // The points are corners taken in order round a quadrilateral. Set a samples the
                // opposite sides 0-1 and 2-3, set b the sides 0-3 and 1-2, so each surface spans
                // between one pair of sides and Value averages the two.
                AcGePoint3dArray a, b;
                SampleSegment(p[0], p[1], a);
                SampleSegment(p[2], p[3], a);
                SampleSegment(p[0], p[3], b);
                SampleSegment(p[1], p[2], b);
                if (a.length() < 3 || b.length() < 3) {
                    acutPrintf(_T("\n控制点之间的距离太小"));
                    return false;
                }
                m_first = std::make_unique<SpotSurface>(a);
                m_second = std::make_unique<SpotSurface>(b);
                return true;
            }
            default: return true;
        }
    }

    // False when the typing was cancelled.
    bool Value(const AcGePoint3d& at, double current, double& v)
    {
        // The default branch serves the three plane methods, which differ only in how Prepare made
        // m_plane.
        const ElevationMethod& m = m_method;
        switch (m.method) {
            case ElevationMethod::kSpotHeights: v = OnSurface(*m_first, at, false); return true;
            case ElevationMethod::kUniform: v = m.uniform; return true;
            // The raise is added to the elevation being replaced: 12.30 with a raise of 0.50 gives
            // 12.80, and a second run would give 13.30.
            case ElevationMethod::kRaise: v = current + m.raise; return true;
            case ElevationMethod::kFourPoints:
                // Both surfaces weigh the same: heights of 10.00 and 10.40 give 10.20.
                v = (OnSurface(*m_first, at, true) + OnSurface(*m_second, at, true)) / 2;
                return true;
            case ElevationMethod::kTyped: return Typed(at, v);
            default: v = m_plane.ZAt(at.x, at.y); return true;
        }
    }

    bool ShowsMeter() const { return m_method.method != ElevationMethod::kTyped; }

private:
    bool Plane(const AcGePoint3d& origin, const AcGeVector3d& u, const AcGeVector3d& w)
    {
        if (!PlaneOf(origin, u, w, m_plane)) {
            acutPrintf(_T("\n没有符合要求的平面"));
            return false;
        }
        acutPrintf(_T("\n当前平面方程:%0.3f*X+%0.3f*Y+%0.3f*Z+%0.3f=0"), m_plane.a, m_plane.b, m_plane.c, m_plane.d);
        return true;
    }

    // Tries the triangles first, then the sides of the quadrilateral when edges is set, and last
    // the weighted mean of the samples, so a point outside the triangles still gets a height. Only
    // the four-point method sets edges, since EdgeHeight works from the method's control points.
    double OnSurface(const SpotSurface& surface, const AcGePoint3d& at, bool edges) const
    {
        AcGePoint3d p(at.x, at.y, 0);
        if (surface.InTriangles(p)) return p.z;
        double z = 0;
        if (edges && EdgeHeight(m_method.points, at, z)) return z;
        return surface.Scattered(p);
    }

    // Asks for one elevation with the last one as the default. After 3.456 is typed the next
    // prompt shows 3.46, yet Enter takes the full 3.456. Only RTCAN ends the run.
    bool Typed(const AcGePoint3d& at, double& v)
    {
        // Redrawing before the cross is drawn removes the previous mark, so just the current point
        // is marked.
        acedRedraw(nullptr, 0);
        DrawTempCross(at, 2);
        CString prompt;
        prompt.Format(_T("\n输入标高<%0.2f>:"), m_default);
        double typed = m_default;
        const int rc = acedGetReal(prompt, &typed);
        if (rc == RTCAN) return false;
        if (rc == RTNORM) m_default = typed;
        v = m_default;
        acedUpdateDisplay();
        return true;
    }

    // A reference, so the method must outlive the evaluator; Define keeps both within one call.
    const ElevationMethod& m_method;
    // Spot heights use m_first alone; the four-point method uses both.
    std::unique_ptr<SpotSurface> m_first, m_second;
    DesignPlane m_plane;
    double m_default = 2.0;
};

// What a worker reads from and writes to one kind of object.
class Carrier {
public:
    virtual ~Carrier() = default;
    // False makes Define skip the object and go on with the next.
    virtual bool Read(AcDbObjectId id, AcGePoint3d& at, double& natural, double& design) = 0;
    virtual void Write(AcDbObjectId id, bool naturalTarget, double value, double natural, double design) = 0;
    // The argument is false when an object could not be read or the typing was cancelled.
    virtual void Finish(bool) {}
};

bool BlockPosition(AcDbObjectId id, AcGePoint3d& at)
{
    AcDbBlockReference* pRef = nullptr;
    if (acdbOpenObject(pRef, id, AcDb::kForRead) != Acad::eOk) return false;
    at = pRef->position();
    pRef->close();
    return true;
}

// Works on block attributes alone. Read keeps the three strings in m_values, and Write changes two
// of them and puts all three back, so the elevation that is not the target stays as it was.
class CornerBlocks : public Carrier {
public:
    bool Read(AcDbObjectId id, AcGePoint3d& at, double& natural, double& design) override
    {
        if (!BlockPosition(id, at)) return false;
        CStringArray values;
        GetAttValuesByTags(id, Tags(), values);
        // Without clearing, the new strings would land behind the previous block's, and Write
        // would go on using indices 0 to 2 of the first block.
        m_values.RemoveAll();
        m_values.Append(values);
        natural = TextToNumber(values[0]);
        design = TextToNumber(values[1]);
        return true;
    }
    void Write(AcDbObjectId id, bool naturalTarget, double value, double, double) override
    {
        m_values[naturalTarget ? 0 : 1] = Fixed2(value);
        // Taken from the rounded strings so that the three attributes agree: natural "10.00" and a
        // new design of 12.346, stored as "12.35", give "2.35".
        m_values[2] = Fixed2(TextToNumber(m_values[1]) - TextToNumber(m_values[0]));
        MendAttDef(id, Tags(), m_values);
    }

private:
    // Filled on first use. The order natural, design, difference is the index order that Read and
    // Write depend on.
    static const CStringArray& Tags()
    {
        static CStringArray tags;
        if (tags.IsEmpty()) {
            tags.Add(_T("自然标高"));
            tags.Add(_T("设计标高"));
            tags.Add(_T("高差"));
        }
        return tags;
    }
    CStringArray m_values;
};

// Counts the characters after the point: "12.50" has length 5 and its point at index 2, giving 2;
// "12" gives 0.
int Decimals(const CString& text)
{
    const int dot = text.Find(_T('.'));
    return dot < 0 ? 0 : text.GetLength() - dot - 1;
}

// The natural, design and difference texts linked to the object, each keeping its number of decimals.
void RewriteLinkedTexts(AcDbObjectId id, double natural, double design)
{
    CTfJdTextDict links;
    if (!links.GetFrom(id)) return;
    const AcDbObjectId texts[3] = {links.naturalText, links.designText, links.differenceText};
    const double values[3] = {natural, design, design - natural};
    for (int k = 0; k < 3; ++k) {
        AcDbText* pText = nullptr;
        // A text that cannot be opened is passed over, and the remaining ones are still rewritten.
        if (acdbOpenObject(pText, texts[k], AcDb::kForWrite) != Acad::eOk) continue;
        const CString text = FormatFixed(values[k], Decimals(pText->textStringConst()));
        pText->setTextString(text);
        // Closed before its record is handled, because an object open for write cannot be opened
        // again.
        pText->close();
        // A label's record follows its text, so that restyling shows the new value.
        CJdTextDict record;
        if (record.GetFrom(texts[k])) {
            // Read back from the text, so the record holds the rounded number that is displayed.
            record.value = TextToNumber(text);
            record.SetTo(texts[k]);
        }
    }
}

// Objects whose elevations live in CTfJdDict1, their linked texts rewritten at the end.
class RecordCarrier : public Carrier {
public:
    void Write(AcDbObjectId id, bool naturalTarget, double value, double, double) override
    {
        // The record is read again so that setting one elevation keeps the other one and the rest
        // of its content.
        CTfJdDict1 record;
        record.GetFrom(id);
        (naturalTarget ? record.natural : record.design) = value;
        record.SetTo(id);
        WriteAttribute(id, naturalTarget, value);
        // These three arrays run in parallel; Finish pairs them by index.
        m_done.append(id);
        m_naturals.append(record.natural);
        m_designs.append(record.design);
    }
    void Finish(bool complete) override
    {
        // After an incomplete run the linked texts stay as they were, while the records already
        // written keep their new values.
        if (!complete) return;
        for (int i = 0; i < m_done.length(); ++i) RewriteLinkedTexts(m_done[i], m_naturals[i], m_designs[i]);
    }

protected:
    // True even when the object has no record; the elevations are then the defaults of CTfJdDict1,
    // and the object can still be given a value.
    static bool ReadRecord(AcDbObjectId id, double& natural, double& design)
    {
        CTfJdDict1 record;
        record.GetFrom(id);
        natural = record.natural;
        design = record.design;
        return true;
    }
    // Hook for objects that also show the elevation in a block attribute; it does nothing by
    // default.
    virtual void WriteAttribute(AcDbObjectId, bool, double) {}

private:
    AcDbObjectIdArray m_done;
    AcGeDoubleArray m_naturals, m_designs;
};

// Section markers are block references: the record holds the elevations, and the override below
// repeats the target one in an attribute.
class SectionMarkers : public RecordCarrier {
public:
    bool Read(AcDbObjectId id, AcGePoint3d& at, double& natural, double& design) override
    {
        return BlockPosition(id, at) && ReadRecord(id, natural, design);
    }

protected:
    void WriteAttribute(AcDbObjectId id, bool naturalTarget, double value) override
    {
        CStringArray tags, values;
        // These tags are not the ones of the corner blocks, which end in "标高". Only the target's
        // attribute is written.
        tags.Add(naturalTarget ? _T("自然高程") : _T("设计高程"));
        values.Add(Fixed2(value));
        MendAttDef(id, tags, values);
    }
};

// POINT entities have no attributes, so the hook stays empty and the value goes to the record and
// the linked texts.
class CornerPoints : public RecordCarrier {
public:
    bool Read(AcDbObjectId id, AcGePoint3d& at, double& natural, double& design) override
    {
        AcDbPoint* pPoint = nullptr;
        if (acdbOpenObject(pPoint, id, AcDb::kForRead) != Acad::eOk) return false;
        at = pPoint->position();
        pPoint->close();
        return ReadRecord(id, natural, design);
    }
};

// Runs one method over all objects. A failed Prepare returns before the first write, so the
// drawing is unchanged.
int Define(const AcDbObjectIdArray& ids, const ElevationMethod& method, Carrier& carrier)
{
    Evaluator evaluator(method);
    if (!evaluator.Prepare()) return 0;
    if (evaluator.ShowsMeter()) acedSetStatusBarProgressMeter(_T("\n正在进行标高计算..."), 0, ids.length());
    bool complete = true;
    for (int i = 0; i < ids.length(); ++i) {
        if (evaluator.ShowsMeter()) acedSetStatusBarProgressMeterPos(i);
        AcGePoint3d at;
        double natural = 0, design = 0, v = 0;
        if (!carrier.Read(ids[i], at, natural, design)) {
            // One unreadable object does not stop the others, but it tells Finish that the run was
            // incomplete.
            complete = false;
            continue;
        }
        // Only the typed method can answer false here, and it shows no meter, so this exit has no
        // status bar to restore.
        if (!evaluator.Value(at, method.natural ? natural : design, v)) {
            carrier.Finish(false);
            return 0;
        }
        carrier.Write(ids[i], method.natural, v, natural, design);
    }
    if (evaluator.ShowsMeter()) acedRestoreStatusBar();
    carrier.Finish(complete);
    acedUpdateDisplay();
    return 1;
}

}  // namespace

int DefineCornerBlockElevations(const AcDbObjectIdArray& blocks, const ElevationMethod& method)
{
    CornerBlocks carrier;
    return Define(blocks, method, carrier);
}

int DefineSectionMarkerElevations(const AcDbObjectIdArray& markers, const ElevationMethod& method)
{
    // A new carrier per run starts with empty lists, so Finish touches this run's objects only.
    SectionMarkers carrier;
    return Define(markers, method, carrier);
}

int DefineCornerPointElevations(const AcDbObjectIdArray& points, const ElevationMethod& method)
{
    CornerPoints carrier;
    return Define(points, method, carrier);
}

void CollectRegionCornerPoints(int number, AcDbObjectIdArray& ids)
{
    AcDbObjectIdArray points;
    SelectOnLayer(_T("POINT"), EarthworkLayer(_T("土方区标高点")), points);
    for (int i = 0; i < points.length(); ++i) {
        CTfJdDict corner;
        // Matches are appended; ids already in the array stay.
        if (corner.GetFrom(points[i]) && corner.number == number) ids.append(points[i]);
    }
}

// The carrier's Write also renews the height difference, so the three attributes stay consistent.
// No Finish is needed, as corner blocks inherit the empty one.
void ApplyRegionDesignPlane(int number, double kx, double ky, double c)
{
    AcDbObjectIdArray blocks;
    CollectRegionCornerBlocks(number, blocks);
    if (blocks.isEmpty()) return;
    acedSetStatusBarProgressMeter(_T("\n正在进行标高修改"), 0, blocks.length());
    CornerBlocks carrier;
    for (int i = 0; i < blocks.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        AcGePoint3d at;
        double natural = 0, design = 0;
        if (!carrier.Read(blocks[i], at, natural, design)) continue;
        // The false selects the design elevation. With kx 0.01, ky -0.02 and c 5, a block at (100,
        // 50) gets 1 - 1 + 5 = 5.00.
        carrier.Write(blocks[i], false, kx * at.x + ky * at.y + c, natural, design);
    }
    acedRestoreStatusBar();
}
