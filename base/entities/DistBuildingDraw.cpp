// The building's graphics: walls and parapet from the extruded outline, floor lines, shadow and roof
// hatches, the inner sub line and the floor label. Drawn into a context, or collected as new entities for
// explode (walls, parapet and floor lines exist only on screen).
#include "base/entities/DistBuilding.h"

#include <cmath>

#include "base/curve/VertsAndBulges.h"
#include "base/dict/TextStyle.h"
#include "base/entities/internal/OffsetNearOrigin.h"
#include "db/AcDbHatch.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "ge/AcGeTol.h"
#include "gi/AcGiWorldDraw.h"
#include "sys/CString.h"

namespace {

// A plan view looks straight down z: the view direction is perpendicular to both plan axes.
bool isPlanView()
{
    resbuf rb;
    // An unreadable variable counts as a plan view, which only costs the floor lines.
    if (acedGetVar(_T("VIEWDIR"), &rb) != RTNORM) return true;
    const AcGeVector3d dir(rb.resval.rpoint[X], rb.resval.rpoint[Y], rb.resval.rpoint[Z]);
    return dir.isPerpendicularTo(AcGeVector3d::kYAxis) && dir.isPerpendicularTo(AcGeVector3d::kXAxis);
}

// Returns a new hatch that the caller owns. Points and bulges run in parallel: bulge i bends the
// edge from point i to point i + 1. Both callers repeat the first point at the end, with a bulge
// of 0 to keep the arrays equally long.
AcDbHatch* solidHatch(const AcGePoint2dArray& points, const AcGeDoubleArray& bulges, double elevation,
                      Adesk::UInt16 color)
{
    auto* hatch = new AcDbHatch();
    hatch->setNormal(AcGeVector3d::kZAxis);
    hatch->setAssociative(true);
    hatch->setElevation(elevation);
    hatch->setPattern(AcDbHatch::kPreDefined, _T("SOLID"));
    hatch->setColorIndex(color);
    hatch->appendLoop(AcDbHatch::kDefault, points, bulges);
    return hatch;
}

// Draws into the context when there is one and collects the entity.
void drawAndCollect(AcGiWorldDraw* mode, AcDbEntity* ent, AcDbVoidPtrArray& entities)
{
    // The entity goes into the list even when it was only drawn, so whoever passed the list must
    // free or adopt it.
    if (mode != nullptr) mode->geometry().draw(ent);
    entities.append(ent);
}

}  // namespace

int DistBuilding::AcGiFiler(AcGiWorldDraw* mode, AcDb::SaveType, AcDbVoidPtrArray& entities) const
{
    AcDbPolyline* outline = m_outline;
    if (outline == nullptr) return 0;
    const bool plan = isPlanView();
    const double s = m_scale;
    // Height up to the roof, without the parapet: the default 6 floors of 3.0 give 18.
    const double height = m_floors * m_floorHeight;
    const double base = m_baseElevation;
    outline->setConstantWidth(s * m_lineWidth);
    // During a drag, or with an open outline, one extrusion stands for walls and parapet together.
    // Nothing is collected on this path, so an open outline explodes into no pieces.
    if ((mode != nullptr && mode->isDragging()) || !outline->isClosed()) {
        outline->setElevation(base);
        outline->setThickness(height + m_parapet);
        if (mode != nullptr) mode->geometry().draw(outline);
        return 0;
    }
    const unsigned int n = outline->numVerts();
    if (m_showShadow) {
        const double a = m_shadowAngle * AcGe::kPi / 180.0;
        // The shadow grows with the full height. With the defaults it is (18 + 1) * 0.2 = 3.8 long
        // at 135 degrees, a shift of about (-2.69, 2.69).
        const AcGeVector2d shift = AcGeVector2d(std::cos(a), std::sin(a)) * ((height + m_parapet) * m_shadowFactor);
        for (unsigned int i = 0; i < n; ++i) {
            AcGePoint2d p, q;
            double b = 0;
            outline->getPointAt(i, p);
            // The modulo pairs the last vertex with the first, so the closing edge throws a shadow
            // too.
            outline->getPointAt((i + 1) % n, q);
            outline->getBulgeAt(i, b);
            AcGePoint2dArray loop;
            AcGeDoubleArray bulges;
            // Each edge sweeps out its own patch: out along the shift, along the moved edge, back,
            // and home along the edge itself. That last leg runs from q to p, against the
            // outline's direction, so its bulge is negated.
            for (const AcGePoint2d& v : {p, p + shift, q + shift, q, p}) loop.append(v);
            for (double v : {0.0, b, 0.0, -b, 0.0}) bulges.append(v);
            drawAndCollect(mode, solidHatch(loop, bulges, base, m_shadowColor), entities);
        }
    }
    if (m_showHatch) {
        if (n < 3) return 0;
        AcGePoint2dArray loop;
        AcGeDoubleArray bulges;
        for (unsigned int i = 0; i < n; ++i) {
            AcGePoint2d p;
            double b = 0;
            outline->getPointAt(i, p);
            outline->getBulgeAt(i, b);
            loop.append(p);
            bulges.append(b);
        }
        // The hatch loop has to end where it began. The last vertex's own bulge already shapes the
        // closing edge, so the repeated point gets 0; an outline whose end already meets its start
        // within 1e-4 gets no extra point.
        if (loop.first().distanceTo(loop.last()) > 1e-4) {
            loop.append(loop.first());
            bulges.append(0.0);
        }
        drawAndCollect(mode, solidHatch(loop, bulges, height + base, m_hatchColor), entities);
    }
    // Colour 256 is ByLayer.
    if (mode != nullptr) mode->subEntityTraits().setColor(256);
    if (m_showSubLine) {
        // The winding is measured on a throwaway clone. Its sign flips the offset distance, so
        // that the side does not depend on the direction in which the outline was drawn: with the
        // defaults, 1.6 becomes -1.6 for a positive winding.
        AcDbPolyline* probe = AcDbPolyline::cast(outline->clone());
        int winding = 0;
        polyWindingNumber(probe, winding);
        delete probe;
        const double d = m_offsetDist * s;
        AcDbVoidPtrArray lines;
        baseentities::offsetNearOrigin(outline, winding > 0 ? -d : d, lines);
        for (int i = 0; i < lines.length(); ++i) {
            auto* line = static_cast<AcDbEntity*>(lines[i]);
            line->setColorIndex(256);
            if (auto* pl = AcDbPolyline::cast(line)) pl->setConstantWidth(0.0);
            drawAndCollect(mode, line, entities);
        }
    }
    if (mode != nullptr) mode->subEntityTraits().setColor(Adesk::UInt16(m_floorLineColor));
    // Floor lines mark the levels between floors and would coincide with the outline when seen
    // from above. Six floors of 3.0 give five lines, at 3 to 15 above the base; one floor gives
    // none.
    if (mode != nullptr && !mode->isDragging() && !plan) {
        for (int j = 1; j < int(m_floors); ++j) {
            outline->setConstantWidth(2 * m_lineWidth * s);
            outline->setElevation(j * m_floorHeight + base);
            outline->setThickness(0.0);
            mode->geometry().draw(outline);
        }
    }
    if (mode != nullptr) mode->subEntityTraits().setColor(colorIndex());
    // The outline carries its own colour, which the clone for explode takes along. The index is
    // the fallback when the full colour is refused.
    if (outline->setColor(color()) != Acad::eOk) outline->setColorIndex(colorIndex());
    // The floor lines doubled the width and moved the outline, so everything is set again here.
    // The walls run from the base to the roof and the parapet stands on top, with the defaults 0
    // to 18 and 18 to 19.
    outline->setConstantWidth(s * m_lineWidth);
    outline->setElevation(base);
    outline->setThickness(height);
    if (mode != nullptr) mode->geometry().draw(outline);
    outline->setElevation(height + base);
    outline->setThickness(m_parapet);
    if (mode != nullptr) mode->geometry().draw(outline);
    // Flattened to the base before cloning, so that explode yields a flat outline without
    // thickness.
    outline->setElevation(base);
    outline->setThickness(0.0);
    if (mode == nullptr) entities.append(AcDbEntity::cast(outline->clone()));
    if (m_showLabel) {
        if (m_labelAsText) {
            CString text;
            text.Format(_T("%dF"), int(m_floors));
            AcDbObjectId style;
            auto* label = new AcDbText(m_labelPoint, text);
            if (GetTextStyleId(_T("_ZPH_TEXT"), style) && !style.isNull()) label->setTextStyle(style);
            label->setLayer(layerId());
            label->setColor(color());
            label->setHeight(m_textHeight * s);
            label->setWidthFactor(1.0);
            label->setRotation(0.0);
            drawAndCollect(mode, label, entities);
        } else {
            const int floors = m_floors;
            // The smallest square grid that holds all floors: for 6, the root 2.45 rounds to 2,
            // but 2 * 2 is too few, so rows hold 3. With no floors perRow is 0, yet the loop never
            // divides by it.
            int perRow = int(std::lround(std::sqrt(double(floors))));
            if (perRow * perRow < floors) perRow = int(std::ceil(std::sqrt(double(floors))));
            const double u = m_dotSize * s;
            for (int k = 0; k < floors; ++k) {
                const double x = m_labelPoint.x + 2 * u * (k % perRow), y = m_labelPoint.y - 2 * u * (k / perRow);
                auto* dot = new AcDbPolyline();
                // Two half-circle arcs (bulge 1) form a ring of diameter u. Drawn u wide, it fills
                // in to a disc of diameter 2u, the same as the grid step, so neighbouring dots
                // touch.
                dot->addVertexAt(0, AcGePoint2d(x, y), 1.0);
                dot->addVertexAt(1, AcGePoint2d(x + u, y), 1.0);
                dot->setClosed(Adesk::kTrue);
                dot->setConstantWidth(u);
                drawAndCollect(mode, dot, entities);
            }
        }
    }
    return 0;
}

Adesk::Boolean DistBuilding::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    const AcGiRegenType type = mode->regenType();
    // Returning true tells the graphics system that no separate per-viewport drawing is needed.
    if (mode->regenAbort() || type < kAcGiStandardDisplay || type > kAcGiSaveWorldDrawForProxy) return Adesk::kTrue;
    AcDbVoidPtrArray pieces;
    AcGiFiler(mode, AcDb::kR12Save, pieces);
    // On screen the pieces serve only for the draw calls; none enters the database, so they are
    // freed here.
    for (int i = 0; i < pieces.length(); ++i) delete static_cast<AcDbEntity*>(pieces[i]);
    return Adesk::kTrue;
}

Acad::ErrorStatus DistBuilding::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    const int first = entitySet.length();
    AcGiFiler(nullptr, AcDb::kR13Save, entitySet);
    // Starts at the old length, so entities the caller already had in the list keep their layer.
    // The new pieces pass to the caller.
    for (int i = first; i < entitySet.length(); ++i)
        static_cast<AcDbEntity*>(entitySet[i])->setLayer(layerId(), Adesk::kTrue);
    return Acad::eOk;
}
