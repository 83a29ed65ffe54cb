/*
 * Creates coordinate labels in two ways. The jig builds one label, then the drag loop alternates
 * sampler, which settles the text position, with update, which moves the label there; a drag that
 * ends normally appends it. The bulk pass collects the ends of the roads' centre paths, merges
 * those closer than the tolerance, adds inner vertices on request, and builds a label for each
 * vertex and for each end point where at least two roads end. Both read the scale from the shared
 * option book, and both turn the base angle from radians into the degrees given to the label.
 */
#include "streetnet/network/CoordLabelling.h"

#include <cmath>
#include <map>
#include <vector>

#include "base/curve/PointGeometry.h"
#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "streetnet/core/CoordLabelText.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "sys/Crt.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/network/RoadNetwork.h"
#include "streetnet/entities/RoadQueries.h"
#include "streetnet/entities/VOZph_Coord.h"
#include "ge/AcGeConstants.h"

namespace {

const double kNoChange = 0.2;

// The option is text: "500" gives 500.0, and text that does not begin with a number gives 0.
double DrawScale() { return _tstof(g_Optbook.drawScale); }

}  // namespace

CoordLabelJig::CoordLabelJig(int separator, AcGePoint3d point, AcGePoint3d textPos, double height, int letters,
                             int decimals, int cross, int unitConversion, int autoUpdate, int fixedAngleOn,
                             double fixedAngle, int coordSystem, double baseAngle)
    : m_baseDegrees(baseAngle * 180.0 / AcGe::kPi), m_point(point), m_textPos(textPos)
{
    // The list fills CoordLabelSettings by position, so its order must match the order the fields
    // are declared in; many neighbours are plain ints, and a swapped pair would still compile.
    m_settings = {separator,  height,       letters,    decimals,    cross,    unitConversion,
                  autoUpdate, fixedAngleOn, fixedAngle, coordSystem, baseAngle};
}

CoordLabelJig::~CoordLabelJig()
{
    // Until the label is appended the jig owns it, so a cancelled drag frees it here. If makeCoord
    // never ran the pointer is null and the delete does nothing.
    if (!m_appended) delete m_pLabel;
}

bool CoordLabelJig::makeCoord()
{
    const CoordLabelSettings& s = m_settings;
    // The label must exist before drag(), since entity() hands out this pointer and update()
    // writes through it.
    m_pLabel = new VOZph_Coord();
    m_pLabel->set(s.separator, m_point, m_textPos, s.height, s.letters, s.decimals, s.cross, s.unitConversion,
                  s.coordSystem);
    m_pLabel->setScale(DrawScale());
    m_pLabel->setAutoRegen(s.autoUpdate);
    m_pLabel->setAngle(m_baseDegrees);
    setDispPrompt(L"\n指定文字位置:");
    if (drag() == kNormal) {
        append();
        // From here the destructor leaves the label alone, because it now belongs to the drawing.
        m_appended = true;
    }
    return m_appended;
}

AcEdJig::DragStatus CoordLabelJig::sampler()
{
    setUserInputControls(UserInputControls(kNullResponseAccepted | kNoZeroResponseAccepted | kAccept3dCoordinates));
    AcGePoint3d p;
    const DragStatus status = acquirePoint(p);
    // Only a sample can be "no change": cancel or Enter near the last position still ends the drag.
    if (status != kNormal) return status;
    if (p.distanceTo(m_textPos) < kNoChange) return kNoChange;
    if (m_settings.fixedAngleOn) {
        // With a fixed angle the text may only slide along a ray direction chosen from the
        // cursor's bearing. atan2 answers -π to π, so negative bearings are shifted into 0 to 2π
        // first: straight down, -π/2, becomes 3π/2.
        const AcGeVector3d v = p - m_point;
        double phi = std::atan2(v.y, v.x);
        if (phi < 0) phi += 2 * AcGe::kPi;
        const double d = ConstrainedLeaderAngle(phi, m_settings.baseAngle, m_settings.fixedAngle);
        // Starting from the cursor point gives foot a defined value whatever GetPerPt does with
        // it.
        AcGePoint3d foot = p;
        GetPerPt(m_point, m_point + AcGeVector3d(std::cos(d), std::sin(d), 0.0), p, 0.0, foot);
        if (foot.distanceTo(m_textPos) < kNoChange) return kNoChange;
        p = foot;
    }
    m_textPos = p;
    return kNormal;
}

Adesk::Boolean CoordLabelJig::update()
{
    // Uses the position sampler stored last, which under a fixed angle is the projected point and
    // not the cursor.
    m_pLabel->setPtDirect(m_textPos);
    return Adesk::kTrue;
}

AcDbEntity* CoordLabelJig::entity() const { return m_pLabel; }

namespace {

// Points kept once each within the tolerance, the first of a cluster staying (what a linear scan would keep),
// found through a grid of cells as wide as the tolerance.
class PointSet {
public:
    // A zero or negative tolerance would break the division in cell(), so a tiny positive width
    // replaces it.
    explicit PointSet(double tol) : m_tol(tol > 0 ? tol : 1e-9) {}
    void add(const AcGePoint3d& pt)
    {
        // Cells are as wide as the tolerance, so a point closer than that lies in the same cell or
        // one of the eight around it. With tolerance 0.5, x = 0.9 falls in cell 1 and x = 1.1 in
        // cell 2, yet they are only 0.2 apart; looking in one cell alone would miss the pair.
        // Cells ignore z, but distanceTo counts it.
        const long long cx = cell(pt.x), cy = cell(pt.y);
        for (long long i = cx - 1; i <= cx + 1; ++i)
            for (long long j = cy - 1; j <= cy + 1; ++j) {
                auto it = m_cells.find({i, j});
                if (it == m_cells.end()) continue;
                for (int index : it->second)
                    if (m_points[index].distanceTo(pt) < m_tol) return;
            }
        m_cells[{cx, cy}].push_back(int(m_points.size()));
        m_points.push_back(pt);
    }
    const std::vector<AcGePoint3d>& points() const { return m_points; }

private:
    long long cell(double v) const { return (long long)std::floor(v / m_tol); }
    double m_tol;
    // Holds indices into m_points, not pointers, because that vector moves its elements as it
    // grows.
    std::map<std::pair<long long, long long>, std::vector<int>> m_cells;
    std::vector<AcGePoint3d> m_points;
};

}  // namespace

void LabelCoordinatesAlongRoad(int separator, double height, int letters, int decimals, int cross, int unitConversion,
                               int autoUpdate, int coordSystem, double beta, int includeVertices)
{
    AcDbObjectIdArray roads;
    SelectAllRoads(roads);
    const AcDbObjectId space = acdbHostApplicationServices()->workingDatabase()->currentSpaceId();
    PointSet ends(g_Optbook.pointTolerance);
    std::vector<AcGePoint3d> vertices;
    for (int i = 0; i < roads.length(); ++i) {
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenObject(pEnt, roads[i], AcDb::kForRead) == Acad::eOk) {
            const bool here = pEnt->ownerId() == space;
            pEnt->close();
            if (!here) continue;
        }
        AcDbCurve* pPath = nullptr;
        if (!dist_road_getCntPath(roads[i], pPath) || pPath == nullptr) continue;
        AcGePoint3d start, end;
        if (pPath->getStartPoint(start) == Acad::eOk && pPath->getEndPoint(end) == Acad::eOk) {
            ends.add(start);
            ends.add(end);
        }
        const AcDbPolyline* pPline = AcDbPolyline::cast(pPath);
        // The first and last vertices are already in ends. A path of five vertices contributes 1,
        // 2 and 3; these are not merged, so a vertex shared by two paths is listed twice.
        if (includeVertices && pPline && pPline->numVerts() > 2)
            for (unsigned int v = 1; v + 1 < pPline->numVerts(); ++v) {
                AcGePoint3d pt;
                pPline->getPointAt(v, pt);
                vertices.push_back(pt);
            }
        delete pPath;
    }
    std::vector<AcGePoint3d> points = ends.points();
    // End points come first in the list, so an index below endCount marks a point that must pass
    // the junction test further down; the vertices behind it are labelled without it.
    const size_t endCount = points.size();
    points.insert(points.end(), vertices.begin(), vertices.end());
    acedSetStatusBarProgressMeter(L"\n正在处理", 0, int(points.size()));
    const double scale = DrawScale();
    for (size_t i = 0; i < points.size(); ++i) {
        acedSetStatusBarProgressMeterPos(int(i));
        AcDbObjectIdArray ending;
        FindRoadsEndingAtPoint(points[i], ending);
        if (i < endCount && ending.length() < 2) continue;
        VOZph_Coord* pLabel = new VOZph_Coord();
        pLabel->setScale(scale);
        pLabel->set(separator, points[i], RoadPointTextPosition(points[i], beta, height), height, letters, decimals,
                    cross, unitConversion, coordSystem);
        pLabel->setAutoRegen(autoUpdate);
        pLabel->setAngle(beta * 180.0 / AcGe::kPi);
        AcDbObjectId id;
        // A label that was not added still belongs to this function and has to be freed here.
        if (!AddEntToDb(pLabel, id)) delete pLabel;
    }
    acedRestoreStatusBar();
}
