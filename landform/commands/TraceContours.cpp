// Contours from spot heights: the variant's POINT entities are triangulated, every triangle files its
// segment into each level it reaches, and each level's segments are chained into quadratic B-spline 2D
// polylines at the level's elevation on the contour layer.
#include <cmath>

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "landform/module/LandformModule.h"
#include "landform/commands/Commands.h"
#include "landform/spots/SpotSelection.h"
#include "landform/core/ContourTrace.h"
#include "landform/core/StepCount.h"
#include "base/terrain/CMyTin.h"

namespace {

// The interval; refused when not above 0 or when it would ask for more levels between the lowest and the
// highest spot than the bound, and asked again. False on cancel.
bool AskInterval(double minimum, double maximum, double& interval)
{
    for (;;) {
        CString prompt;
        prompt.Format(_T("\n输入等高距(%0.1f):"), interval);
        double answer = interval;
        const int rc = acedGetReal(prompt, &answer);
        if (rc != RTNORM && rc != RTNONE) return false;
        if (!(answer > 0 && std::isfinite(answer))) {
            acutPrintf(_T("\n等高距必须大于0"));
            continue;
        }
        CString refusal;
        if (WithinStepBound(StepsBetween(minimum, maximum, answer), _T("等高距"), answer, refusal)) {
            interval = answer;
            return true;
        }
        acutPrintf(_T("\n%s"), refusal.GetString());
    }
}

void AddContour(const AcGePoint3dArray& chain, double level)
{
    AcDb2dPolyline* pPline = new AcDb2dPolyline(AcDb::k2dQuadSplinePoly, chain, level, Adesk::kFalse, 0, 0, nullptr);
    pPline->setDatabaseDefaults();
    AcDbObjectId id;
    if (!AddEntToDb(pPline, id)) delete pPline;
}

}  // namespace

void TraceContours(int natural)
{
    const LandformLayers& layers = LayersOf(natural);
    const CString spotLayer = LayerNameOf(layers.group, layers.spot);
    CLayer current(layers.group, layers.contour, 1);

    AcGePoint3dArray spots;
    double minimum = 0, maximum = 0;
    if (!CollectSpotHeights(spotLayer, spots, minimum, maximum)) return;

    CMyTin tin(spots);
    tin.Create();

    double interval = 2.0;
    if (!AskInterval(minimum, maximum, interval)) return;

    ContourSegments segments(ContourLevels(minimum, maximum, interval));
    const int triangles = tin.GetSize();
    AcGePoint3dArray corners;
    for (int i = 0; i < triangles; ++i)
        if (tin.GetTriangle(i, corners) && corners.length() == 3)
            segments.AddTriangle(corners[0], corners[1], corners[2]);

    acedSetStatusBarProgressMeter(_T("正在处理..."), 0, static_cast<int>((maximum - minimum) / interval));
    for (int level = 0; level < segments.LevelCount(); ++level) {
        acedSetStatusBarProgressMeterPos(level);
        std::vector<AcGePoint3dArray> chains;
        ChainSegments(segments.Segments(level), chains);
        for (const AcGePoint3dArray& chain : chains) AddContour(chain, segments.Level(level));
    }
    acedRestoreStatusBar();
}
