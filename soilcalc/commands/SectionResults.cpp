/*
 * Turns the stored section lines of an earthwork region into results: a profile drawing for each
 * section, or a table of fill and cut volumes between neighbouring sections. Both commands copy
 * the section list out of the region's record, drop the entries that no longer open as lines, and
 * build one SampleIndex for the whole run. ReadSamples turns a line into distances and elevations;
 * DrawSection plots them, while GetZrAndSjHeight integrates them into two areas. The table then
 * combines the areas of two neighbours with the distance from GetSectionSpacing. A section that
 * cannot be read is passed over and does not end the command.
 */
#include "soilcalc/commands/SectionResults.h"

#include <algorithm>
#include <cmath>

#include "base/block/BlockFiles.h"
#include "base/block/BlockRefs.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "soilcalc/commands/EarthworkTables.h"
#include "soilcalc/commands/Sections.h"
#include "soilcalc/core/ProfileFrame.h"
#include "soilcalc/core/SectionVolume.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/GridSurface.h"
#include "soilcalc/regions/RegionEarthwork.h"
#include "soilcalc/regions/Regions.h"
#include "soilcalc/ui/DmtfJsDlg.h"
#include "soilcalc/ui/LabelSettingsDlgs.h"

namespace {

// A section's samples: distances along the line and the two elevations, with their extremes.
struct SectionSamples {
    double length = 0;
    // Parallel arrays: one index is one sample in all three, and DrawSection reads the elevations
    // by the length of distances.
    AcGeDoubleArray distances, naturals, designs;
    double naturalMin = 0, naturalMax = 0, designMin = 0, designMax = 0;
};

// Chains three lookups: the marker blocks on the line, their elevations with the extremes, and the
// line's length. Any failure gives false and may leave s partly filled, so callers must not use it
// then.
bool ReadSamples(AcDbObjectId line, const SampleIndex& index, SectionSamples& s)
{
    AcDbObjectIdArray blocks;
    if (!GetdmbgdByDmx(line, index, blocks, s.distances)) return false;
    if (!GetbgdMinAndMaxHeight(blocks, s.naturalMin, s.naturalMax, s.designMin, s.designMax, s.naturals, s.designs))
        return false;
    return GetCurveLength(line, s.length) != 0;
}

// The height of the picked point is dropped, so everything placed from it lies at Z 0. On cancel
// the point keeps its old value.
bool PointPrompt(const ACHAR* prompt, AcGePoint3d& point)
{
    ads_point p;
    if (acedGetPoint(nullptr, prompt, p) != RTNORM) return false;
    point.set(p[X], p[Y], 0);
    return true;
}

// A negative colour index leaves the colour that setDatabaseDefaults gave.
void AddPolyline(const AcGePoint3dArray& points, bool closed, int colour)
{
    AcDbPolyline* pPline = new AcDbPolyline();
    pPline->setDatabaseDefaults();
    for (int i = 0; i < points.length(); ++i)
        pPline->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(points[i].x, points[i].y));
    pPline->setClosed(closed);
    pPline->setConstantWidth(0.2);
    if (colour >= 0) pPline->setColorIndex(static_cast<Adesk::UInt16>(colour));
    AcDbObjectId id;
    // When the entity does not get into the database it still belongs to this function and has to
    // be deleted here.
    if (!AddEntToDb(pPline, id)) delete pPline;
}

void Label(AcGePoint3d at, const CString& text, int horizontal, int vertical, double height)
{
    AcDbObjectId id;
    AddLabelText(at, text, horizontal, vertical, height, 1, 0, id);
}

// One section drawing with its frame's lower-left corner at the origin; the frame's height.
void DrawSection(AcGePoint3d origin, int number, const SectionSamples& s, AcDbObjectId gctl)
{
    // The frame reaches from 7 below the lowest elevation to 7 above the highest, cut to whole
    // numbers so that ticks fall on whole elevations. Lowest 103.4 gives 96, highest 110.2 gives
    // 117, and H is 21. Cutting moves a value by less than 1, so more than 6 units of margin
    // remain on both sides.
    const double B = std::trunc(std::min(s.naturalMin, s.designMin) - 7);
    const double T = std::trunc(std::max(s.naturalMax, s.designMax) + 7);
    const int H = static_cast<int>(T - B);
    // Short sections still get a frame 100 wide; only longer ones widen it.
    const double W = std::max(s.length, 100.0);
    const double X0 = origin.x, Y0 = origin.y;
    AcGePoint3dArray frame;
    frame.append(AcGePoint3d(X0, Y0, 0));
    frame.append(AcGePoint3d(X0 + W, Y0, 0));
    frame.append(AcGePoint3d(X0 + W, Y0 + H, 0));
    frame.append(AcGePoint3d(X0, Y0 + H, 0));
    AddPolyline(frame, true, -1);
    AcDbObjectId ref;
    InsertBlockRef(gctl, ref, AcGePoint3d(X0 + W, Y0 + H, 0), 1.0, 0);
    CString text;
    text.Format(_T("%d-%d断面图"), number, number);
    Label(AcGePoint3d(X0 + W / 2, Y0 + H + 3, 0), text, kTextCenter, kTextBottom, 3.0);
    // One tick per unit of elevation, every fifth one longer and labelled. The count starts at the
    // frame's bottom, so with B at 96 the first label is 101, not a multiple of five.
    for (int j = 1; j <= H; ++j) {
        const bool major = j % 5 == 0;
        AddLineEntity(AcGePoint3d(X0, Y0 + j, 0), AcGePoint3d(X0 - (major ? 2 : 1), Y0 + j, 0));
        if (!major) continue;
        text.Format(_T("%d"), static_cast<int>(B) + j);
        Label(AcGePoint3d(X0 - 2, Y0 + j, 0), text, kTextRight, kTextVertMid, 2);
    }
    // A tick every 5 units of distance and a label on every fourth, so the first label reads
    // 20.00. The loop stops short of W: a frame 100 wide ends with the tick at 95.
    for (int n = 1; 5.0 * n < W; ++n) {
        const bool major = n % 4 == 0;
        AddLineEntity(AcGePoint3d(X0 + 5 * n, Y0, 0), AcGePoint3d(X0 + 5 * n, Y0 - (major ? 2 : 1), 0));
        if (!major) continue;
        text.Format(_T("%0.2f"), 5.0 * n);
        Label(AcGePoint3d(X0 + 5 * n, Y0 - 2, 0), text, kTextCenter, kTextTop, 2);
    }
    if (s.distances.isEmpty()) return;
    AcGePoint3dArray natural, design;
    for (int j = 0; j < s.distances.length(); ++j) {
        // Elevations become heights above the frame's lower edge at the same scale as the
        // distances: 103.4 over a bottom of 96 is drawn 7.4 up.
        natural.append(AcGePoint3d(X0 + s.distances[j], Y0 + s.naturals[j] - B, 0));
        design.append(AcGePoint3d(X0 + s.distances[j], Y0 + s.designs[j] - B, 0));
    }
    AddPolyline(natural, false, 2);
    AddPolyline(design, false, 3);
}

struct SectionRow {
    double fill = 0, cut = 0;
    int section = 0;  // its place in the section list
};

}  // namespace

int GetSectionSpacing(AcDbObjectId a, AcDbObjectId b, double& spacing)
{
    AcDbLine* pA = nullptr;
    if (acdbOpenObject(pA, a, AcDb::kForRead) != Acad::eOk) return 0;
    const AcGePoint3d S = pA->startPoint(), E = pA->endPoint();
    pA->close();
    AcDbCurve* pB = nullptr;
    if (acdbOpenObject(pB, b, AcDb::kForRead) != Acad::eOk) return 0;
    const double length = S.distanceTo(E);
    int found = 0;
    double sum = 0;
    // A line without length has no direction, and the division below would fail.
    if (length > 0) {
        const AcGeVector3d u = (E - S) / length, n(-u.y, u.x, 0);
        const double step = length / 10;
        for (int i = 0; i * step < length; ++i) {
            const AcGePoint3d P = S + u * (i * step);
            AcDbLine probe(P, P + n);
            AcGePoint3dArray crossings;
            // Both operands are extended, so the unit-long probe acts as a full line and b is met
            // even beyond its ends. Only the first crossing is measured.
            pB->intersectWith(&probe, AcDb::kExtendBoth, crossings);
            if (crossings.isEmpty()) continue;
            sum += P.distanceTo(crossings[0]);
            ++found;
        }
    }
    pB->close();
    if (found == 0) return 0;
    spacing = sum / found;
    return 1;
}

int GetZrAndSjHeight(const AcDbObjectIdArray& sections, int k, const SampleIndex& index, double& fill, double& cut,
                     double& spacing)
{
    spacing = 0;
    if (k < 0 || k >= sections.length()) return 0;
    // The spacing is settled before the samples are read, so a section with no measurable distance
    // to its follower yields no areas either. The last section has no follower and keeps 0.
    if (k < sections.length() - 1 && !GetSectionSpacing(sections[k], sections[k + 1], spacing)) return 0;
    SectionSamples s;
    if (!ReadSamples(sections[k], index, s)) return 0;
    // The return value counts failures and sets how often the message is printed; the areas are
    // still handed back as a success.
    const int failed = IntegrateSectionAreas(s.length, s.distances, s.naturals, s.designs, fill, cut);
    for (int i = 0; i < failed; ++i) acutPrintf(_T("\n错误在函数 GetZrAndSjHeight中出现错误"));
    return 1;
}

void cmdSectionDrawings()
{
    CLayer layer(_T("土方"), _T("土方断面"), 1);
    CString root;
    GetSoftPath(root);
    AcDbObjectId gctl;
    dist_blk_insertFromdwg(root + _T("Sys\\gctl.dwg"), _T("gctl"), gctl);
    if (gctl.isNull()) {
        acutPrintf(_T("\n没有找\"gctl.dwg\"文件"));
        return;
    }
    AcGePoint3d inside;
    AcDbObjectId region;
    CTfQyDmDict record;
    if (!PointPrompt(_T("\n在封闭区域内选一点:"), inside) || !FindRegionAtPoint(inside, region) || region.isNull() ||
        !record.GetFrom(region))
        return;
    AcGePoint3d maxPoint, minPoint;
    GetEntExt(region, maxPoint, minPoint);
    // Columns of drawings stand 1.5 times the region's larger extent apart: a region of 200 by 120
    // gives 300.
    const double S = 1.5 * std::max(maxPoint.x - minPoint.x, maxPoint.y - minPoint.y);
    dist_ent_highlight(region);
    AcGePoint3d P0;
    const bool placed = PointPrompt(_T("\n指定标注位置:"), P0);
    dist_ent_unhighlight(region);
    if (!placed) return;
    AcDbObjectIdArray sections = record.ids;
    DropDeadSections(sections);
    const int k = SectionColumnLength(sections.length());
    SampleIndex index;
    index.Build();
    // Each drawing stands max(100, its frame height + 20) below the one above it in its column, so that tall
    // frames do not overlap.
    double y = P0.y;
    for (int i = 0; i < sections.length(); ++i) {
        // The first drawing of a column stands at the picked height without any drop; the later
        // ones step down from it.
        if (i % k == 0) y = P0.y;
        SectionSamples s;
        if (!ReadSamples(sections[i], index, s)) {
            // An unreadable section still uses up a place 100 high, so the gap shows and later
            // numbers keep to the list.
            if (i % k != 0) y -= 100;
            continue;
        }
        // These are the same limits DrawSection works out for itself. The two must stay alike,
        // because the test below protects its tick loops and its conversion of B to int.
        const double B = std::trunc(std::min(s.naturalMin, s.designMin) - 7);
        const double H = std::trunc(std::max(s.naturalMax, s.designMax) + 7) - B;
        // An elevation or a length far off would make the scales endless: the section is left out.
        if (!(H <= kMaxProfileTicks) || !(std::fabs(B) < 1e9) || !(std::max(s.length, 100.0) / 5 <= kMaxProfileTicks)) {
            acutPrintf(_T("\n断面%d的标高或长度超出范围,刻度超过上限%d个,未绘制"), i + 1, kMaxProfileTicks);
            if (i % k != 0) y -= 100;
            continue;
        }
        // The origin is the lower-left corner, so the drop includes this frame's own height: H of
        // 21 drops 100, H of 95 drops 115 and leaves 20 between the frames.
        if (i % k != 0) y -= std::max(100.0, H + 20);
        DrawSection(AcGePoint3d(P0.x + (i / k) * S, y, 0), i + 1, s, gctl);
    }
}

void cmdSectionTable()
{
    SectionTableChoice choice;
    if (!RunSettingsDialog<CDmtfJsDlg>(choice)) return;
    CLayer layer(_T("土方"), _T("土方统计表"), 1);
    dist_ent_highlight(choice.region);
    CTfqy region;
    CTfQyDmDict record;
    AcGePoint3d P0;
    // The point is asked for last, so a region without a usable record or with fewer than two
    // sections ends the command before any prompt.
    if (!region.GetFrom(choice.region) || !record.GetFrom(choice.region) || record.ids.length() < 2 ||
        !PointPrompt(_T("\n指定标注位置:"), P0)) {
        dist_ent_unhighlight(choice.region);
        return;
    }
    dist_ent_unhighlight(choice.region);
    AcDbObjectIdArray sections = record.ids;
    DropDeadSections(sections);
    SampleIndex index;
    index.Build();
    AcArray<SectionRow> rows;
    for (int k = 0; k < sections.length(); ++k) {
        SectionRow row;
        double spacing = 0;
        // Rows can be fewer than sections, so each row remembers its place for the spacing
        // measured later.
        row.section = k;
        if (GetZrAndSjHeight(sections, k, index, row.fill, row.cut, spacing)) rows.append(row);
    }
    if (rows.length() < 2) return;
    const double W = 24, H = 6, h = 2.5;
    const AcDbObjectId style = SuiteTextStyle();
    CString text;
    text.Format(_T("区域-%d 土方量汇总表"), region.number);
    AcDbObjectId id;
    // Six columns of 24 make the table 144 wide, so 72 centres the title over it.
    AddLabelText(AcGePoint3d(P0.x + 72, P0.y + 2.5, 0), text, kTextCenter, kTextBottom, 5.0, 1, 0, id);
    const ACHAR* const headings[6] = {_T("断面号"),      _T("填方面积(m^2)"), _T("挖方面积(m^2)"),
                                      _T("平均间距(m)"), _T("填方(m^3)"),     _T("挖方(m^3)")};
    for (int c = 0; c < 6; ++c) DrawTableCell(P0.x + c * W, P0.y, 0, W, H, headings[c], h, style);
    double fillTotal = 0, cutTotal = 0;
    double y = P0.y - H;
    // Each line of the table covers two neighbouring rows; n rows give n - 1 lines.
    for (int r = 0; r + 1 < rows.length(); ++r, y -= H) {
        const SectionRow& a = rows[r];
        const SectionRow& b = rows[r + 1];
        // The spacing of a pair is taken between the two sections its rows came from, also when a section
        // between them could not be computed.
        double spacing = 0;
        GetSectionSpacing(sections[a.section], sections[b.section], spacing);
        const double fill = SectionVolume(choice.formula, a.fill, b.fill, spacing);
        const double cut = SectionVolume(choice.formula, a.cut, b.cut, spacing);
        fillTotal += fill;
        cutTotal += cut;
        CString cells[6];
        cells[0].Format(_T("%d-%d"), r + 1, r + 2);
        cells[1].Format(_T("%0.2f"), a.fill + b.fill);
        cells[2].Format(_T("%0.2f"), a.cut + b.cut);
        cells[3].Format(_T("%0.2f"), spacing);
        cells[4].Format(_T("%0.2f"), fill);
        cells[5].Format(_T("%0.2f"), cut);
        for (int c = 0; c < 6; ++c) DrawTableCell(P0.x + c * W, y, 0, W, H, cells[c], h, style);
    }
    // The loop has already moved y below the last pair. The totals add unrounded volumes, so they
    // can differ in the last digit from the sum of the printed ones.
    CString cells[6] = {_T("合计")};
    cells[4].Format(_T("%0.2f"), fillTotal);
    cells[5].Format(_T("%0.2f"), cutTotal);
    for (int c = 0; c < 6; ++c) DrawTableCell(P0.x + c * W, y, 0, W, H, cells[c], h, style);
}
