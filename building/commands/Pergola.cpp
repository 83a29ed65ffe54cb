// K37_HZHJ: a pergola on (绿化, 花架).
#include "building/commands/Pergola.h"

#include "building/site/FieldNumbers.h"
#include <cmath>
#include <vector>

#include "base/commands/DrawD.h"
#include "base/curve/Offsets.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "building/commands/Commands.h"
#include "building/module/BuildingModule.h"
#include "building/site/FieldNumbers.h"
#include "building/site/Walls.h"
#include "building/ui/DrawHjDlg.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "sys/Crt.h"

namespace {

// Offset distances travel as "%0.3f" texts.
double ThreeDecimals(double value)
{
    // Rounds by way of the text: 1.23456 becomes 1.235.
    CString text;
    text.Format(_T("%0.3f"), value);
    return _ttof(text);
}

// Both points keep the values they came with when the curve cannot be opened.
void EndPoints(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end)
{
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return;
    curve->getStartPoint(start);
    curve->getEndPoint(end);
}

void AddLine(AcGePoint3d a, AcGePoint3d b)
{
    AcDbLine* pLine = new AcDbLine(a, b);
    pLine->setDatabaseDefaults();
    AcDbObjectId id;
    if (!AddEntToDb(pLine, id)) delete pLine;
}

// Offsets the guide to both sides, negative distances for the b side and positive ones for the c
// side, and moves the results to the given layer. With b = c = 1, e is 0.15 and e2 is 0.1: single
// lines lie at -0.875 and 0.875, double lines at -0.75, -0.85, 0.85 and 0.75.
void DrawBeams(AcDbObjectId guide, int singleLine, double b, double c, const CString& layer)
{
    const double e = 0.075 * (b + c), e2 = e * 2 / 3;
    std::vector<double> distances;
    if (singleLine)
        distances = {-(b - (e + e2) / 2), c - (e + e2) / 2};
    else
        distances = {-(b - (e + e2)), -(b - e), c - e, c - (e + e2)};
    std::vector<AcDbObjectId> beams;
    for (double d : distances) {
        const AcDbObjectId id = OffsetEnt(guide, ThreeDecimals(d));
        if (!id.isNull()) ChangeEntLayer(id, layer);
        // A null id is pushed too, so there is one entry per distance and the indexes 0 to 3 used
        // below stay valid.
        beams.push_back(id);
    }
    // Single lines have no partner to be joined to at the ends.
    if (singleLine) return;
    // inner left, outer left, outer right, inner right: each beam closed at both ends.
    AcGePoint3d s[4], t[4];
    for (int i = 0; i < 4; ++i) EndPoints(beams[size_t(i)], s[i], t[i]);
    AddLine(s[0], s[1]);
    AddLine(s[2], s[3]);
    AddLine(t[0], t[1]);
    AddLine(t[2], t[3]);
}

}  // namespace

void DrawPergolaSlat(AcGePoint3d p, AcGeVector3d u, double h, double b, double c)
{
    const double t = (b + c) * 0.025;
    AcGeVector3d n(-u.y, u.x, 0);
    // A direction without an x or y part has no normal in the plan, so no slat is drawn. The test
    // must come before normalize.
    if (n.length() == 0) return;
    n.normalize();
    u.normalize();
    // With p at the origin, u along x and b = c = 1, t is 0.05: the slat runs from x = -0.1 to
    // -0.05 and from y = 1 down to -1.
    const AcGePoint3d a0 = p + n * b - u * 0.1, b0 = p - n * c - u * 0.1, b1 = b0 + u * t, a1 = a0 + u * t;
    AcDbPolyline* pSlat = new AcDbPolyline();
    pSlat->setDatabaseDefaults();
    // The corners go round the rectangle in order; another order would make the closed outline
    // cross itself.
    const AcGePoint3d corners[] = {a0, b0, b1, a1};
    for (unsigned int i = 0; i < 4; ++i) pSlat->addVertexAt(i, AcGePoint2d(corners[i].x, corners[i].y));
    pSlat->setClosed(true);
    // The vertices carry only x and y, so the slat's height comes from h alone and not from the z
    // of the guide.
    pSlat->setElevation(h);
    AcDbObjectId id;
    if (!AddEntToDb(pSlat, id)) delete pSlat;
}

// Takes the guide, measures it, checks a regular spacing, then draws the beams and after them the
// slats. A drawn guide is a construction line and has to survive until the last slat, because the
// slats are placed and turned by it.
void DrawPergola(int drawGuide, int singleLine, int layout, double h, double p, double b, double c)
{
    AcDbObjectId guide;
    if (drawGuide) {
        DrawD(guide, 0);
    } else if (SelectEnt(guide, _T("\n选择边界:"), _T("LINE,POLYLINE,LWPOLYLINE,ARC,SPLINE,CIRCLE"), _T("")) !=
               RTNORM) {
        return;
    }
    // Start and length are copied out in a block of their own, so the guide is closed again before
    // it is offset or erased.
    AcGePoint3d start;
    double length = 0;
    {
        AcDbObjectPointer<AcDbCurve> curve(guide, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return;
        curve->getStartPoint(start);
        double endParam = 0;
        curve->getEndParam(endParam);
        curve->getDistAtParam(endParam, length);
    }
    // A regular layout is checked before anything is drawn: too close a spacing draws nothing.
    if (layout == 0 && p > 0 && !WithinPieceBound(length / p, L"花架间距", p)) {
        if (drawGuide) DeleteEnt(guide);
        return;
    }
    LayerParam layer;
    // The beam offsets are moved to this layer by name. The beams' end lines and the slats go on
    // the current layer, which cmdPergola sets.
    GetLayerParam(_T("绿化"), _T("花架"), layer);
    DrawBeams(guide, singleLine, b, c, layer.layerName);
    if (layout == 0) {
        // Positions and angles are collected while the guide is open and the slats are drawn after
        // it is closed.
        std::vector<std::pair<AcGePoint3d, double>> slats;
        {
            AcDbObjectPointer<AcDbCurve> curve(guide, AcDb::kForRead);
            // The first slat stands half a spacing in: a guide 5 long with p = 2 gets slats at 1
            // and 3, and 5 is left out because d must stay below the length. A spacing of zero or
            // less gives no slats.
            for (double d = p / 2; p > 0 && d < length; d += p) {
                double param = 0, angle = 0;
                AcGePoint3d at;
                if (curve->getParamAtDist(d, param) != Acad::eOk || curve->getPointAtParam(param, at) != Acad::eOk ||
                    !GetCurveDirAngle(at, curve.object(), angle))
                    continue;
                slats.push_back({at, angle});
            }
        }
        for (const auto& slat : slats)
            DrawPergolaSlat(slat.first, AcGeVector3d(std::cos(slat.second), std::sin(slat.second), 0), h, b, c);
    } else {
        CString prompt;
        prompt.Format(_T("\n距离上一花架距离<%0.3f"), p);
        AcGePoint3d base = start;
        // The last distance starts as the dialog's spacing and follows each typed one, so Enter
        // repeats it: 3 and then Enter puts slats at 3 and 6 along the guide.
        double last = p, along = 0;
        while (true) {
            ads_point from = {base.x, base.y, base.z};
            double distance = 0;
            const int rc = acedGetDist(from, prompt, &distance);
            if (rc == RTNONE)
                distance = last;
            else if (rc != RTNORM)
                break;
            last = distance;
            along += distance;
            AcGePoint3d at;
            {
                AcDbObjectPointer<AcDbCurve> curve(guide, AcDb::kForRead);
                double param = 0;
                // A total beyond the end of the guide finishes the loop. The small tolerance keeps
                // rounding in the sum from refusing a slat exactly at the end.
                if (along > length + 1e-9 || curve->getParamAtDist(along, param) != Acad::eOk ||
                    curve->getPointAtParam(param, at) != Acad::eOk)
                    break;
            }
            // The next distance is measured from the slat just placed, so the rubber band starts
            // there.
            base = at;
            double angle = 0;
            GetCurveDirAngle(at, guide, angle);
            DrawPergolaSlat(at, AcGeVector3d(std::cos(angle), std::sin(angle), 0), h, b, c);
        }
    }
    if (drawGuide) DeleteEnt(guide);
}

void cmdPergola()
{
    CLayer layer(_T("绿化"), _T("花架"), 1);
    int drawGuide = 1, singleLine = 0, layout = 0;
    double h = 0, p = 0, w = 0;
    {
        buildingmodule::ResourceScope resources;
        CDrawHjDlg dialog;
        if (dialog.DoModal() != IDOK) return;
        drawGuide = dialog.m_drawGuide;
        singleLine = dialog.m_singleLine;
        layout = dialog.m_layout;
        // A field that cannot be read ends the command before a guide is asked for or anything is
        // drawn.
        if (!ReadFiniteField(dialog.m_height, L"高度", h) || !ReadFiniteField(dialog.m_spacing, L"间距", p) ||
            !ReadFiniteField(dialog.m_width, L"宽度", w))
            return;
    }
    // The width is split evenly about the guide: 3 gives 1.5 on each side.
    DrawPergola(drawGuide, singleLine, layout, h, p, w / 2, w / 2);
}
