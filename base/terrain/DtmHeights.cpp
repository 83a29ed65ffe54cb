/*
 * Gives plan points a height in one of two ways, changing them in place. The first searches an
 * unordered triangle list, by a scan or, for larger work, through an index, and falls back on the
 * z of a triangle vertex. The second walks from neighbour to neighbour and falls back on a
 * weighted mean of the spot heights. The single-point overloads run the list versions on a list of
 * one, so they follow the same rules.
 */
#include "base/terrain/DtmHeights.h"

#include <cmath>
#include <algorithm>
#include <memory>
#include <vector>

#include "base/terrain/internal/Containment.h"
#include "base/terrain/internal/NearestPointGrid.h"
#include "base/terrain/internal/TriangleListSource.h"

namespace {

// A vertex 0 must be nearer than this to serve as the fallback of an outside point.
const double kNearestStart = 1000000.0;
// Below this much work per call a plain scan is cheaper than building the index.
const double kIndexWorthIt = 4096.0;

const double kNoHeight = -99999.0;

// The triangle whose vertex 0 is nearest in plan (the first of equal distances), or 0 when none
// is nearer than the start distance: by a scan, or through an index over the vertices 0.
class NearestVertex0 {
public:
    NearestVertex0(const AcArray<DTMTriangle>& triangles, bool indexed) : m_triangles(triangles), m_indexed(indexed) {}

    int operator()(const AcGePoint3d& point)
    {
        if (m_indexed) {
            // Built at the first point that needs the fallback, so a call whose points all lie
            // inside triangles never pays for it.
            if (!m_grid) {
                for (const DTMTriangle& t : m_triangles) {
                    m_x.push_back(t.m_vertex0.x);
                    m_y.push_back(t.m_vertex0.y);
                }
                m_grid = std::make_unique<dtm::NearestPointGrid>(m_x, m_y);
            }
            return std::max(0, m_grid->nearest(point.x, point.y, kNearestStart));
        }
        int best = 0;
        double bestDistance = kNearestStart;
        for (int i = 0; i < m_triangles.length(); ++i) {
            const AcGePoint3d& v = m_triangles[i].m_vertex0;
            double distance = std::hypot(v.x - point.x, v.y - point.y);
            // Strictly less, so the earlier of equal distances stays. When no vertex is near
            // enough, best remains 0, the same triangle the indexed branch settles for.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        return best;
    }

private:
    const AcArray<DTMTriangle>& m_triangles;
    bool m_indexed;
    std::vector<double> m_x, m_y;
    std::unique_ptr<dtm::NearestPointGrid> m_grid;
};

}  // namespace

bool getPtsHOnTris(const AcArray<DTMTriangle>& triangles, AcGePoint3dArray& points)
{
    if (triangles.isEmpty()) return false;
    std::unique_ptr<dtm::TriangleGrid> grid;
    // The cast precedes the multiplication because an int product could overflow: 100000 triangles
    // by 50000 points is 5e9. 64 by 64 gives exactly 4096 and still scans, while 65 by 64 builds
    // the index.
    bool indexed = static_cast<double>(triangles.length()) * points.length() > kIndexWorthIt;
    if (indexed) grid = std::make_unique<dtm::TriangleGrid>(dtm::TriangleListSource<DTMTriangle>(triangles), 0.0);
    NearestVertex0 nearestVertex0(triangles, indexed);
    for (AcGePoint3d& point : points) {
        auto contains = [&](int i) { return dtm::TrianglePlanContains(triangles[i], point); };
        int found = -1;
        if (std::isnan(point.x) || std::isnan(point.y)) {
            found = -1;  // inside no triangle
        } else if (grid) {
            found = grid->firstPassing(point.x, point.y, contains);
        } else {
            for (int i = 0; i < triangles.length() && found < 0; ++i)
                if (contains(i)) found = i;
        }
        if (found >= 0) {
            AcGePoint3d onPlane(point.x, point.y, 0.0);
            point.z = dtm::TriangleHeightAt(triangles[found], onPlane);
            continue;
        }
        // A lone outside point reports failure, whereas in a longer list the same point takes a
        // vertex height and the result stays true.
        if (points.length() == 1) return false;
        point.z = triangles[nearestVertex0(point)].m_vertex0.z;
    }
    return true;
}

bool getPtsHOnTris(const AcArray<DTMTriangle>& triangles, AcGePoint3d& point)
{
    AcGePoint3dArray one;
    one.append(point);
    bool result = getPtsHOnTris(triangles, one);
    point = one[0];
    return result;
}

bool getPtsHOnTopoTris(const AcArray<TopoDTMTriangle>& triangles, const AcGePoint3dArray& spots,
                       AcGePoint3dArray& points)
{
    bool allFound = true;
    long start = 0;
    for (AcGePoint3d& point : points) {
        bool found = false;
        // A walk visits at most every triangle once; neighbour indices that form a cycle end it.
        long current = start;
        // The isValid test ends the walk when it leaves through an edge without a neighbour (-1),
        // and also covers an empty list.
        for (int steps = 0; triangles.isValid(static_cast<int>(current)) && steps < triangles.length(); ++steps) {
            long next = -1;
            if (triangles[static_cast<int>(current)].isInTriangle(point, next) == 1) {
                found = true;
                break;
            }
            current = next;
        }
        if (found) {
            // Points given in spatial order make short walks this way, which is the gain of
            // passing a list over single calls that each begin at triangle 0.
            start = current;
            continue;
        }
        start = 0;
        if (!HeightFromSpotsInvDist4(spots, point)) {
            point.z = kNoHeight;
            allFound = false;
        }
    }
    return allFound;
}

bool getPtsHOnTopoTris(const AcArray<TopoDTMTriangle>& triangles, const AcGePoint3dArray& spots, AcGePoint3d& point)
{
    AcGePoint3dArray one;
    one.append(point);
    bool result = getPtsHOnTopoTris(triangles, spots, one);
    point = one[0];
    return result;
}

bool HeightFromSpotsInvDist4(const AcGePoint3dArray& spots, AcGePoint3d& point)
{
    if (spots.isEmpty()) return false;
    AcGePoint2d plan(point.x, point.y);
    for (const AcGePoint3d& spot : spots) {
        // This pass must come before the weighting: at distance 0 the weight would be infinite and
        // the quotient not a number. The whole spot is assigned, so x and y may shift within the
        // tolerance.
        if (AcGePoint2d(spot.x, spot.y).isEqualTo(plan)) {
            point = spot;
            return true;
        }
    }
    double weights = 0.0, weighted = 0.0;
    for (const AcGePoint3d& spot : spots) {
        double d = std::hypot(spot.x - point.x, spot.y - point.y);
        // The fourth power lets near spots dominate: heights 10 at distance 1 and 27 at distance 2
        // weigh 1 and 1/16, which gives 11.6875 / 1.0625 = 11.
        double w = 1.0 / (d * d * d * d);
        weights += w;
        weighted += spot.z * w;
    }
    point.z = weighted / weights;
    return true;
}
