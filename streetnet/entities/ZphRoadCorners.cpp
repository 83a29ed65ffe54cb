// Zph_Road at its linked ends: each line is joined to the neighbour's line (the neighbour's centre line offset)
// with an arc, trimmed back to where the arc begins; corner fillets towards cross roads, concentric joints where
// the road runs on into one road. Every arc drawn is cached with its end code.
#include <algorithm>
#include <cmath>

#include "streetnet/core/RoadFillets.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "streetnet/entities/RoadDrawing.h"
#include "streetnet/entities/Zph_Road.h"
#include "gi/AcGiWorldDraw.h"
#include "ge/AcGeConstants.h"

namespace {

// A line moved sideways by d; a negligible d keeps it where it is.
AcDbPolyline* ShiftedLine(const AcDbPolyline* pl, double d)
{
    // Either way the result is a new polyline that the caller deletes, or null when no offset line
    // could be made.
    return std::fabs(d) < 0.0000001 ? static_cast<AcDbPolyline*>(pl->clone()) : SingleOffset(pl, d);
}

double PlanAngle(const AcGeVector3d& v)
{
    // Brings the angle from the range -pi to pi into 0 to 2 pi, so (0, -1) gives 3 pi / 2 instead
    // of -pi / 2.
    double a = std::atan2(v.y, v.x);
    return a < 0 ? a + 2.0 * AcGe::kPi : a;
}

}  // namespace

// Steps shared by both corner functions: the arc between line and the neighbour's edge (other offset by d2),
// line trimmed to it; answers 3 when the lines cannot be joined, OK otherwise with arc null when only a cut was
// possible. otherEdge, when asked for, receives the neighbour's offset edge.
Acad::ErrorStatus Zph_Road::filletLine(AcDbPolyline*& line, const AcDbPolyline* other, int f1, int f2, double d1,
                                       double d2, double r, AcDbPolyline*& arc, AcDbPolyline** otherEdge)
{
    // Cleared before the first return because AngleLineNew and AngleLine go by arc, not by the
    // status, to tell whether there is something to draw.
    arc = nullptr;
    if (line == nullptr || other == nullptr) return Acad::eInvalidInput;
    // Kept aside because the ordering below may exchange the two edges with their end flags, while
    // the caller's line is still trimmed at its own end. A flag of 1 means the start of a curve, 0
    // its end.
    const int lineEnd = f1;
    AcDbPolyline* c1 = static_cast<AcDbPolyline*>(line->clone());
    AcDbPolyline* c2 = static_cast<AcDbPolyline*>(other->clone());
    int swapped = 0;
    OrderEdgesByTurn(c1, c2, f1, f2, swapped);
    // The offsets are not part of the ordering call, so they are exchanged here to keep d1 with c1
    // and d2 with c2.
    if (swapped) std::swap(d1, d2);
    AcGeVector3d into1, into2;
    AcDbPolyline *o1 = nullptr, *o2 = nullptr;
    // Frees the four working curves, null ones included. The arc under construction is not among
    // them, so each failing path below deletes it separately.
    auto release = [&] {
        delete c1;
        delete c2;
        delete o1;
        delete o2;
    };
    // Lines running straight on into each other need no arc.
    if (!DirectionIntoCurve(c1, f1, into1) || !DirectionIntoCurve(c2, f2, into2) ||
        std::fabs(PlanAngle(into1) - PlanAngle(-into2)) < 0.00001) {
        // Two lines run straight on when the direction into one is the reverse of the direction
        // into the other. With (1, 0) and (-1, 0) both angles come out as 0, and the line is left
        // untouched.
        release();
        return Acad::eInvalidInput;
    }
    o1 = ShiftedLine(c1, d1);
    o2 = ShiftedLine(c2, d2);
    if (o1 == nullptr || o2 == nullptr) {
        release();
        return Acad::eInvalidInput;
    }
    // Cloned because the offset edges are freed before returning, and taken before they may be
    // extended below. The caller owns the clone even if no arc results; on the earlier returns the
    // pointer is not written, so it must start as null.
    if (otherEdge) *otherEdge = static_cast<AcDbPolyline*>((swapped ? o1 : o2)->clone());
    AcGePoint3dArray crossings;
    o1->intersectWith(o2, AcDb::kOnBothOperands, crossings);
    AcGePoint3d p1 = AcGePoint3d::kOrigin, p2 = AcGePoint3d::kOrigin;
    AcDbPolyline* built = new AcDbPolyline();
    if (!GetArc(o1, o2, f1, f2, built, p1, p2, r)) {
        // The radius does not fit but the edges cross once: the line is cut at the crossing, and
        // OK with a null arc tells the caller that there is a sharp corner.
        if (crossings.length() == 1) {
            MendCurveByPt(line, crossings[0], lineEnd);
            delete built;
            release();
            return Acad::eOk;
        }
        AcGePoint3dArray extended;
        // The extended lines are tried only when the edges do not cross at all. Several crossings,
        // or anything but one extended crossing, leave no clear corner point, so the line stays as
        // it was.
        if (!crossings.isEmpty() || (o1->intersectWith(o2, AcDb::kExtendBoth, extended), extended.length() != 1)) {
            delete built;
            release();
            return Acad::eInvalidInput;
        }
        // The working edges are lengthened to their common point and the arc is tried again. The
        // caller's line follows only after that succeeds, so a failure here does not leave it
        // extended.
        ExtendPlineTo(o1, extended[0], f1, false);
        ExtendPlineTo(o2, extended[0], f2, false);
        if (!GetArc(o1, o2, f1, f2, built, p1, p2, r)) {
            delete built;
            release();
            return Acad::eInvalidInput;
        }
        ExtendPlineTo(line, extended[0], lineEnd, true);
    }
    // p1 belongs to the first edge and p2 to the second, so after an exchange the caller's line
    // has p2. The callers pass 0 for the line's own offset, which puts this point on the line
    // itself.
    const AcGePoint3d onLine = swapped ? p2 : p1;
    // Both points start at the origin, which stands for no point found; in that case the line is
    // not trimmed.
    if (onLine.distanceTo(AcGePoint3d::kOrigin) > 0.0001) MendCurveByPt(line, onLine, lineEnd);
    arc = built;
    release();
    return Acad::eOk;
}

Acad::ErrorStatus Zph_Road::AngleLineNew(AcDbPolyline*& line, AcDbPolyline* other, int f1, int f2, double d1, double d2,
                                         AcGiWorldDraw* mode, AcGiViewportDraw* vd, double r, int code, int lineClass)
{
    AcDbPolyline* arc = nullptr;
    const Acad::ErrorStatus es = filletLine(line, other, f1, f2, d1, d2, r, arc, nullptr);
    // A null arc covers both failure and a plain cut, so the line may already be shortened here
    // although nothing is drawn or cached.
    if (arc == nullptr) return es;
    bool shown = false;
    switch (lineClass) {
        case 0:
            mode->subEntityTraits().setColor(Adesk::UInt16(m_nZxColor));
            if (m_bDrawLhd) drawArcBelts(mode, vd, arc);
            // Set a second time because drawArcBelts leaves the belt colour on the traits, and the
            // centre arc is drawn after it.
            mode->subEntityTraits().setColor(Adesk::UInt16(m_nZxColor));
            shown = m_bzxx != 0;
            break;
        case 1:
            mode->subEntityTraits().setColor(m_nXcdColor);
            shown = m_bbx != 0;
            break;
        case 2:
            mode->subEntityTraits().setColor(m_nRxdColor);
            shown = m_brxd != 0;
            break;
        case 3:
            mode->subEntityTraits().setColor(m_nHxColor);
            shown = m_bhx != 0;
            break;
        default: break;
    }
    // The display switches decide only about drawing. The arc is cached even when its line class
    // is hidden.
    if (shown) DrawPline(mode, arc);
    // The colour index of the cached arc carries the end code, not the colour it was shown in.
    arc->setColorIndex(Adesk::UInt16(code));
    SetBxType(arc, code);
    m_bxCurves.push_back(arc);
    return Acad::eOk;
}

Acad::ErrorStatus Zph_Road::AngleLine(AcDbPolyline*& line, AcDbPolyline* other, int f1, int f2, double d1, double d2,
                                      AcGiWorldDraw* mode, AcGiViewportDraw*, double r, int, int keepCopy, int arcFlag,
                                      AcDbPolyline*& piece, AcDbPolyline*& otherEdge, int kerbClass, int code)
{
    AcDbPolyline* arc = nullptr;
    // otherEdge can be filled even when there is no arc, so the caller has to free it whatever the
    // result.
    const Acad::ErrorStatus es = filletLine(line, other, f1, f2, d1, d2, r, arc, &otherEdge);
    if (arc == nullptr) return es;
    mode->subEntityTraits().setColor(kerbClass ? m_nXcdColor : m_nRxdColor);
    if (!arcFlag) arc->setBulgeAt(0, 0.0);  // a straight chamfer between the two arc points
    if (kerbClass ? m_bbx : m_brxd) DrawPline(mode, arc);
    // With keepCopy the arc belongs to m_bxCurves and piece merely points to it, so the caller
    // must not delete piece. Without it the arc is freed here and piece is not written.
    if (keepCopy) {
        arc->setColorIndex(Adesk::UInt16(code));
        SetBxType(arc, code);
        m_bxCurves.push_back(arc);
        piece = arc;
    } else {
        delete arc;
    }
    return Acad::eOk;
}

Acad::ErrorStatus Zph_Road::DrawLhdFun1(AcGiWorldDraw* mode, AcGiViewportDraw*, AcDbPolyline* pArc, double offset,
                                        double width)
{
    if (!(width >= 0.0001)) return Acad::eOk;
    // The two edges of the belt along the arc, without caps. A width of 4 at offset 0 gives lines
    // at -2 and +2; if one of them fails, the other is still drawn.
    for (double side : {-width / 2, width / 2}) {
        mode->subEntityTraits().setColor(Adesk::UInt16(m_nLhdColor));
        AcDbVoidPtrArray curves;
        dist_pl_offset(pArc, offset + side, curves);
        if (curves.length() == 1)
            if (AcDbPolyline* pLine = AcDbPolyline::cast(static_cast<AcRxObject*>(curves[0]))) {
                // The line now belongs to the cache; continue keeps it out of the deletion below.
                drawCached(mode, pLine, 8);
                continue;
            }
        for (int i = 0; i < curves.length(); ++i) delete static_cast<AcDbEntity*>(curves[i]);
    }
    return Acad::eOk;
}

void Zph_Road::drawArcBelts(AcGiWorldDraw* mode, AcGiViewportDraw* vd, AcDbPolyline* pArc)
{
    // The offsets are those of drawBelts, so the belts on the arc meet those of the straight part.
    // Negative is left. For type 3 with a middle belt of 4, a left belt of 2 and m_dLeftJdcWidth
    // 7, the left axis is at -(3 + 7) = -10, and the belt covers -9 to -11.
    const double mid = m_dMidGreenWidth, left = m_dLeftGreenWidth, right = m_dRightGreenWidth;
    if (m_nBoardType == 1 || m_nBoardType == 3) DrawLhdFun1(mode, vd, pArc, 0.0, mid);
    if (m_nBoardType == 2) {
        DrawLhdFun1(mode, vd, pArc, -(left / 2 + m_dLeftJdcWidth), left);
        DrawLhdFun1(mode, vd, pArc, right / 2 + m_dRightJdcWidth, right);
    } else if (m_nBoardType == 3) {
        DrawLhdFun1(mode, vd, pArc, -((left + mid) / 2 + m_dLeftJdcWidth), left);
        DrawLhdFun1(mode, vd, pArc, (mid + right) / 2 + m_dRightJdcWidth, right);
    }
}

bool Zph_Road::cornerFit(const AcDbPolyline* pCentre, bool atStart, bool leftLink, CornerFit& fit) const
{
    // Gathers what both corner functions need for one link. On true, fit.pOther is the caller's to
    // delete; on false it has been freed and set to null.
    const AcDbObjectId self = objectId();
    const AcDbObjectId neighbour =
        atStart ? (leftLink ? m_startLtId : m_startRtId) : (leftLink ? m_endLtId : m_endRtId);
    // The start-left and end-right corners lie on the road's left side.
    fit.leftSide = atStart == leftLink;
    fit.radius =
        atStart ? (leftLink ? m_dStartLtRadius : m_dStartRtRadius) : (leftLink ? m_dEndLtRadius : m_dEndRtRadius);
    fit.arcFlag = atStart ? (leftLink ? m_bStartLtArc : m_bStartRtArc) : (leftLink ? m_bEndLtArc : m_bEndRtArc);
    AcDbObjectId nsl, nsr, nel, ner;
    fit.pOther = nullptr;
    double o[6] = {};
    GetRoadAtt(neighbour, nsl, nsr, nel, ner, fit.pOther, o[0], o[1], o[2], o[3], o[4], o[5]);
    bool otherRight = false, linked = fit.pOther != nullptr && neighbour != self;
    // The link has to be mutual and opposite: a neighbour reached by a left link must name this
    // road as a right link, and the other way round. Its start is checked before its end, and
    // which link matched tells the side of the neighbour that faces the corner.
    if (linked && (leftLink ? nsr == self : nsl == self)) {
        fit.otherAtStart = 1;
        otherRight = leftLink;
    } else if (linked && (leftLink ? ner == self : nel == self)) {
        fit.otherAtStart = 0;
        otherRight = !leftLink;
    } else {
        linked = false;
    }
    if (!linked) {
        delete fit.pOther;
        fit.pOther = nullptr;
        return false;
    }
    // The neighbour's widths come in as left and right pairs; the sign turns them into offsets
    // from its centre line, negative to the left. A kerb value of 7 gives k = 7 on its right side
    // and -7 on its left.
    const double sign = otherRight ? 1.0 : -1.0;
    fit.k = sign * (otherRight ? o[1] : o[0]);
    fit.e = sign * (otherRight ? o[3] : o[2]);
    fit.h = sign * (otherRight ? o[5] : o[4]);
    const bool turn = JudgePlineIsAngle(pCentre, fit.pOther, atStart, fit.otherAtStart) != 0;
    fit.s = (turn == leftLink) ? 1.0 : -1.0;  // +1 at an inner corner
    const double xc = fit.leftSide ? m_dLeftXcOffset : m_dRightXcOffset;
    const double rx = fit.leftSide ? m_dLeftRxOffset : m_dRightRxOffset;
    const double hx = fit.leftSide ? m_dLeftHxOffset : m_dRightHxOffset;
    const double nxc = std::fabs(fit.k), nrx = std::fabs(fit.e), nhx = std::fabs(fit.h);
    // The narrower of the two roads' strips is used. With 12 - 8 = 4 here and 10 - 7 = 3 at the
    // neighbour, wS is 3, so a kerb radius of 15 gives a sidewalk radius of 12 at an inner corner
    // and 18 at an outer one.
    fit.wS = std::min(rx - xc, nrx - nxc);
    fit.wH = std::min(hx - xc, nhx - nxc);
    return true;
}

// The corner at one end towards the neighbour named by that end's left or right link.
void Zph_Road::filletCorner(AcGiWorldDraw* mode, AcGiViewportDraw* vd, SideLines& lines, const AcDbPolyline* pCentre,
                            bool atStart, bool leftLink)
{
    CornerFit fit;
    if (!cornerFit(pCentre, atStart, leftLink, fit)) return;
    const bool leftSide = fit.leftSide;
    const int end = atStart ? 0 : 1;
    AcDbPolyline*& kerb = leftSide ? lines.leftKerb : lines.rightKerb;
    AcDbPolyline*& walk = leftSide ? lines.leftWalk : lines.rightWalk;
    AcDbPolyline*& red = leftSide ? m_pLeftHxLine : m_pRightHxLine;
    AcDbPolyline *kerbPiece = nullptr, *kerbOther = nullptr, *walkPiece = nullptr, *walkOther = nullptr;
    // The kerb is trimmed in place through the reference. The code is 11 times the line's number
    // plus 0 at the start or 1 at the end, so the left kerb at the end gets 34; shapeJoint uses
    // the same scheme.
    AngleLine(kerb, fit.pOther, atStart, fit.otherAtStart, 0, fit.k, mode, vd, fit.radius, leftSide ? 0 : 1, 1, 1,
              kerbPiece, kerbOther, 1, 11 * (leftSide ? 3 : 5) + end);
    // The radius changes by the sidewalk width to follow the kerb's arc. Unlike the kerb, this
    // line takes arcFlag and may be joined by a straight chamfer.
    AngleLine(walk, fit.pOther, atStart, fit.otherAtStart, 0, fit.e, mode, vd, fit.radius - fit.s * fit.wS,
              leftSide ? 0 : 1, 1, fit.arcFlag, walkPiece, walkOther, 0, 11 * (leftSide ? 2 : 6) + end);
    if ((leftSide ? m_dLeftHxWidth : m_dRightHxWidth) > 0) {
        // At an inner corner the red line gets no arc: it is cut at the sidewalk's corner piece
        // or, failing that, at the neighbour's sidewalk edge. Both come from the call above, so
        // the sidewalk has to be done first.
        if (fit.s > 0) {
            if (!CutLineAtCurve(red, walkPiece, atStart)) CutLineAtCurve(red, walkOther, atStart);
        } else {
            AngleLineNew(red, fit.pOther, atStart, fit.otherAtStart, 0, fit.h, mode, vd, fit.radius + fit.wH,
                         11 * (leftSide ? 1 : 7) + end, 3);
        }
    }
    // The neighbour's edges and centre line are freed here. The kerb and sidewalk pieces are not,
    // because they are in m_bxCurves.
    delete kerbOther;
    delete walkOther;
    delete fit.pOther;
}

int Zph_Road::FilletEndLeftCorner(AcDbPolyline*& rightKerb, AcDbPolyline*& rightWalk, AcDbPolyline*& kerbArc,
                                  AcDbPolyline*& walkArc)
{
    // Nothing is drawn or cached here, so the arcs are the caller's to delete. Either may be null
    // even when 1 is returned, which says only that a linked corner exists.
    kerbArc = walkArc = nullptr;
    GetRoadWidth();
    CornerFit fit;
    // The left link at the end lies on the right side of the road, which is why the right kerb and
    // sidewalk are trimmed, at their ends (flag 0).
    if (m_pPathLine == nullptr || !cornerFit(m_pPathLine, false, true, fit)) return 0;
    filletLine(rightKerb, fit.pOther, 0, fit.otherAtStart, 0, fit.k, fit.radius, kerbArc, nullptr);
    filletLine(rightWalk, fit.pOther, 0, fit.otherAtStart, 0, fit.e, fit.radius - fit.s * fit.wS, walkArc, nullptr);
    // A square corner joins the two arc points straight.
    if (walkArc && !fit.arcFlag) walkArc->setBulgeAt(0, 0.0);
    delete fit.pOther;
    return 1;
}

// The seven concentric arcs where the end runs on into the one road both its links name.
void Zph_Road::shapeJoint(AcGiWorldDraw* mode, AcGiViewportDraw* vd, SideLines& lines, const AcDbPolyline* pCentre,
                          bool atStart)
{
    const AcDbObjectId self = objectId();
    const AcDbObjectId neighbour = atStart ? m_startLtId : m_endLtId;
    AcDbObjectId nsl, nsr, nel, ner;
    AcDbPolyline* pOther = nullptr;
    double o[6] = {};  // kerb, sidewalk, red: left and right
    GetRoadAtt(neighbour, nsl, nsr, nel, ner, pOther, o[0], o[1], o[2], o[3], o[4], o[5]);
    if (pOther == nullptr || neighbour == self) {
        delete pOther;
        return;
    }
    int otherAtStart = 0;
    // The neighbour names this road at both of its ends, so the links cannot tell which one meets
    // here; the end nearer to this one is taken. Otherwise both links of one end must name this
    // road.
    if (nsl == self && nsr == self && nel == self && ner == self) {
        AcGePoint3d here, os, oe;
        atStart ? pCentre->getStartPoint(here) : pCentre->getEndPoint(here);
        pOther->getStartPoint(os);
        pOther->getEndPoint(oe);
        otherAtStart = here.distanceTo(oe) > here.distanceTo(os) ? 1 : 0;
    } else if (nsl == self && nsr == self) {
        otherAtStart = 1;
    } else if (nel == self && ner == self) {
        otherAtStart = 0;
    } else {
        // The neighbour does not point back with both links of one end: a message is printed and
        // this end keeps its lines as they are.
        acutPrintf(L"\n在倒圆角时出现异常情况");
        delete pOther;
        return;
    }
    // Ends of the same kind face each other with opposite sides.
    const bool crossed = (otherAtStart != 0) == atStart;
    // Offsets from the neighbour's centre line, left ones negative. When two starts or two ends
    // meet, the left line here pairs with the neighbour's right one: with kerbs of 7 and 8 it gets
    // +8, otherwise -7.
    const double otherKerb[2] = {-o[0], o[1]}, otherWalk[2] = {-o[2], o[3]}, otherRed[2] = {-o[4], o[5]};
    auto paired = [&](const double values[2], bool left) { return values[(left != crossed) ? 0 : 1]; };
    const bool turn = JudgePlineIsAngle(pCentre, pOther, atStart, otherAtStart) != 0;
    // Tells which side is the inside of the bend: with +1 the left arcs shrink and the right ones
    // grow. A centre radius of 30 and kerbs at 8 give 22 on the left and 38 on the right.
    const double g = (turn == atStart) ? 1.0 : -1.0;
    const double radius = atStart ? m_dStartRadius : m_dEndRadius;
    const int end = atStart ? 0 : 1;
    const int f1 = atStart ? 1 : 0;
    // The smaller of the two roads' offsets sets the change of radius where their widths differ.
    auto m = [](double otherOffset, double own) { return std::min(std::fabs(otherOffset), own); };
    const double mRedL = m(paired(otherRed, true), m_dLeftHxOffset),
                 mWalkL = m(paired(otherWalk, true), m_dLeftRxOffset),
                 mKerbL = m(paired(otherKerb, true), m_dLeftXcOffset);
    const double mKerbR = m(paired(otherKerb, false), m_dRightXcOffset),
                 mWalkR = m(paired(otherWalk, false), m_dRightRxOffset),
                 mRedR = m(paired(otherRed, false), m_dRightHxOffset);
    AngleLineNew(m_pPathLine, pOther, f1, otherAtStart, 0, 0, mode, vd, radius, 44 + end, 0);
    // Where the red line coincides with the sidewalk edge there is no arc of its own to make, and
    // the red line is not trimmed here.
    if (std::fabs(mRedL - mWalkL) > 0.00001)
        AngleLineNew(m_pLeftHxLine, pOther, f1, otherAtStart, 0, paired(otherRed, true), mode, vd, radius - g * mRedL,
                     11 + end, 3);
    AngleLineNew(lines.leftWalk, pOther, f1, otherAtStart, 0, paired(otherWalk, true), mode, vd, radius - g * mWalkL,
                 22 + end, 2);
    AngleLineNew(lines.leftKerb, pOther, f1, otherAtStart, 0, paired(otherKerb, true), mode, vd, radius - g * mKerbL,
                 33 + end, 1);
    AngleLineNew(lines.rightKerb, pOther, f1, otherAtStart, 0, paired(otherKerb, false), mode, vd, radius + g * mKerbR,
                 55 + end, 1);
    AngleLineNew(lines.rightWalk, pOther, f1, otherAtStart, 0, paired(otherWalk, false), mode, vd, radius + g * mWalkR,
                 66 + end, 2);
    if (std::fabs(mRedR - mWalkR) > 0.00001)
        AngleLineNew(m_pRightHxLine, pOther, f1, otherAtStart, 0, paired(otherRed, false), mode, vd, radius + g * mRedR,
                     77 + end, 3);
    delete pOther;
}

void Zph_Road::shapeEnds(AcGiWorldDraw* mode, AcGiViewportDraw* vd, SideLines& lines, const AcDbPolyline* pCentre)
{
    // The neighbour's links are matched against this road's id. A null id would equal the
    // neighbour's unset links and produce false matches.
    if (objectId().isNull()) return;
    for (bool atStart : {true, false}) {
        const AcDbObjectId lt = atStart ? m_startLtId : m_endLtId, rt = atStart ? m_startRtId : m_endRtId;
        // The same road in both links means the road runs on, and the joint replaces the two
        // corners. Otherwise each link set gets its own corner, and an unset one leaves its side
        // alone.
        if (!lt.isNull() && lt == rt) {
            shapeJoint(mode, vd, lines, pCentre, atStart);
            continue;
        }
        if (!lt.isNull()) filletCorner(mode, vd, lines, pCentre, atStart, true);
        if (!rt.isNull()) filletCorner(mode, vd, lines, pCentre, atStart, false);
    }
}
