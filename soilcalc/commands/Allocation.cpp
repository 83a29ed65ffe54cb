/*
 * Sums the cut and fill stored on cell label blocks over allocation regions, and draws the labels,
 * arrows and circles used to plan haulage. Cells() reads the blocks into a plain list, NetVolume()
 * filters that list by region, and the commands turn the result into text. A label keeps its
 * region's id in a record, which is how the refresh command later recomputes it, so regions come
 * first, labels second, refreshing last. The number of extreme points lives in g_extremeCount and
 * carries over from one call to the next.
 */
#include "soilcalc/commands/Allocation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/commands/DrawD.h"
#include "base/curve/PtInRegion.h"
#include "base/entity/EntityOps.h"
#include "base/layer/DistLayer.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbTexts.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/Regions.h"

namespace {

// Text height in drawing units, shared by region labels and both arrow texts.
const double kTextHeight = 15.0;

// A cell's position (its label block's insertion point) with its region and volumes.
struct Cell {
    // A cell counts in full or not at all by this one point, even if its outline straddles a
    // region's edge.
    AcGePoint3d at;
    int number = 0;
    double cut = 0, fill = 0;  // magnitudes
};

// Every cell label block carrying its cut and fill.
std::vector<Cell> Cells()
{
    std::vector<Cell> cells;
    AcDbObjectIdArray blocks;
    SelectOnLayer(_T("INSERT"), EarthworkLayer(_T("土方标注")), blocks);
    for (int i = 0; i < blocks.length(); ++i) {
        CTfwgDict2 record;
        double cut = 0, fill = 0;
        // A block without a readable earthwork record is no cell and is passed over.
        if (!record.GetFrom(blocks[i], cut, fill)) continue;
        AcDbBlockReference* pRef = nullptr;
        if (acdbOpenObject(pRef, blocks[i], AcDb::kForRead) != Acad::eOk) continue;
        // Signs are dropped here so that NetVolume can subtract fill from cut however the record
        // signs them.
        cells.push_back({pRef->position(), record.number, std::fabs(cut), std::fabs(fill)});
        pRef->close();
    }
    return cells;
}

// Positive means more cut than fill: cells of 120 cut and 20 fill, and 0 cut and 150 fill, give
// 120 - 170 = -50.
double NetVolume(AcDbObjectId region, const std::vector<Cell>& cells)
{
    double cut = 0, fill = 0;
    AcDbExtents box;
    AcDbEntity* pEnt = nullptr;
    // Stays false when the region cannot be opened or has no extents; every cell then goes to the
    // full inside test.
    bool bounded = false;
    if (acdbOpenAcDbEntity(pEnt, region, AcDb::kForRead) == Acad::eOk) {
        bounded = pEnt->getGeomExtents(box) == Acad::eOk;
        pEnt->close();
    }
    for (const Cell& c : cells) {
        // Cells outside the region's extents cannot lie in it.
        if (bounded && (c.at.x < box.minPoint().x || c.at.x > box.maxPoint().x || c.at.y < box.minPoint().y ||
                        c.at.y > box.maxPoint().y))
            continue;
        if (!PtInEntity(c.at, region)) continue;
        cut += c.cut;
        fill += c.fill;
    }
    return cut - fill;
}

CString Volume(double value)
{
    CString text;
    text.Format(_T("%0.2f"), value);
    return text;
}

AcDbObjectId Label(AcGePoint3d at, const CString& text, int horizontal, int vertical, double rotation)
{
    AcDbObjectId id;
    AddLabelText(at, text, horizontal, vertical, kTextHeight, 1, rotation, id);
    return id;
}

void AddArrow(AcGePoint3d S, AcGePoint3d E, const CString& volume)
{
    // Start and end at the same point have no direction, and normalising a zero vector is
    // meaningless, so the arrow then points along X.
    const AcGeVector3d u = (E - S).length() > 0 ? (E - S).normal() : AcGeVector3d(1, 0, 0);
    const AcGePoint3d T = E + u * 8.0;
    AcDbPolyline* pPline = new AcDbPolyline();
    pPline->setDatabaseDefaults();
    pPline->addVertexAt(0, AcGePoint2d(S.x, S.y));
    pPline->addVertexAt(1, AcGePoint2d(E.x, E.y));
    // The repeated vertex at E starts 3 wide and tapers to 0 at T, which makes the head, 8 long
    // and beyond the picked end.
    pPline->addVertexAt(2, AcGePoint2d(E.x, E.y), 0, 3.0, 0);
    pPline->addVertexAt(3, AcGePoint2d(T.x, T.y));
    AcDbObjectId id;
    if (!AddEntToDb(pPline, id)) delete pPline;
    double a = std::atan2(u.y, u.x);
    if (a < 0) a += 2 * AcGe::kPi;
    AcGeVector3d w(-u.y, u.x, 0);
    double angle = a;
    // Right to left, the texts turn half round so that they read left to right, the volume still above.
    if (a > AcGe::kPi / 2 && a < 3 * AcGe::kPi / 2) {
        w = AcGeVector3d(u.y, -u.x, 0);
        angle = a + AcGe::kPi;
    }
    // For S (0,0) and E (100,0), T is (108,0) and M (54,0): the volume stands at (54,1), the
    // distance "100.00" at (54,-1). The distance leaves out the head.
    const AcGePoint3d M = S + (T - S) / 2;
    Label(M + w, volume, kTextCenter, kTextBottom, angle);
    Label(M - w, Volume(S.distanceTo(E)), kTextCenter, kTextTop, angle);
}

struct Ranked {
    AcGePoint3d at;
    double value;
};

// Sorts the caller's list in place, largest first, and circles the leading entries; a short list
// gives fewer circles, a count of zero or less none.
void Mark(std::vector<Ranked>& list, int count, int colour)
{
    std::stable_sort(list.begin(), list.end(), [](const Ranked& a, const Ranked& b) { return a.value > b.value; });
    for (int i = 0; i < std::min<int>(count, static_cast<int>(list.size())); ++i) {
        AcDbCircle* pCircle = new AcDbCircle(list[i].at, AcGeVector3d::kZAxis, 2.0);
        pCircle->setDatabaseDefaults();
        pCircle->setColorIndex(static_cast<Adesk::UInt16>(colour));
        AcDbObjectId id;
        // An entity the database did not take is still owned here.
        if (!AddEntToDb(pCircle, id)) delete pCircle;
    }
}

}  // namespace

// Reads all label blocks anew on each call; code handling several regions in this file shares one
// Cells() list instead.
double AllocationNetVolume(AcDbObjectId region) { return NetVolume(region, Cells()); }

void cmdAllocationRegions()
{
    CLayer layer(_T("土方"), _T("调配区域"), 1);
    const CString regionLayer = EarthworkLayer(_T("调配区域"));
    for (;;) {
        // acedInitGet holds for one input call, so the keyword is set again in each round.
        acedInitGet(0, _T("D"));
        ads_name name;
        ads_point picked;
        const int rc = acedEntSel(_T("\n选择闭合多段线[绘制(D)]:"), name, picked);
        AcDbObjectId id;
        if (rc == RTKWORD) {
            DrawD(id, 1);
        } else if (rc == RTNORM) {
            acdbGetObjectId(id, name);
        }
        // Enter, a cancel, a missed pick or an abandoned drawing all leave id null and end the
        // command.
        if (id.isNull()) return;
        ChangeEntLayer(id, regionLayer);
    }
}

void cmdLabelAllocation()
{
    CLayer layer(_T("土方"), _T("调配区域"), 1);
    AcDbObjectIdArray regions;
    SelectOnLayer(_T("LWPOLYLINE"), EarthworkLayer(_T("调配区域")), regions);
    // Regions and cells are read once, before the first pick, and serve every label placed in this
    // run.
    const std::vector<Cell> cells = Cells();
    ads_point p;
    while (acedGetPoint(nullptr, _T("\n指定标注位置:"), p) == RTNORM) {
        const AcGePoint3d at(p[X], p[Y], 0);
        for (int i = 0; i < regions.length(); ++i) {
            if (!PtInEntity(at, regions[i])) continue;
            const AcDbObjectId text = Label(at, Volume(NetVolume(regions[i], cells)), kTextCenter, kTextVertMid, 0);
            CTfTpDimTextDict record;
            // Ties the text to its region, without which cmdRefreshAllocation would skip it.
            record.region = regions[i];
            if (!text.isNull()) record.SetTo(text);
            // Where regions overlap, the first one found gets the label.
            break;
        }
    }
}

void cmdRefreshAllocation()
{
    AcDbObjectIdArray texts;
    SelectOnLayer(_T("TEXT"), EarthworkLayer(_T("调配区域")), texts);
    const std::vector<Cell> cells = Cells();
    for (int i = 0; i < texts.length(); ++i) {
        CTfTpDimTextDict record;
        // Texts on the layer that carry no region record are left as they are.
        if (!record.GetFrom(texts[i])) continue;
        AcDbText* pText = nullptr;
        if (acdbOpenObject(pText, texts[i], AcDb::kForWrite) != Acad::eOk) continue;
        pText->setTextString(Volume(NetVolume(record.region, cells)));
        pText->close();
    }
}

void cmdAllocationArrows()
{
    CLayer layer(_T("土方"), _T("调配标注"), 1);
    for (;;) {
        ads_point s, e;
        ACHAR volume[512] = {0};
        // The volume is typed text, not computed; the 1 lets it contain spaces. Any answer but a
        // normal one ends the loop.
        if (acedGetPoint(nullptr, _T("\n指定起点:"), s) != RTNORM || acedGetPoint(s, _T("\n指定终点:"), e) != RTNORM ||
            acedGetString(1, _T("\n输入土方量:"), volume) != RTNORM)
            return;
        AddArrow(AcGePoint3d(s[X], s[Y], s[Z]), AcGePoint3d(e[X], e[Y], e[Z]), volume);
    }
}

void cmdExtremePoints()
{
    CString prompt;
    prompt.Format(_T("\n输入极限点数量[%d]:"), g_extremeCount);
    int count = g_extremeCount;
    const int rc = acedGetInt(prompt, &count);
    // Enter keeps the previous count; a cancel leaves before any old circle is deleted.
    if (rc != RTNORM && rc != RTNONE) return;
    if (rc == RTNORM) g_extremeCount = count;
    const CString layerName = EarthworkLayer(_T("极限点"));
    AcDbObjectIdArray old;
    SelectOnLayer(_T("CIRCLE"), layerName, old);
    // Every circle on this layer goes first, so repeated runs do not pile up marks.
    for (int i = 0; i < old.length(); ++i) DeleteEnt(old[i]);
    CLayer layer(_T("土方"), _T("极限点"), 1);
    const std::vector<Cell> cells = Cells();
    AcDbObjectIdArray regionIds;
    AcArray<int> numbers;
    CollectRegions(regionIds, numbers);
    for (int n = 0; n < numbers.length(); ++n) {
        std::vector<Ranked> cuts, fills;
        for (const Cell& c : cells) {
            if (c.number != numbers[n]) continue;
            // A cell of 80 cut and 30 fill ranks among the cuts with 50; equal volumes rank among
            // the fills with 0.
            if (c.cut > c.fill)
                cuts.push_back({c.at, c.cut - c.fill});
            else
                fills.push_back({c.at, c.fill - c.cut});
        }
        Mark(cuts, g_extremeCount, 1);
        Mark(fills, g_extremeCount, 2);
    }
}

void cmdShowAllocationLayers()
{
    CStringArray names;
    names.Add(EarthworkLayer(_T("土方区域")));
    names.Add(EarthworkLayer(_T("土方零线")));
    names.Add(EarthworkLayer(_T("极限点")));
    CString current;
    // The current layer joins the names so that it is not closed with the others.
    if (CDistLayer::GetCurrentLayerName(current)) names.Add(current);
    CDistLayer::CloseOtherLayerByName(names);
}
