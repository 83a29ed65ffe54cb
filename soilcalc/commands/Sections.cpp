/*
 * Lays, labels, extends and renumbers the section lines of a region. The line ids are kept in
 * order in the region's CTfQyDmDict record, so a section's number is its place in that list; label
 * ids are kept in CTfQyDmDimDict records on the region and on each line. Laying cuts the outline
 * by parallel lines or across an axis, then DressSection gives each line its label and elevation
 * markers. Markers are not listed in a record: RemoveOldSections finds them again by their
 * position on the line. Lines erased by hand stay listed until DropDeadSections filters them out.
 */
#include "soilcalc/commands/Sections.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/block/BlockAttributes.h"
#include "base/block/BlockFiles.h"
#include "base/block/BlockRefs.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/acedDisplay.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/GridSurface.h"
#include "soilcalc/regions/Regions.h"
#include "soilcalc/ui/DrawDmDlg.h"
#include "soilcalc/ui/LabelSettingsDlgs.h"

namespace {

// One LINE per pair of the outline's crossings with the full line through the point, sorted along it; false
// when there are none or an odd number.
bool CutAcross(AcDbCurve* pOutline, AcGePoint3d point, AcGeVector3d direction, AcDbObjectIdArray& ids)
{
    AcDbLine probe(point, point + direction);
    AcGePoint3dArray crossings;
    // Only the probe, as the argument, is extended to a full line; the outline counts as drawn.
    pOutline->intersectWith(&probe, AcDb::kExtendArg, crossings);
    // Lines are made from pairs of entry and exit. An odd count, as when the probe touches a
    // corner, cannot be paired, and the callers end their series there.
    if (crossings.isEmpty() || crossings.length() % 2 != 0) return false;
    std::vector<AcGePoint3d> sorted(crossings.asArrayPtr(), crossings.asArrayPtr() + crossings.length());
    std::stable_sort(sorted.begin(), sorted.end(), [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        return (a - point).dotProduct(direction) < (b - point).dotProduct(direction);
    });
    for (size_t i = 0; i + 1 < sorted.size(); i += 2) {
        const AcDbObjectId id = AddLineEntity(sorted[i], sorted[i + 1]);
        if (!id.isNull()) ids.append(id);
    }
    return true;
}

bool ReadSections(AcDbObjectId region, CTfQyDmDict& record) { return record.GetFrom(region) != 0; }

void Reverse(AcDbObjectIdArray& ids) { ids.reverse(); }

// Gives 0 both when the user cancels and when no region surrounds the point.
int PickRegionAt(const ACHAR* prompt, AcDbObjectId& region)
{
    ads_point p;
    if (acedGetPoint(nullptr, prompt, p) != RTNORM) return 0;
    return FindRegionAtPoint(AcGePoint3d(p[X], p[Y], 0), region) && !region.isNull();
}

}  // namespace

// Callers end on a null id, after the message printed here, since the markers are inserted from
// this block.
AcDbObjectId ImportSectionBlock()
{
    CString root;
    GetSoftPath(root);
    AcDbObjectId id;
    dist_blk_insertFromdwg(root + _T("Sys\\dmbg.dwg"), _T("dmbg"), id);
    if (id.isNull()) acutPrintf(_T("\n没有找\"dmbg.dwg\"文件"));
    return id;
}

bool PickSectionedRegion(AcDbObjectId& region, CTfQyDmDict& record)
{
    if (!PickRegionAt(_T("\n指定区内一点:"), region)) {
        acutPrintf(_T("\n没有包含该点的区域:"));
        return false;
    }
    // False here leaves region set, so a caller can tell a region without a record from a failed
    // pick.
    return ReadSections(region, record);
}

// Steps away from base until a line no longer cuts the outline properly. Base must therefore lie
// where the first line does cut, and a gap in a concave region ends the series early.
void MakeRaySections(AcDbObjectId region, AcGePoint3d base, AcGeVector3d direction, AcGeVector3d step, double spacing,
                     AcDbObjectIdArray& ids)
{
    AcDbCurve* pOutline = nullptr;
    // The test also refuses NaN. With a spacing of 0 the point would not move and the loop would
    // not end.
    if (!(spacing > 0) || acdbOpenObject(pOutline, region, AcDb::kForRead) != Acad::eOk) return;
    for (AcGePoint3d p = base; CutAcross(pOutline, p, direction, ids); p += step * spacing) {
    }
    pOutline->close();
}

// Works from the base station towards one end of the axis, the sign of step choosing which. Ids
// and stations are filled side by side, so callers must reverse, remove or append in both alike.
void MakeAxisSections(AcDbObjectId region, AcDbObjectId axis, AcGePoint3d base, double step, AcDbObjectIdArray& ids,
                      AcGeDoubleArray& stations)
{
    AcDbPolyline* pAxis = nullptr;
    if (step == 0 || acdbOpenObject(pAxis, axis, AcDb::kForRead) != Acad::eOk) return;
    AcDbCurve* pOutline = nullptr;
    if (acdbOpenObject(pOutline, region, AcDb::kForRead) != Acad::eOk) {
        pAxis->close();
        return;
    }
    double endParam = 0, length = 0, t = 0;
    pAxis->getEndParam(endParam);
    pAxis->getDistAtParam(endParam, length);
    AcGePoint3d closest;
    // The picked point need not lie on the axis; the nearest point of it gives the first station.
    pAxis->getClosestPointTo(base, closest);
    pAxis->getDistAtPoint(closest, t);
    // Summed steps can miss the axis's end by a rounding error, so a small overshoot is accepted
    // here and clamped before the curve is asked.
    while (t >= -0.00001 && t <= length + 0.00001) {
        AcGePoint3d at;
        double param = 0;
        AcGeVector3d tangent;
        if (pAxis->getPointAtDist(std::clamp(t, 0.0, length), at) != Acad::eOk ||
            pAxis->getParamAtDist(std::clamp(t, 0.0, length), param) != Acad::eOk ||
            pAxis->getFirstDeriv(param, tangent) != Acad::eOk)
            break;
        // Sections run from the left of the axis to its right, so that the first half carries the left slope.
        const AcGeVector3d across(tangent.y, -tangent.x, 0);
        const int before = ids.length();
        // A tangent without a horizontal part has no direction across, and normal() would have
        // nothing to work on. A station whose line misses the outline ends the series too.
        if (across.length() == 0 || !CutAcross(pOutline, at, across.normal(), ids)) break;
        // One station can yield several lines where the outline is concave, and each of them needs
        // its own entry.
        for (int i = before; i < ids.length(); ++i) stations.append(t);
        t += step;
    }
    pOutline->close();
    pAxis->close();
}

// Finds where a label goes and how it is turned so that it is not upside down. The angle is first
// brought to 0 up to a full turn. A line pointing left gets its label at the start and turned by
// half a turn: 200 degrees becomes 380, which reads like 20. Other lines carry it at the end, so
// the text runs away from the line in both cases.
int SectionReading(AcDbObjectId line, AcGePoint3d& start, AcGePoint3d& end, AcGePoint3d& anchor, double& angle)
{
    AcDbLine* pLine = nullptr;
    if (acdbOpenObject(pLine, line, AcDb::kForRead) != Acad::eOk) return 0;
    start = pLine->startPoint();
    end = pLine->endPoint();
    pLine->close();
    angle = std::atan2(end.y - start.y, end.x - start.x);
    if (angle < 0) angle += 2 * AcGe::kPi;
    anchor = end;
    if (angle > AcGe::kPi / 2 && angle < 3 * AcGe::kPi / 2) {
        anchor = start;
        angle += AcGe::kPi;
    }
    return 1;
}

AcDbObjectId LabelSection(AcDbObjectId line, int number, AcGePoint3d anchor, double angle)
{
    CString text;
    text.Format(_T("断面-%d"), number);
    AcDbObjectId label;
    AddLabelText(anchor, text, kTextLeft, kTextVertMid, 2.0, 1, angle, label);
    if (label.isNull()) return label;
    CTfQyDmDimDict labels;
    labels.ids.append(label);
    // The label's id is stored on the line itself; cmdRenumberSections finds the text to change
    // this way.
    labels.SetTo(line);
    return label;
}

// Gives a bare line its label and its row of markers and joins them into one group. The ids handed
// back hold the label and markers but not the line.
void DressSection(AcDbObjectId line, int number, double sampling, double leftSlope, double rightSlope, double zAxis,
                  bool baseLine, AcDbObjectId block, AcDbObjectIdArray& ids, AcDbObjectId& label)
{
    AcGePoint3d S, E, anchor;
    double r = 0;
    if (!SectionReading(line, S, E, anchor, r)) return;
    const double L = S.distanceTo(E);
    label = LabelSection(line, number, anchor, r);
    AcDbObjectIdArray group;
    group.append(line);
    if (!label.isNull()) {
        group.append(label);
        ids.append(label);
    }
    std::vector<double> distances;
    // A sampling distance of 0 would never advance, so it yields no steps and only the end is
    // sampled.
    for (double d = 0; d < L && sampling > 0; d += sampling) distances.push_back(d);
    // The end always gets a sample, without doubling one already there: length 25 with sampling 10
    // gives 0, 10, 20 and 25.
    if (distances.empty() || L - distances.back() > 1e-9) distances.push_back(L);
    CStringArray tags;
    tags.Add(_T("自然高程"));
    tags.Add(_T("设计高程"));
    // The samples are the section markers whose elevations the elevation definition sets.
    CLayer markers(_T("土方"), _T("断面标高点"), 1);
    for (double d : distances) {
        // A line without length has one sample, at its start; dividing by L would fail.
        const AcGePoint3d at = L > 0 ? S + (E - S) * (d / L) : S;
        const double slope = L / 2 > d ? leftSlope : rightSlope;
        CStringArray values;
        values.Add(_T("0.0"));
        CString design = _T("0.0");
        // The design elevation falls from the middle towards both ends. With 50 at the axis, a
        // slope of 0.02 and a length of 40, the sample at 10 gets 49.80. With baseLine set it
        // stays at 0.0, like the natural elevation.
        if (!baseLine) design.Format(_T("%0.2f"), zAxis - slope * std::fabs(L / 2 - d));
        values.Add(design);
        AcDbObjectId id;
        InsertBlkRefByRcd(block, id, at, 0.2, r, tags, values);
        if (id.isNull()) continue;
        group.append(id);
        ids.append(id);
    }
    makegroup(group);
}

// Clears a region before a new layout or an import. The record itself stays, with its settings and
// an empty list. A region without a record is left as it is, labels included.
void RemoveOldSections(AcDbObjectId region)
{
    CTfQyDmDict record;
    if (!ReadSections(region, record)) return;
    SampleIndex index;
    index.Build();
    for (int k = 0; k < record.ids.length(); ++k) {
        AcDbLine* pLine = nullptr;
        if (acdbOpenObject(pLine, record.ids[k], AcDb::kForRead) != Acad::eOk) continue;
        for (int i = 0; i < index.ids.length(); ++i) {
            AcGePoint3d closest;
            // A marker belongs to the section when it lies on the line within 0.0001; one moved
            // off the line by hand is not removed.
            if (pLine->getClosestPointTo(index.positions[i], closest) == Acad::eOk &&
                closest.distanceTo(index.positions[i]) < 0.0001)
                DeleteEnt(index.ids[i]);
        }
        // The line has to be closed before it is erased, since an object open for reading cannot
        // be opened for writing.
        pLine->close();
        DeleteEnt(record.ids[k]);
    }
    record.ids.removeAll();
    record.SetTo(region);
    CTfQyDmDimDict labels;
    if (labels.GetFrom(region))
        for (int i = 0; i < labels.ids.length(); ++i) DeleteEnt(labels.ids[i]);
}

void DropDeadSections(AcDbObjectIdArray& ids)
{
    AcDbObjectIdArray alive;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbLine* pLine = nullptr;
        // Opening fails for an erased entity and for one that is not a line, which is the whole
        // test. The survivors keep their order.
        if (acdbOpenObject(pLine, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        pLine->close();
        alive.append(ids[i]);
    }
    ids = alive;
}

void RewriteSectionList(AcDbObjectId region, const AcDbObjectIdArray& ids)
{
    // The record is read afresh, so that only the list changes and the layout settings are written
    // back as stored.
    CTfQyDmDict record;
    if (!ReadSections(region, record)) return;
    record.ids = ids;
    record.SetTo(region);
}

// Interpolates the axis elevation where the section crosses. With 100 at the start, 110 at the end
// and a length of 200, station 50 gives 102.5. The result is 0 only when the line or the axis
// cannot be opened.
int AxisElevationAt(AcDbObjectId line, AcGePoint3d middle, AcDbObjectId axis, double start, double end, double& zAxis)
{
    AcDbLine* pLine = nullptr;
    if (acdbOpenObject(pLine, line, AcDb::kForRead) != Acad::eOk) return 0;
    AcDbCurve* pAxis = nullptr;
    if (acdbOpenObject(pAxis, axis, AcDb::kForRead) != Acad::eOk) {
        pLine->close();
        return 0;
    }
    double endParam = 0, length = 0, station = 0;
    pAxis->getEndParam(endParam);
    pAxis->getDistAtParam(endParam, length);
    AcGePoint3dArray crossings;
    pAxis->intersectWith(pLine, AcDb::kOnBothOperands, crossings);
    if (crossings.length() == 1) {
        pAxis->getDistAtPoint(crossings[0], station);
    } else {
        AcGePoint3d s, e;
        pAxis->getStartPoint(s);
        pAxis->getEndPoint(e);
        const double ds = middle.distanceTo(s), de = middle.distanceTo(e);
        // Without a single crossing the station is carried on past the nearer end by the distance
        // to it: 20 from the start counts as -20 and gives 99 in that example, 20 from the end
        // counts as 220 and gives 111.
        station = de > ds ? -ds : length + de;
    }
    pAxis->close();
    pLine->close();
    zAxis = length > 0 ? start + (end - start) / length * station : start;
    return 1;
}

namespace {

// Whether sections across the region's extents (or along the axis) at the spacing, sampled at the sampling
// distance, stay within kMaxSectionSamples samples; the message when not.
bool LayoutBounded(AcDbObjectId region, double along, double spacing, double sampling)
{
    AcGePoint3d maxPoint, minPoint;
    if (!GetEntExt(region, maxPoint, minPoint)) return true;
    const double span = minPoint.distanceTo(maxPoint);
    // An upper estimate that takes the extents' diagonal as both the stretch covered and the
    // length of each section. A diagonal of 500 with spacing 10 and sampling 5 gives 51 * 101 =
    // 5151.
    const double samples = (std::max(span, along) / spacing + 1) * (span / sampling + 1);
    // A spacing or sampling of 0 makes the count infinite or NaN; neither passes this comparison,
    // so such settings are refused.
    if (samples <= kMaxSectionSamples) return true;
    acutPrintf(_T("\n断面间距%g和采点距离%g在此区域内需%.0f个采点,超过上限%d个"), spacing, sampling, samples,
               kMaxSectionSamples);
    return false;
}

}  // namespace

// Lays all sections of a region anew, either parallel at an angle (mode 0) or across an axis.
// Every question and the size check come before RemoveOldSections, so a cancelled or refused
// command leaves the old sections in place.
void cmdLaySections()
{
    CLayer layer(_T("土方"), _T("土方断面"), 1);
    const AcDbObjectId block = ImportSectionBlock();
    if (block.isNull()) return;
    SectionLayout settings;
    if (!RunSettingsDialog<CDrawDmDlg>(settings)) return;
    const double spacing = TextToNumber(settings.spacing), sampling = TextToNumber(settings.sampling);
    const double leftSlope = TextToNumber(settings.leftSlope), rightSlope = TextToNumber(settings.rightSlope);
    CTfQyDmDict record;
    record.mode = settings.mode;
    record.samplingSpacing = sampling;
    record.sectionSpacing = spacing;
    record.leftSlope = leftSlope;
    record.rightSlope = rightSlope;
    AcDbObjectId region, axis;
    AcDbObjectIdArray sections;
    AcGeDoubleArray stations;
    double axisLength = 0;
    if (settings.mode == 0) {
        ads_point p;
        if (acedGetPoint(nullptr, _T("\n指定土方区域内一点:"), p) != RTNORM) return;
        const AcGePoint3d base(p[X], p[Y], 0);
        if (!FindRegionAtPoint(base, region) || region.isNull()) return;
        dist_ent_highlight(region);
        double a = 0;
        if (acedGetAngle(p, _T("\n指定倾角:"), &a) != RTNORM) {
            dist_ent_unhighlight(region);
            return;
        }
        if (!LayoutBounded(region, 0, spacing, sampling)) {
            dist_ent_unhighlight(region);
            return;
        }
        RemoveOldSections(region);
        // d runs along the sections and v, a quarter turn to its left, from one section to the
        // next.
        const AcGeVector3d d(std::cos(a), std::sin(a), 0), v(-std::sin(a), std::cos(a), 0);
        MakeRaySections(region, base, d, v, spacing, sections);
        // Turning the first half round makes the list run from one side of the region to the
        // other. At spacing 10 the offsets 0, 10, 20 become 20, 10, 0, and the second half adds
        // -10, -20; it starts one spacing off base so that the base section is not doubled.
        Reverse(sections);
        MakeRaySections(region, base - v * spacing, d, -v, spacing, sections);
        // An angle layout has no axis; the outline stands in, so that AxisElevationAt has a curve
        // to open when a section is added later.
        record.axis = region;
        record.ids = sections;
        record.SetTo(region);
    } else {
        if (!PickRegionAt(_T("\n指定区域内一点:"), region)) return;
        dist_ent_highlight(region);
        // OSMODE goes back to its value at the end, whatever way the command ends.
        resbuf osmode;
        const bool haveOsmode = acedGetVar(_T("OSMODE"), &osmode) == RTNORM;
        struct RestoreOsmode {
            bool have;
            resbuf value;
            ~RestoreOsmode()
            {
                if (have) acedSetVar(_T("OSMODE"), &value);
            }
        } restore{haveOsmode, osmode};
        if (SelectEnt(axis, _T("\n选择轴线:"), _T(""), _T("")) != RTNORM) {
            dist_ent_unhighlight(region);
            return;
        }
        dist_ent_highlight(axis);
        GetCurveLength(axis, axisLength);
        resbuf all;
        all.restype = RTSHORT;
        all.resval.rint = 16383;
        acedSetVar(_T("OSMODE"), &all);
        ads_point b;
        const bool picked = acedGetPoint(nullptr, _T("\n指定基准点:"), b) == RTNORM;
        AcDbCurve* pAxis = nullptr;
        AcGePoint3d start, end;
        if (picked && acdbOpenObject(pAxis, axis, AcDb::kForRead) == Acad::eOk) {
            pAxis->getStartPoint(start);
            pAxis->getEndPoint(end);
            pAxis->close();
        }
        double zs = 0, ze = 0;
        // The axis is closed by now; the pointer only tells whether it could be opened and must
        // not be followed.
        bool answered = picked && pAxis;
        if (answered) {
            // The cross marks which end of the axis the elevation prompt is about.
            DrawTempCross(start, 2);
            answered = acedGetReal(_T("\n输入起点标高:"), &zs) == RTNORM;
        }
        if (answered) {
            DrawTempCross(end, 3);
            answered = acedGetReal(_T("\n输入终点标高:"), &ze) == RTNORM;
        }
        if (!answered || !LayoutBounded(region, axisLength, spacing, sampling)) {
            dist_ent_unhighlight(region);
            dist_ent_unhighlight(axis);
            return;
        }
        RemoveOldSections(region);
        const AcGePoint3d base(b[X], b[Y], 0);
        MakeAxisSections(region, axis, base, spacing, sections, stations);
        // With base at 30, step 20 and an axis of 100, the forward run is 30 to 90 and is turned
        // to 90, 70, 50, 30. The backward run adds 10, and the last reversal gives 10, 30, 50, 70,
        // 90. Stations go through the same moves, because the loop below pairs them with the
        // sections by index.
        sections.reverse();
        stations.reverse();
        AcDbObjectIdArray back;
        AcGeDoubleArray backStations;
        MakeAxisSections(region, axis, base, -spacing, back, backStations);
        // The backward series starts at the base station again.
        if (!back.isEmpty()) {
            const double first = backStations[0];
            // The base station may carry several lines, so all of them are dropped and erased.
            // Exact comparison works because they were given the very same number.
            while (!back.isEmpty() && backStations[0] == first) {
                DeleteEnt(back[0]);
                back.removeAt(0);
                backStations.removeAt(0);
            }
        }
        sections.append(back);
        stations.append(backStations);
        sections.reverse();
        stations.reverse();
        record.startElevation = zs;
        record.endElevation = ze;
        record.axis = axis;
        dist_ent_unhighlight(axis);
    }
    AcDbObjectIdArray labels;
    acedSetStatusBarProgressMeter(_T("正在处理..."), 0, std::max(sections.length(), 1));
    for (int i = 0; i < sections.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        double zAxis = 0, left = 0, right = 0;
        if (settings.mode == 1) {
            // Elevation by station along the axis; an axis of length 0 would divide by zero and
            // takes the start elevation.
            zAxis = axisLength > 0 ? record.startElevation +
                                         (record.endElevation - record.startElevation) / axisLength * stations[i]
                                   : record.startElevation;
            left = leftSlope;
            right = rightSlope;
        }
        AcDbObjectIdArray dressed;
        AcDbObjectId label;
        DressSection(sections[i], i + 1, sampling, left, right, zAxis, settings.mode == 0, block, dressed, label);
        if (!label.isNull()) labels.append(label);
    }
    CTfQyDmDimDict all;
    all.ids = labels;
    // RemoveOldSections reads the labels from the region when it clears the layout.
    all.SetTo(region);
    if (settings.mode == 1) {
        all.SetTo(axis);
        record.ids = sections;
        record.SetTo(region);
    }
    acedRestoreStatusBar();
    dist_ent_unhighlight(region);
}

void cmdAddSection()
{
    // Sets an undo mark, so that the user can go back to the state before the command in one step.
    acedCommandS(RTSTR, _T("undo"), RTSTR, _T("M"), 0);
    CLayer layer(_T("土方"), _T("土方断面"), 1);
    const AcDbObjectId block = ImportSectionBlock();
    if (block.isNull()) return;
    AcDbObjectId region;
    CTfQyDmDict record;
    if (!PickSectionedRegion(region, record)) return;
    dist_ent_highlight(region);
    ads_point s, e;
    const bool started = acedGetPoint(nullptr, _T("\n指定断面起点:"), s) == RTNORM;
    dist_ent_unhighlight(region);
    int number = 0;
    if (!started || acedGetPoint(s, _T("\n指定断面终点:"), e) != RTNORM ||
        acedGetInt(_T("\n输入断面编号:"), &number) != RTNORM)
        return;
    const AcGePoint3d start(s[X], s[Y], 0), end(e[X], e[Y], 0);
    const AcDbObjectId line = AddLineEntity(start, end);
    if (line.isNull()) return;
    AcDbObjectIdArray sections = record.ids;
    // A number past the end appends the section, any other puts it at that place and moves the
    // later ones up: 2 goes to index 1. Numbers below 1 go to the front.
    if (number > sections.length())
        sections.append(line);
    else
        sections.insertAt(std::max(number - 1, 0), line);
    RewriteSectionList(region, sections);
    double zAxis = 0;
    if (!AxisElevationAt(line, start + (end - start) / 2, record.axis, record.startElevation, record.endElevation,
                         zAxis)) {
        DeleteEnt(line);
        return;
    }
    AcDbObjectIdArray dressed;
    AcDbObjectId label;
    DressSection(line, number, record.samplingSpacing, record.leftSlope, record.rightSlope, zAxis, false, block,
                 dressed, label);
    CTfQyDmDimDict labels;
    // The new label joins those already stored on the region; without a stored list it starts a
    // new one.
    labels.GetFrom(region);
    if (!label.isNull()) labels.ids.append(label);
    labels.SetTo(region);
}

// Closes the gaps left by erased sections, then rewrites each label from its line's new place. The
// cleaned list is stored first, so numbers and list agree.
void cmdRenumberSections()
{
    AcDbObjectId region;
    CTfQyDmDict record;
    if (!PickSectionedRegion(region, record)) return;
    DropDeadSections(record.ids);
    record.SetTo(region);
    for (int k = 0; k < record.ids.length(); ++k) {
        CTfQyDmDimDict labels;
        // A section without a label, or with one that no longer opens, is passed over but still
        // uses up its number.
        if (!labels.GetFrom(record.ids[k]) || labels.ids.isEmpty()) continue;
        AcDbText* pText = nullptr;
        if (acdbOpenObject(pText, labels.ids[0], AcDb::kForWrite) != Acad::eOk) continue;
        CString text;
        text.Format(_T("断面-%d"), k + 1);
        pText->setTextString(text);
        pText->close();
    }
}
