/*
 * Draws two tables of cut and fill volumes from data already stored in the drawing. The strip
 * table sums the cell blocks of one region by grid column, is laid out along that region's own
 * axes, and is then slid so that its columns line up with the grid. The summary table has a row
 * for each region, joining the totals of the region record with the volumes parsed from slope
 * label texts, and a closing row of sums. Both take their text size from the label unit, and both
 * finish collecting before they create entities.
 */
#include "soilcalc/commands/EarthworkTables.h"

#include <climits>
#include <cmath>
#include <map>

#include "base/block/BlockAttributes.h"
#include "base/curve/PointGeometry.h"
#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "soilcalc/core/SlopeLabel.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/CellEarthwork.h"
#include "soilcalc/regions/LabelTexts.h"
#include "soilcalc/regions/Regions.h"

namespace {

AcDbObjectId AddText(AcGePoint3d at, const CString& text, AcDbTextHorzMode h, AcDbTextVertMode v, double height,
                     double rotation, double widthFactor, AcDbObjectId style)
{
    return AddAlignedText(at, text, h, v, height, rotation, widthFactor, style);
}

CString Fixed2(double v)
{
    CString text;
    text.Format(_T("%0.2f"), v);
    return text;
}

// Keeps failed creations out of the list that is later grouped and moved.
void Append(AcDbObjectIdArray& ids, AcDbObjectId id)
{
    if (!id.isNull()) ids.append(id);
}

}  // namespace

void DrawTableCell(double x, double y, double z, double width, double height, const CString& text, double textHeight,
                   AcDbObjectId style)
{
    // The first star splits the text and is itself dropped. The two lines are centred at a quarter
    // and three quarters of the height: in a cell 20 high they sit 5 and 15 below the top. Without
    // a star the text is centred at 10.
    const int star = text.Find(_T('*'));
    if (star < 0) {
        AddText(AcGePoint3d(x + width / 2, y - height / 2, z), text, kTextCenter, kTextVertMid, textHeight, 0, 0,
                style);
    } else {
        AddText(AcGePoint3d(x + width / 2, y - height / 4, z), text.Left(star), kTextCenter, kTextVertMid, textHeight,
                0, 0, style);
        AddText(AcGePoint3d(x + width / 2, y - 3 * height / 4, z), text.Mid(star + 1), kTextCenter, kTextVertMid,
                textHeight, 0, 0, style);
    }
    AcDbPolyline* pFrame = new AcDbPolyline();
    pFrame->setDatabaseDefaults();
    const AcGePoint2d corners[4] = {{x, y}, {x + width, y}, {x + width, y - height}, {x, y - height}};
    for (unsigned i = 0; i < 4; ++i) pFrame->addVertexAt(i, corners[i]);
    // The vertices are two-dimensional, so the height of the frame has to be set separately.
    pFrame->setElevation(z);
    pFrame->setClosed(Adesk::kTrue);
    AcDbObjectId id;
    // The database owns the polyline only once it has been added; after a failure it still belongs
    // to this function.
    if (!AddEntToDb(pFrame, id)) delete pFrame;
}

void MoveEntities(const AcDbObjectIdArray& ids, AcGePoint3d from, AcGePoint3d to)
{
    const AcGeMatrix3d move = AcGeMatrix3d::translation(to - from);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* pEnt = nullptr;
        // An entity that cannot be opened for write, for example on a locked layer, stays where it
        // is while the others move.
        if (acdbOpenObject(pEnt, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        pEnt->transformBy(move);
        pEnt->close();
    }
}

void GetBlockPosition(AcDbObjectId block, AcGePoint3d& point)
{
    point = AcGePoint3d::kOrigin;
    AcDbBlockReference* pRef = nullptr;
    if (acdbOpenObject(pRef, block, AcDb::kForRead) != Acad::eOk) return;
    point = pRef->position();
    pRef->close();
}

// Writes one number centred on the point, at half the label unit, and adds its id to the list.
// With thousands equal to 1 the value is divided first, so 2500 is written as 2.5 in the given
// decimals.
void WriteColumnValue(AcGePoint3d point, double value, int thousands, int decimals, double rotation,
                      AcDbObjectIdArray& ids)
{
    const double h = g_labelUnit > 0 ? g_labelUnit : UpdateLabelUnit();
    Append(ids, AddText(point, FormatFixed(thousands == 1 ? value / 1000 : value, decimals), kTextCenter, kTextVertMid,
                        0.5 * h, rotation, 0, SuiteTextStyle()));
}

// The table is first built at the picked point in the region's directions and moved into line with
// the grid at the very end. Leaving before the drawing part, through a cancelled prompt or a
// region without record or cells, adds nothing to the drawing.
void cmdStripTable()
{
    CLayer layer(_T("土方"), _T("土方统计表"), 1);
    AcDbObjectIdArray regionIds;
    AcArray<int> numbers;
    CollectRegions(regionIds, numbers);
    if (numbers.isEmpty()) return;
    int number = numbers[0];
    CString prompt;
    prompt.Format(_T("\n输入区域编号<%d>:"), number);
    const int rc = acedGetInt(prompt, &number);
    // Enter gives RTNONE and keeps the first region's number as the default.
    if (rc != RTNORM && rc != RTNONE) return;
    ads_point picked;
    if (acedGetPoint(nullptr, _T("\n表格位置"), picked) != RTNORM) return;
    const AcGePoint3d P(picked[X], picked[Y], picked[Z]);
    const double h = UpdateLabelUnit();
    const AcDbObjectId region = FindRegionByNumber(number);
    CTfqy record;
    if (region.isNull() || !record.GetFrom(region)) return;
    // Unit vectors along the two grid directions. They come from separate angles, so the table
    // also follows a skewed grid. One table column is as wide as the spacing along u, which is
    // what lets it match the grid columns.
    const AcGeVector3d u(std::cos(record.alpha), std::sin(record.alpha), 0);
    const AcGeVector3d v(std::cos(record.beta), std::sin(record.beta), 0);
    const double e = record.spacingH, f = record.spacingV;

    AcDbObjectIdArray cells;
    SelectRegionCellBlocks(record.number, cells);
    if (cells.isEmpty()) return;
    // The map sorts by column number, so the entries copied from it below run in ascending order.
    std::map<int, EARTHWORK> columns;
    EARTHWORK totals;
    AcGePoint3d reference;
    bool haveReference = false;
    int smallest = 0;
    for (int i = 0; i < cells.length(); ++i) {
        CString text;
        if (!GetAttValueByTag(cells[i], _T("列号"), text)) continue;
        const int column = static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
        // Remembers the position of a cell in the lowest column, the point the finished table is
        // aligned to.
        if (!haveReference || column < smallest) {
            smallest = column;
            GetBlockPosition(cells[i], reference);
            haveReference = true;
        }
        double cut = 0, fill = 0;
        // A cell whose volumes cannot be read adds to neither its column nor the total.
        if (!CTfwgDict2().GetFrom(cells[i], cut, fill)) continue;
        totals.cut += cut;
        totals.fill += fill;
        columns[column].cut += cut;
        columns[column].fill += fill;
    }
    AcArray<EARTHWORK> entries;
    for (const auto& [column, sums] : columns) entries.append(sums);
    // The total goes last, so one loop can write it like a further column.
    entries.append(totals);
    const int n = static_cast<int>(columns.size());
    // One column for the captions, n for the grid columns and one for the total. Five grid columns
    // at a spacing of 20 give a length of 140.
    const double L = (n + 2) * e;
    const AcDbObjectId style = SuiteTextStyle();

    AcDbObjectIdArray ids;
    AcDbObjectId id;
    CString title;
    title.Format(_T("土方区域－%d"), record.number);
    AddLabelText(P + (L / 2) * u + 2 * v, title, kTextCenter, kTextBase, 4.0, 1, record.alpha, id);
    Append(ids, id);
    for (double down : {0.0, f / 2, f}) Append(ids, AddLineEntity(P - down * v, P + L * u - down * v));
    // Step 0 writes the captions, steps 1 to n the grid columns and step n + 1 the total, which is
    // why the values are read at i - 1. Each step draws only its left border; the right edge of
    // the table is added after the loop.
    for (int i = 0; i <= n + 1; ++i) {
        const AcGePoint3d E = P + i * e * u;
        Append(ids, AddLineEntity(E, E - f * v));
        // Centres of the upper and lower half of the column, a quarter and three quarters of the
        // height down.
        const AcGePoint3d upper = E + (e / 2) * u - (f / 4) * v, lower = E + (e / 2) * u - (3 * f / 4) * v;
        if (i == 0) {
            Append(ids, AddText(upper, _T("填方(+)m^3"), kTextCenter, kTextVertMid, 0.5 * h, record.alpha, 0, style));
            Append(ids, AddText(lower, _T("挖方(-)m^3"), kTextCenter, kTextVertMid, 0.5 * h, record.alpha, 0, style));
            continue;
        }
        WriteColumnValue(upper, entries[i - 1].fill, 0, 3, record.alpha, ids);
        WriteColumnValue(lower, entries[i - 1].cut, 0, 3, record.alpha, ids);
    }
    CString closing;
    closing.Format(_T("合计m^3(取土:%s  弃土:%s)"), g_borrowVolume.GetString(), g_spoilVolume.GetString());
    AddLabelText(P + (L - e / 2) * u, closing, kTextCenter, kTextBottom, 1.5, 1, record.alpha, id);
    Append(ids, id);
    Append(ids, AddLineEntity(P + L * u, P + L * u - f * v));
    makegroup(ids);
    // Q is the middle of the first grid column, after the caption column and half a width. Its
    // foot on the line through the reference along u differs from the reference only along u, so
    // the move slides the table lengthwise and keeps its distance from the grid. With u = (1, 0),
    // spacing 20, P = (0, 0) and reference (100, 50), Q is (30, 0), the foot (30, 50) and the
    // shift (70, 0), which puts that column's centre at x = 100.
    const AcGePoint3d Q = P + 1.5 * e * u;
    AcGePoint3d foot;
    GetPerPt(reference, reference + u, Q, 0, foot);
    MoveEntities(ids, foot, reference);
}

void cmdSummaryTable()
{
    CLayer layer(_T("土方"), _T("土方统计表"), 1);
    AcDbObjectIdArray regionIds;
    AcArray<int> numbers;
    CollectRegions(regionIds, numbers);
    if (numbers.isEmpty()) {
        acutPrintf(_T("\n没有定义土方区域"));
        return;
    }
    AcDbObjectIdArray texts;
    SelectOnLayer(_T("TEXT"), EarthworkLayer(_T("土方边坡")), texts);
    std::map<int, std::pair<double, double>> slopes;  // region → cut, fill
    for (int i = 0; i < texts.length(); ++i) {
        AcDbText* pText = nullptr;
        if (acdbOpenObject(pText, texts[i], AcDb::kForRead) != Acad::eOk) continue;
        const CString text = pText->textStringConst();
        pText->close();
        SlopeLabel label;
        // Other texts on the slope layer fail to parse and are passed over.
        if (!ParseSlopeLabel(text, label)) continue;
        // A region number no int holds belongs to no region.
        const double region = TextToNumber(label.region);
        // The negated test also turns away a value that is not a number; casting that or an
        // oversized value to int would be undefined.
        if (!(std::fabs(region) < INT_MAX)) continue;
        // Several labels of one region add up, and the first one starts from zero sums.
        auto& sums = slopes[static_cast<int>(region)];
        sums.first += TextToNumber(label.cut);
        sums.second += TextToNumber(label.fill);
    }
    ads_point picked;
    if (acedGetPoint(nullptr, _T("\n指定插入点:"), picked) != RTNORM) return;
    const double x = picked[X], y = picked[Y], z = picked[Z];
    // Sizes follow the label unit. With h = 2 a column is 20 wide and a row 4 high; the seven
    // columns span 140, and the title is centred at 3.5 columns, or 70.
    const double h = UpdateLabelUnit(), W = 10 * h, H = 2 * h;
    const AcDbObjectId style = SuiteTextStyle();
    AddText(AcGePoint3d(x + 3.5 * W, y + 3 * h, z), _T("土方合计表"), kTextCenter, kTextVertMid, 3 * h, 0, 0.8, style);
    DrawTableCell(x, y, z, W, 2 * H, _T("区域编号"), h, style);
    const ACHAR* groups[3] = {_T("场地土方(M3)"), _T("边坡土方(M3)"), _T("土方合计(M3)")};
    for (int g = 0; g < 3; ++g) {
        // Each group covers two columns after the region column, so the groups start at columns 1,
        // 3 and 5.
        const double gx = x + (1 + 2 * g) * W;
        DrawTableCell(gx, y, z, 2 * W, H, groups[g], h, style);
        DrawTableCell(gx, y - H, z, W, H, _T("挖方"), h, style);
        DrawTableCell(gx + W, y - H, z, W, H, _T("填方"), h, style);
    }
    double sums[6] = {0, 0, 0, 0, 0, 0};
    // Declared outside the loop because its final value places the closing row.
    int row = 0;
    for (; row < numbers.length(); ++row) {
        // The header takes two rows. With H = 4, row index 3 begins 8 + 12 = 20 below the
        // insertion point.
        const double top = y - 2 * H - row * H;
        CString text;
        text.Format(_T("%d"), numbers[row]);
        DrawTableCell(x, top, z, W, H, text, h, style);
        CTfqy record;
        // A region without a record keeps its numbered row but gets no values, and its slope
        // volumes stay out of the sums too.
        if (!record.GetFrom(regionIds[row])) {
            acutPrintf(_T("\n %d号土方区域没有计算土方量"), numbers[row]);
            continue;
        }
        const auto slope = slopes.count(numbers[row]) ? slopes[numbers[row]] : std::make_pair(0.0, 0.0);
        // The order must match the header: cut before fill, for the site, the slopes and both
        // together.
        const double values[6] = {record.cutTotal,
                                  record.fillTotal,
                                  slope.first,
                                  slope.second,
                                  record.cutTotal + slope.first,
                                  record.fillTotal + slope.second};
        for (int c = 0; c < 6; ++c) {
            sums[c] += values[c];
            DrawTableCell(x + (1 + c) * W, top, z, W, H, Fixed2(values[c]), h, style);
        }
    }
    const double top = y - 2 * H - row * H;
    DrawTableCell(x, top, z, W, H, _T("总计"), h, style);
    for (int c = 0; c < 6; ++c) DrawTableCell(x + (1 + c) * W, top, z, W, H, Fixed2(sums[c]), h, style);
}
