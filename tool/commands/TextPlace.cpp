/*
 * Answers where a curve is at a distance and which way it runs there, and reads or moves the place
 * of a text. GetVertexDistances prepares the table that GetAngleAtDist searches, so both must work
 * from the same vertex list. Each function that takes an id opens the object itself and closes it
 * before returning, so callers must not hold it open in a conflicting mode.
 */
#include "tool/commands/TextPlace.h"

#include "base/curve/PointGeometry.h"
#include "base/curve/VertsAndBulges.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"

#include <cmath>

int getPointAtdist(AcDbObjectId curveId, double dist, AcGePoint3d& point)
{
    AcDbCurve* pCurve = nullptr;
    if (acdbOpenObject(pCurve, curveId, AcDb::kForRead) != Acad::eOk) return 0;
    double param = 0.0;
    const bool ok =
        pCurve->getParamAtDist(dist, param) == Acad::eOk && pCurve->getPointAtParam(param, point) == Acad::eOk;
    pCurve->close();
    if (ok) return 1;
    acutPrintf(L"\n在函数getPointAtdist中发现错误");
    return 0;
}

void GetAngleAtDist(AcGePoint3d point, const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges,
                    const AcGeDoubleArray& distances, double dist, double& angle)
{
    const int n = std::min(vertices.length(), distances.length());
    // Without a segment the angle keeps the caller's value.
    if (n < 2) return;
    int i = n - 1;
    // The first vertex beyond the distance ends the segment. With vertex distances 0, 10, 25, a
    // distance of 12 gives the second segment, and so does exactly 10; 25 or more finds none and
    // stays with the last.
    for (int k = 0; k < n; ++k) {
        if (distances[k] > dist) {
            i = k;
            break;
        }
    }
    if (i == 0) i = 1;  // a negative distance belongs to the first segment
    // A bulge belongs to the segment that starts at its vertex; a missing one counts as straight.
    const double b = i - 1 < bulges.length() ? bulges[i - 1] : 0.0;
    AcGeVector3d dir;
    if (std::fabs(b) < 0.0001) {
        dir = vertices[i] - vertices[i - 1];
    } else {
        AcGePoint3d centre;
        GetArcCenter(vertices[i - 1], vertices[i], b, centre);
        // On an arc the tangent is the radius turned by a right angle, to the left for a positive,
        // counterclockwise bulge. Centre (0, 0) and point (5, 0) then give 90 degrees.
        dir = point - centre;
        dir.rotateBy(b > 0 ? AcGe::kPi / 2 : -AcGe::kPi / 2, AcGeVector3d::kZAxis);
    }
    angle = std::atan2(dir.y, dir.x);
    if (angle < 0) angle += 2 * AcGe::kPi;
    if (angle >= 2 * AcGe::kPi) angle -= 2 * AcGe::kPi;
}

void GetVertexDistances(AcDbObjectId curveId, AcGeDoubleArray& distances)
{
    AcGePoint3dArray vertices;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(curveId, vertices, bulges);
    AcDbCurve* pCurve = nullptr;
    if (acdbOpenObject(pCurve, curveId, AcDb::kForRead) != Acad::eOk) return;
    for (const AcGePoint3d& vertex : vertices) {
        double param = 0.0, dist = 0.0;
        pCurve->getParamAtPoint(vertex, param);
        pCurve->getDistAtParam(param, dist);
        distances.append(dist);
    }
    // A last vertex that coincides with the start can read as distance 0, which would break the
    // rising order that the search needs. On a length of 30, the distances 0, 10, 20, 0 become 0,
    // 10, 20, 30.
    if (vertices.length() > 0 && (distances.last() < 0.0001 || pCurve->isClosed())) {
        double endParam = 0.0, length = 0.0;
        pCurve->getEndParam(endParam);
        pCurve->getDistAtParam(endParam, length);
        distances.last() = length;
    }
    pCurve->close();
}

int IsTextEntity(AcDbObjectId id)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenObject(pEnt, id, AcDb::kForRead) != Acad::eOk) return 0;
    const int text = AcDbText::cast(pEnt) != nullptr || AcDbMText::cast(pEnt) != nullptr ? 1 : 0;
    pEnt->close();
    return text;
}

int GetTextPlace(AcDbObjectId id, AcGePoint3d& position, AcGePoint3d& alignment)
{
    AcDbText* pText = nullptr;
    if (acdbOpenObject(pText, id, AcDb::kForRead) == Acad::eOk) {
        position = pText->position();
        alignment = pText->alignmentPoint();
        pText->close();
        return 1;
    }
    // Opening with a pointer of another class fails, so a text that is not single-line is tried as
    // multiline.
    AcDbMText* pMText = nullptr;
    if (acdbOpenObject(pMText, id, AcDb::kForRead) == Acad::eOk) {
        position = pMText->location();
        pMText->close();
        return 1;
    }
    return 0;
}

int SetTextPlace(AcDbObjectId id, AcGePoint3d position, AcGePoint3d alignment)
{
    AcDbText* pText = nullptr;
    if (acdbOpenObject(pText, id, AcDb::kForWrite) == Acad::eOk) {
        // Both points are set because the justification decides which one the host uses: the
        // position for left baseline text, otherwise the alignment point.
        pText->setPosition(position);
        pText->setAlignmentPoint(alignment);
        pText->close();
        return 1;
    }
    AcDbMText* pMText = nullptr;
    if (acdbOpenObject(pMText, id, AcDb::kForWrite) == Acad::eOk) {
        pMText->setLocation(position);
        pMText->close();
        return 1;
    }
    return 0;
}
