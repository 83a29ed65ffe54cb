// K37_tfqy: regions defined outline after outline, each a picked or drawn closed polyline with its number
// and marker.
#include "base/commands/DrawD.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "soilcalc/commands/Commands.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/Regions.h"

namespace {

// The outline the user draws (closed, on the current layer); null when none
// resulted.
AcDbObjectId DrawOutline()
{
    AcDbObjectId drawn;
    DrawD(drawn, 1);
    return drawn;
}

// The outline the user picks (moved onto the region layer) or draws; null when
// the command ends. A picked entity other than a lightweight polyline is
// refused and asked again.
AcDbObjectId TakeOutline(const CString& regionLayer)
{
    for (;;) {
        // Keywords hold only for the next input call, so they are set again on each pass.
        acedInitGet(0, _T("D"));
        ads_name name;
        ads_point picked;
        int rc = acedEntSel(_T("\n选择需进行土方计算的区域边界[绘制/(D)]:"), name, picked);
        if (rc == RTKWORD) {
            // RTKWORD tells only that a keyword was given; its text has to be fetched separately.
            ACHAR keyword[32] = {0};
            acedGetInput(keyword, 32);
            if (CString(keyword) != _T("D")) return AcDbObjectId::kNull;
            return DrawOutline();
        }
        // Anything but a successful pick ends the command, a click on empty space included.
        if (rc != RTNORM) return AcDbObjectId::kNull;
        AcDbObjectId id;
        acdbGetObjectId(id, name);
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead) != Acad::eOk) continue;
        const bool isPolyline = pEnt->isKindOf(AcDbPolyline::desc());
        // The entity is closed before its layer is changed, because an object still open for read
        // cannot be opened for write.
        pEnt->close();
        if (!isPolyline) {
            acutPrintf(_T("选择错误,请重新选择!"));
            continue;
        }
        ChangeEntLayer(id, regionLayer);
        return id;
    }
}

// Puts a red circle and the region number at the centre of the outline's extents: a box from (0,
// 0) to (40, 20) gives (20, 10). For a concave outline this point can lie outside it. Sizes scale
// with g_labelUnit, so that has to be up to date before the call.
void DrawRegionMarker(AcDbObjectId outline, int number)
{
    AcGePoint3d maxPoint, minPoint;
    if (!GetEntExt(outline, maxPoint, minPoint)) return;
    AcGePoint3d centre((maxPoint.x + minPoint.x) / 2, (maxPoint.y + minPoint.y) / 2, (maxPoint.z + minPoint.z) / 2);
    AcDbCircle* pCircle = new AcDbCircle(centre, AcGeVector3d::kZAxis, 6 * g_labelUnit);
    pCircle->setDatabaseDefaults();
    pCircle->setColorIndex(1);
    AcDbObjectId id;
    // Circle and text are added independently; whichever fails is deleted here, as the drawing did
    // not take it over.
    if (!AddEntToDb(pCircle, id)) delete pCircle;
    CString text;
    text.Format(_T("%d"), number);
    AcDbText* pText = new AcDbText();
    pText->setDatabaseDefaults();
    pText->setTextString(text);
    pText->setHeight(10 * g_labelUnit);
    pText->setPosition(centre);
    pText->setHorizontalMode(kTextCenter);
    pText->setVerticalMode(kTextVertMid);
    // With a centred justification AutoCAD places the text by its alignment point and not by its
    // position, so this must be set as well.
    pText->setAlignmentPoint(centre);
    if (!AddEntToDb(pText, id)) delete pText;
}

}  // namespace

// Repeats outline, number, record and marker until the user ends one of the prompts. Regions
// finished before that remain.
void cmdDefineRegion()
{
    // Refreshes the unit that sizes the markers drawn below.
    UpdateLabelUnit();
    // A drawn outline gets its layer from this current layer, while a picked one is moved there by
    // TakeOutline.
    CLayer layer(_T("土方"), _T("土方区域"), 1);
    const CString regionLayer = EarthworkLayer(_T("土方区域"));
    AcDbObjectIdArray ids;
    AcArray<int> used;
    CollectRegions(ids, used);
    int proposed = 1;
    for (;;) {
        AcDbObjectId outline = TakeOutline(regionLayer);
        if (outline.isNull()) return;
        CString prompt;
        prompt.Format(_T("\n输入区域编号(1-9)<%d>:"), proposed);
        int number = proposed;
        for (;;) {
            // Reset on every attempt, so that a refused number does not become the answer to a
            // later Enter.
            number = proposed;
            int rc = acedGetInt(prompt, &number);
            if (rc == RTNONE)
                number = proposed;
            else if (rc != RTNORM)
                return;
            if (!used.contains(number)) break;
            acutPrintf(_T("\n该编号已被使用,请重新输入"));
        }
        // Numbers given in this run join those read from the drawing, so a later outline cannot
        // take them again.
        used.append(number);
        CTfqy region;
        region.number = number;
        region.SetTo(outline);
        DrawRegionMarker(outline, number);
        // The next outline is offered the following number: after 4 the prompt proposes 5.
        proposed = number + 1;
    }
}
