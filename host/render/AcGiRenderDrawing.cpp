/*
 * Turns what a block's entities draw into flat page items and writes those as SVG, PNG or both.
 * acgiRenderDrawing lets acgiDrawBlock feed the entities into a recorder, hands the recorded
 * primitives to acgiRenderItems and passes the one item list to both writers. acgiRenderItems
 * resolves colour and lineweight through a layer cache and projects points through a View, both
 * living for that one call. The order of the list is the order of painting, so no step may sort or
 * regroup it.
 */
#include "render/AcGiRenderDrawing.h"

#include "db/AcCmColor.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbOpen.h"
#include "ge/AcGeConstants.h"
#include "render/AcGiRenderEntity.h"
#include "sys/Utf8.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const double kDefaultLineWeightMm = 0.25;

// The defaults stand for a primitive without a layer and for a layer that cannot be opened:
// visible, white, default lineweight.
struct LayerLook {
    bool hidden = false;
    Adesk::UInt32 rgb = 0xFFFFFF;
    int lineWeight = AcDb::kLnWtByLwDefault;
};

// Packs as 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000.
Adesk::UInt32 rgbOf(const AcCmColor& c)
{
    return (Adesk::UInt32(c.red()) << 16) | (Adesk::UInt32(c.green()) << 8) | c.blue();
}

Adesk::UInt32 indexRgb(Adesk::UInt16 index)
{
    AcCmColor c;
    if (c.setColorIndex(index) != Acad::eOk) return 0xFFFFFF;
    return rgbOf(c);
}

// Opens each layer record once per instance and answers later lookups from the map. Changes to a
// layer after its first lookup are not seen, so an instance must not outlive one rendering.
class Looks {
public:
    const LayerLook& layer(const AcDbObjectId& id)
    {
        auto it = m_layers.find(id);
        if (it != m_layers.end()) return it->second;
        LayerLook look;
        AcDbObjectPointer<AcDbLayerTableRecord> rec(id, AcDb::kForRead);
        if (rec.openStatus() == Acad::eOk) {
            look.hidden = rec->isOff() || rec->isFrozen();
            look.rgb = rgbOf(rec->color());
            look.lineWeight = rec->lineWeight();
        }
        // A failed open is stored too, with the defaults. A std::map does not move its elements,
        // so references handed out earlier survive this insertion.
        return m_layers[id] = look;
    }

private:
    std::map<AcDbObjectId, LayerLook> m_layers;
};

// The page's axes for a view direction: plan keeps x and y; otherwise right is world Z × the direction and
// up the direction × right, so that world Z points up the page.
struct View {
    bool plan = true;
    AcGeVector3d right = AcGeVector3d::kXAxis, up = AcGeVector3d::kYAxis;

    explicit View(const AcGeVector3d& direction)
    {
        const AcGeVector3d d = direction.isZeroLength() ? AcGeVector3d::kZAxis : direction.normal();
        // The sign test matters: looking straight up from below is also parallel to Z, but its
        // picture is mirrored and has to take the general path.
        plan = d.isParallelTo(AcGeVector3d::kZAxis) && d.z > 0;
        if (plan) return;
        right = AcGeVector3d::kZAxis.crossProduct(d);
        // Z × d vanishes only for a direction straight down here. X then serves as right, and up
        // comes out as -Y.
        right = right.isZeroLength() ? AcGeVector3d::kXAxis : right.normal();
        // For direction (0,-1,0), right is (1,0,0) and up is (0,0,1), a front view with X to the
        // right and Z upward.
        up = d.crossProduct(right).normal();
    }
    AcGePoint2d operator()(const AcGePoint3d& p) const
    {
        const AcGeVector3d v = p - AcGePoint3d::kOrigin;
        return plan ? AcGePoint2d(p.x, p.y) : AcGePoint2d(v.dotProduct(right), v.dotProduct(up));
    }
};

// A circle or arc seen along the view, as points every few degrees.
std::vector<AcGePoint2d> sampledArc(const View& view, const AcGePoint3d& center, const AcGeVector3d& normal,
                                    AcGeVector3d start, double radius, double sweep)
{
    const AcGeVector3d n = normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal();
    // A start that is zero or runs along the normal spans no plane with it. Full circles pass a
    // zero start on purpose, since any perpendicular will do for them.
    if (start.isZeroLength() || start.isParallelTo(n)) start = n.perpVector();
    const AcGeVector3d u = start.normal(), w = n.crossProduct(u);
    // Steps of at most 5°, and never fewer than 8: a sweep of 87° gives 17.4, rounded up to 18,
    // while 10° would give 2 and is raised to 8.
    const int steps = std::max(8, int(std::ceil(std::fabs(sweep) / (AcGe::kPi / 36))));
    std::vector<AcGePoint2d> points;
    // Both ends are included, so there is one point more than steps. A full circle ends where it
    // began, which closes its outline when it is drawn as a polyline.
    for (int i = 0; i <= steps; ++i) {
        const double a = sweep * i / steps;
        // With w = n × u, a positive sweep turns counterclockwise about the normal.
        points.push_back(view(center + (u * std::cos(a) + w * std::sin(a)) * radius));
    }
    return points;
}

}  // namespace

std::vector<AcGiRenderItem> acgiRenderItems(const std::vector<AcGiPrimitive>& primitives,
                                            const AcGeVector3d& viewDirection)
{
    const View plan(viewDirection);
    Looks looks;
    std::vector<AcGiRenderItem> items;
    for (const AcGiPrimitive& p : primitives) {
        const AcGiRecordedTraits& t = p.traits;
        // The conditional makes a temporary LayerLook in either case, and the reference keeps it
        // alive to the end of the loop pass.
        const LayerLook& layer = t.layerId.isNull() ? LayerLook() : looks.layer(t.layerId);
        if (layer.hidden || p.kind == AcGiPrimitive::kXline || p.kind == AcGiPrimitive::kRay) continue;
        AcGiRenderItem it;
        // The true colour is asked first; the index in the traits counts only when the true colour
        // says "by index".
        if (!AcGiTrueColor::isByIndex(t.trueColor))
            it.rgb = t.trueColor & 0xFFFFFF;
        else if (t.color == 256)
            it.rgb = layer.rgb;
        else if (t.color == 0 || t.color > 256)
            it.rgb = 0xFFFFFF;
        else
            it.rgb = indexRgb(t.color);
        // The layer's own value may again be a negative code, so the sign is tested after this
        // step. A value of 35 becomes 0.35 mm; a negative one becomes the default width.
        int lw = t.lineWeight == AcDb::kLnWtByLayer ? layer.lineWeight : t.lineWeight;
        it.lineWeightMm = lw >= 0 ? lw / 100.0 : kDefaultLineWeightMm;
        it.width = t.width;
        const bool fill = t.fillType == kAcGiFillAlways;
        switch (p.kind) {
            case AcGiPrimitive::kPolyline:
            case AcGiPrimitive::kPolygon:
                it.kind = p.kind == AcGiPrimitive::kPolygon ? AcGiRenderItem::kPolygon : AcGiRenderItem::kPolyline;
                for (const AcGePoint3d& q : p.points) it.points.push_back(plan(q));
                it.filled = fill && p.kind == AcGiPrimitive::kPolygon;
                items.push_back(it);
                break;
            case AcGiPrimitive::kCircle:
                if (!plan.plan) {
                    it.kind = fill ? AcGiRenderItem::kPolygon : AcGiRenderItem::kPolyline;
                    // The zero start vector leaves the choice of the first point to sampledArc.
                    it.points = sampledArc(plan, p.center, p.normal, AcGeVector3d(), p.radius, AcGe::kTwoPi);
                    it.filled = fill;
                    items.push_back(it);
                    break;
                }
                it.kind = AcGiRenderItem::kCircle;
                it.center = plan(p.center);
                it.radius = p.radius;
                it.filled = fill;
                items.push_back(it);
                break;
            case AcGiPrimitive::kArc: {
                if (!plan.plan) {
                    it.kind = AcGiRenderItem::kPolyline;
                    it.points = sampledArc(plan, p.center, p.normal, p.startVector, p.radius, p.sweep);
                    items.push_back(it);
                    break;
                }
                // Seen from above, an arc about a downward normal runs the other way.
                const double turn = p.normal.z < 0 ? -1.0 : 1.0;
                it.kind = AcGiRenderItem::kArc;
                it.center = plan(p.center);
                it.radius = p.radius;
                it.startAngle = std::atan2(p.startVector.y, p.startVector.x);
                // With normal (0,0,-1) a sweep of +90° is stored as -90°, still measured from the
                // same start angle.
                it.sweep = p.sweep * turn;
                items.push_back(it);
                break;
            }
            case AcGiPrimitive::kText:
                it.kind = AcGiRenderItem::kText;
                // The position is the first point, so a text primitive must carry at least one.
                it.points.push_back(plan(p.points[0]));
                it.text = p.text;
                it.height = p.height;
                if (plan.plan) {
                    it.rotation = std::atan2(p.direction.y, p.direction.x);
                } else {
                    // A direction has no page angle of its own in a tilted view, so the point one
                    // direction vector further on is projected as well and the angle taken between
                    // the two.
                    const AcGePoint2d along = plan(p.points[0] + p.direction);
                    it.rotation = std::atan2(along.y - it.points[0].y, along.x - it.points[0].x);
                }
                it.widthFactor = p.widthFactor;
                it.oblique = p.oblique;
                items.push_back(it);
                break;
            case AcGiPrimitive::kShell: {
                // Marks where this shell's faces begin in the list, so that a hole cannot attach
                // to an item of an earlier primitive.
                const size_t first = items.size();
                // The face list is a vertex count followed by that many point indices. With
                // 4,0,1,2,3,-3,4,5,6 the first pass reads a face and moves k to 5, the second
                // reads a three-point hole and ends at 9.
                for (int k = 0; k < p.faces.length();) {
                    const int count = p.faces[k], n = std::abs(count);
                    std::vector<AcGePoint2d> ring;
                    // A count that runs past the list is cut short, and indices outside the point
                    // array are dropped from the ring.
                    for (int v = 1; v <= n && k + v < p.faces.length(); ++v) {
                        const int idx = p.faces[k + v];
                        if (idx >= 0 && idx < p.points.length()) ring.push_back(plan(p.points[idx]));
                    }
                    // Steps over the stated count, not the points kept, so that dropped indices do
                    // not shift the faces that follow.
                    k += n + 1;
                    // A negative count makes the face a hole in the face before it.
                    if (count < 0 && items.size() > first) {
                        // Holes add no item, so back() remains the face and several holes in a row
                        // all go to it. A negative count with no face before it in this shell
                        // becomes a face itself.
                        items.back().holes.push_back(ring);
                        continue;
                    }
                    AcGiRenderItem face = it;
                    face.kind = AcGiRenderItem::kPolygon;
                    face.points = ring;
                    face.filled = fill;
                    items.push_back(face);
                }
                break;
            }
            case AcGiPrimitive::kXline:
            case AcGiPrimitive::kRay: break;
        }
    }
    return items;
}

// The status reports only a null database or a block that cannot be opened; entities that fail to
// open are passed over without an error.
Acad::ErrorStatus acgiDrawBlock(AcDbDatabase* db, AcDbObjectId blockId, AcGiRecorder& recorder, bool keep)
{
    if (!db) return Acad::eNullObjectPointer;
    if (blockId.isNull()) blockId = db->modelSpaceId();
    {
        // acgiDrawOrder answers an unopenable block with an empty list, which would look like an
        // empty block, so the open is tried here first. The scope closes the record before it is
        // opened again there.
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
        if (block.openStatus() != Acad::eOk) return block.openStatus();
    }
    for (const AcDbObjectId& id : acgiDrawOrder(blockId)) {
        AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
        if (ent.openStatus() != Acad::eOk || ent->visibility() == AcDb::kInvisible) continue;
        // The wrapper holds a bare pointer, so ent must stay open until drawTop returns.
        AcGiRenderEntity drawn(ent.object());
        recorder.drawTop(&drawn);
        if (!keep) recorder.clear();
    }
    return Acad::eOk;
}

// The SVG is written first, and its failure returns before the PNG is tried. With both paths empty
// the block is still drawn and the result is true.
bool acgiRenderDrawing(AcDbDatabase* db, AcDbObjectId blockId, const std::string& svgPath, const std::string& pngPath,
                       const AcGiRenderOptions& options, std::string* error)
{
    AcGiRecorder recorder(kAcGiStandardDisplay, db);
    const Acad::ErrorStatus es = acgiDrawBlock(db, blockId, recorder);
    if (es != Acad::eOk) {
        if (error) *error = std::string("cannot draw the block: ") + hostsys::toUtf8(acadErrorStatusText(es));
        return false;
    }
    const std::vector<AcGiRenderItem> items = acgiRenderItems(recorder.primitives(), options.viewDirection);
    if (!svgPath.empty() && !acgiRenderSvg(items, svgPath, options, error)) return false;
    if (!pngPath.empty() && !acgiRenderPng(items, pngPath, options, error)) return false;
    return true;
}
