/*
 * Gathers dimension ids from a selection, and reads or writes the points that define a dimension
 * so that the commands need not handle its kind themselves. Reading reduces a linear dimension to
 * two origins and the middle of its dimension line, flattened to z = 0. The point setters open the
 * object for write themselves and finish in CloseEdited, so a caller must not hold the same
 * dimension open. Kinds that are neither linear nor three-point angular are refused with false.
 */
#include "tool/commands/DimensionOps.h"

#include "base/curve/PointGeometry.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbOpen.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "sys/Crt.h"

namespace {

AcGePoint3d Flat(AcGePoint3d p)
{
    p.z = 0.0;
    return p;
}

// The angle of the XY part of v in [0, 2π).
double PlanAngle(const AcGeVector3d& v)
{
    double a = std::atan2(v.y, v.x);
    if (a < 0) a += 2 * AcGe::kPi;
    return a;
}

// On true the caller owns ss and must free it. On false, rc tells a cancel (RTCAN) from an empty
// result (RTNONE).
bool RunSelection(const ACHAR* prompt, ads_name ss, int& rc)
{
    resbuf* filter = acutBuildList(RTDXF0, L"DIMENSION", 0);
    const ACHAR* prompts[2] = {prompt, L"选择错误,请重新选择!"};
    rc = acedSSGet(L":$", prompts, nullptr, filter, ss);
    // A result that is neither a selection nor a cancel, such as Enter, takes the whole drawing
    // instead; rc becomes RTNORM if that finds a dimension.
    if (rc != RTNORM && rc != RTCAN) rc = acedSSGet(L"X", nullptr, nullptr, filter, ss) == RTNORM ? RTNORM : RTNONE;
    acutRelRb(filter);
    return rc == RTNORM;
}

}  // namespace

bool SelectDimensions(AcDbObjectIdArray& ids)
{
    ads_name ss;
    int rc = RTNONE;
    if (!RunSelection(L"\n选择标注[回车所有]:", ss, rc)) {
        if (rc == RTCAN) acutPrintf(L"\n选择实体错误!");
        return false;
    }
    SSToIds(ss, ids);
    acedSSFree(ss);
    return !ids.isEmpty();
}

bool SelectDimensionsPrompted(const ACHAR* prompt, AcDbObjectIdArray& ids, bool reportCancel)
{
    resbuf* filter = acutBuildList(RTDXF0, L"DIMENSION", 0);
    const ACHAR* prompts[2] = {prompt, L"选择错误,请重新选择!"};
    ads_name ss;
    const int rc = acedSSGet(L":$", prompts, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc == RTCAN && reportCancel) acutPrintf(L"\n选择实体错误!");
    if (rc != RTNORM) return false;
    SSToIds(ss, ids);
    acedSSFree(ss);
    return !ids.isEmpty();
}

bool GetDimensionPoints(AcDbObjectId id, AcGePoint3d& first, AcGePoint3d& second, AcGePoint3d& linePoint)
{
    AcDbDimension* pDim = nullptr;
    if (acdbOpenObject(pDim, id, AcDb::kForRead) != Acad::eOk) return false;
    bool ok = true;
    if (AcDbRotatedDimension* pRot = AcDbRotatedDimension::cast(pDim)) {
        first = pRot->xLine1Point();
        second = pRot->xLine2Point();
        linePoint = pRot->dimLinePoint();
        const double rotation = pRot->rotation();
        const double a = PlanAngle(second - first);
        // Origins that already run along the rotation, in either sense, are kept. Otherwise the
        // second is projected: with rotation 0, (0,0) and (10,5) become (0,0) and (10,0), so their
        // distance is the measured length.
        if (std::fabs(a - rotation) >= 0.0001 && std::fabs(a - (rotation + AcGe::kPi)) >= 0.0001) {
            const AcGePoint3d along = first + AcGeVector3d(std::cos(rotation), std::sin(rotation), 0.0);
            GetPerPt(first, along, second, 0.0, second);
        }
    } else if (AcDbAlignedDimension* pAl = AcDbAlignedDimension::cast(pDim)) {
        first = pAl->xLine1Point();
        second = pAl->xLine2Point();
        linePoint = pAl->dimLinePoint();
    } else if (AcDb3PointAngularDimension* pAng = AcDb3PointAngularDimension::cast(pDim)) {
        first = pAng->xLine1Point();
        second = pAng->xLine2Point();
    } else {
        ok = false;
    }
    // The kind has to be tested here because pDim can't be used after close.
    const bool linear = ok && AcDbAlignedDimension::cast(pDim) != nullptr;
    pDim->close();
    if (!ok) return false;
    if (linear) {
        // The dimension line runs through its point parallel to origin 1 → origin 2.
        const AcGePoint3d middle = first + (second - first) / 2.0;
        // With origins (0,0) and (10,0) and a line point (10,3), the middle (5,0) projects to
        // (5,3).
        GetPerPt(linePoint, linePoint + (second - first), middle, 0.0, linePoint);
    }
    first = Flat(first);
    second = Flat(second);
    linePoint = Flat(linePoint);
    return true;
}

bool SetDimensionExtPoints(AcDbObjectId id, AcGePoint3d first, AcGePoint3d second)
{
    AcDbDimension* pDim = nullptr;
    if (acdbOpenObject(pDim, id, AcDb::kForWrite) != Acad::eOk) return false;
    bool ok = true;
    if (AcDbAlignedDimension* pAl = AcDbAlignedDimension::cast(pDim)) {
        pAl->setXLine1Point(first);
        pAl->setXLine2Point(second);
    } else if (AcDb3PointAngularDimension* pAng = AcDb3PointAngularDimension::cast(pDim)) {
        pAng->setXLine1Point(first);
        pAng->setXLine2Point(second);
    } else {
        ok = false;
    }
    CloseEdited(pDim);
    return ok;
}

bool SetDimensionLinePoint(AcDbObjectId id, AcGePoint3d point)
{
    AcDbDimension* pDim = nullptr;
    if (acdbOpenObject(pDim, id, AcDb::kForWrite) != Acad::eOk) return false;
    bool ok = true;
    // A three-point angular dimension passes as success with its points left alone; other
    // non-linear kinds give false.
    if (AcDbAlignedDimension* pAl = AcDbAlignedDimension::cast(pDim))
        pAl->setDimLinePoint(point);
    else
        ok = AcDb3PointAngularDimension::cast(pDim) != nullptr;
    CloseEdited(pDim);
    return ok;
}

double DrawScaleNumber() { return _ttof(g_Optbook.drawScale); }
double TextHeightNumber() { return _ttof(g_Optbook.textHeight); }

void SetDimensionTextHeight(AcDbDimension* pDim, double height, double scale)
{
    const double txt = pDim->dimtxt();
    if (txt <= 0.0) return;
    // The drawn height is DIMTXT times DIMSCALE: height 3 at scale 0.5 with DIMTXT 2.5 sets 0.6,
    // and 2.5 × 0.6 = 1.5.
    pDim->setDimscale(height * scale / txt);
}

void CloseEdited(AcDbDimension* pDim)
{
    // The rebuild needs the object still open for write and in a database; otherwise it is just
    // closed.
    if (pDim->isWriteEnabled() && pDim->database()) pDim->recomputeDimensionBlock();
    pDim->close();
}

CString DecimalsFormat(int decimals) { return hostsys::crtFormat(L"%%0.%df", decimals).c_str(); }
