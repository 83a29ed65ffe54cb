/*
 * Adds up the centre-path lengths and outline areas of the selected roads and reports both sums.
 * For each road the command asks for a temporary centre path, then has an outline built in the
 * drawing, reads its area and erases it again unless the user chose to keep it. The report is
 * printed before a point is asked for, so a cancelled point loses just the text.
 */
#include "streetnet/commands/RoadStatistics.h"

#include "streetnet/commands/CommandInput.h"

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "streetnet/entities/RoadOutlines.h"
#include "streetnet/entities/RoadQueries.h"
#include "sys/Crt.h"

namespace {

// The report as a single-line text at the point: left, vertically centred, height from the settings.
void CreateRoadText(const CString& text, const AcGePoint3d& at)
{
    AcDbText* pText = new AcDbText();
    pText->setDatabaseDefaults();
    pText->setTextString(text);
    pText->setHeight(_ttof(g_Optbook.textHeight) * _ttof(g_Optbook.drawScale));
    pText->setWidthFactor(1.0);
    pText->setRotation(0.0);
    pText->setHorizontalMode(kTextLeft);
    pText->setVerticalMode(kTextVertMid);
    pText->setPosition(at);
    // With a middle vertical mode the alignment point, not the position, decides where the text
    // sits.
    pText->setAlignmentPoint(at);
    AcDbObjectId id;
    if (!AddEntToDb(pText, id)) delete pText;
}

// The curve handed out belongs to the caller and is deleted here. A path whose end parameter can't
// be read gives length 0 with found still true.
double PathLength(AcDbObjectId roadId, bool& found)
{
    AcDbCurve* pPath = nullptr;
    found = dist_road_getCntPath(roadId, pPath) && pPath;
    double endParam = 0.0, length = 0.0;
    if (found && pPath->getEndParam(endParam) == Acad::eOk) pPath->getDistAtParam(endParam, length);
    delete pPath;
    return length;
}

}  // namespace

void cmdRoadAreaStatistics()
{
    CLayer layer(_T("道路"), _T("道路面积范围"), 1);
    int eraseOutlines = 1;
    // 0 keeps the outlines and 1 erases them; Enter counts as 1, and cancelling ends the command
    // before anything is drawn.
    const int answer = acedGetInt(_T("\n是否生成统计范围边界[0-是 1-否]<1>:"), &eraseOutlines);
    if (answer == RTNONE)
        eraseOutlines = 1;
    else if (answer != RTNORM)
        return;
    int rc = RTNORM;
    const AcDbObjectIdArray roads = SelectWithPrompt(_T("\n选择道路中线:"), _T("VX_ROAD"), rc);
    if (rc != RTNORM) {
        acutPrintf(_T("\n选择错误"));
        return;
    }
    acutPrintf(_T("\n共选中了%d条道路"), roads.length());
    double totalLength = 0.0, totalArea = 0.0;
    for (int i = 0; i < roads.length(); ++i) {
        bool found = false;
        const double length = PathLength(roads[i], found);
        if (!found) continue;
        // The length counts even if the outline fails below; such a road adds nothing to the area.
        totalLength += length;
        AcDbObjectId workId, outlineId;
        if (!BuildRoadAreaOutline(roads[i], workId, outlineId, 1)) {
            DeleteEnt(workId);
            DeleteEnt(outlineId);
            continue;
        }
        AcDbCurve* pOutline = nullptr;
        if (acdbOpenObject(pOutline, outlineId, AcDb::kForRead) == Acad::eOk) {
            double area = 0.0;
            if (pOutline->getArea(area) == Acad::eOk) totalArea += area;
            // Closed before DeleteEnt, because an object still open for read can't be opened for
            // write.
            pOutline->close();
        }
        DeleteEnt(workId);
        if (eraseOutlines == 1) DeleteEnt(outlineId);
    }
    CString report;
    report.Format(_T("\n道路总长度为%0.3fm,总面积为%0.3fm^2"), totalLength, totalArea);
    acutPrintf(report);
    ads_point p;
    if (acedGetPoint(nullptr, _T("\n指定标注位置:"), p) != RTNORM) return;
    CreateRoadText(report, UcsToWorld(p));
}
