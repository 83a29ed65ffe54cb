// The dimension engine: the variables in force (override, style, default style), the measured text, and the
// parts of the picture of linear, radial, diametric and three-point angular dimensions. The drawing block, the
// display and explode all come from these parts.
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTableRecords.h"
#include "db/AcDbTexts.h"
#include "db/entities/internal/DimensionCodes.h"
#include "db/internal/DbImpl.h"
#include "ge/AcGeConstants.h"
#include "gi/AcGiWorldDraw.h"
#include "sys/Crt.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

using namespace hostdb::dim;

namespace {

// A dimension without a style of its own falls back to the database's current dimension style.
// With neither a style nor a database the lookup runs on a null id, so a caller must be ready for
// a null record, as vars() is.
const AcDbDimStyleTableRecord* styleRecord(AcDbObjectId style, const AcDbDatabase* db)
{
    if (style.isNull() && db != nullptr) style = db->dimstyle();
    return AcDbDimStyleTableRecord::cast(acdbObjectOf(style));
}

// The decimals are held to 0 through 8 before they go into the printf format, so 12.5 with 2
// decimals gives 12.50 and a negative count prints as a whole number.
std::wstring formatFixed(double value, int decimals)
{
    if (decimals < 0) decimals = 0;
    if (decimals > 8) decimals = 8;
    const std::wstring format = L"%0." + std::to_wstring(decimals) + L"f";
    std::wstring text = hostsys::crtFormat(format.c_str(), value);
    // With 2 decimals -0.004 prints as -0.00 and comes out as 0.00. A value of -0.04 also starts
    // with -0. but has a nonzero digit, so it keeps its sign.
    if (text == L"-0" || text.rfind(L"-0.", 0) == 0) {
        // A value that rounds to zero shows without its sign.
        bool zero = true;
        for (wchar_t c : text.substr(1))
            if (c != L'0' && c != L'.') zero = false;
        if (zero) text = text.substr(1);
    }
    return text;
}

// The search goes on behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty, since an empty one is found at
// every position.
void replaceAll(std::wstring& text, const std::wstring& what, const std::wstring& with)
{
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// What every part takes from the dimension: its layer, and a colour variable's colour (BYBLOCK: the dimension's).
struct PartMaker {
    // Both members are borrowed: a maker lives on the stack of one makeParts call and must not
    // outlast the dimension or the array.
    const AcDbDimension* dim;
    AcDbVoidPtrArray& parts;

    // Every part goes through here, which hands the new entity over to the array as a raw pointer.
    // Whoever receives the array must then append each part to a block, pass it on or delete it.
    void finish(AcDbEntity* ent, Adesk::UInt16 colour) const
    {
        if (!dim->layerId().isNull()) ent->setLayer(dim->layerId());
        if (colour == 0)
            ent->setColor(dim->color());
        else
            ent->setColorIndex(colour);
        parts.append(ent);
    }
    void line(const AcGePoint3d& a, const AcGePoint3d& b, Adesk::UInt16 colour) const
    {
        // Coincident ends would give a line of no length, so callers may pass a collapsed line
        // without testing for it.
        if (a.isEqualTo(b)) return;
        finish(new AcDbLine(a, b), colour);
    }
    // A filled arrow head with its tip at the point, pointing along dir (a unit vector).
    void arrow(const AcGePoint3d& tip, const AcGeVector3d& dir, double size, Adesk::UInt16 colour) const
    {
        // Written as a negated comparison so that a NaN size is turned away along with zero and
        // negative ones.
        if (!(size > 0)) return;
        const AcGePoint3d base = tip - dir * size;
        // The head is a triangle, size long and a third of that wide at its base, lying in the XY
        // plane. A tip at (10,0) along +X with size 3 has its base corners at (7,0.5) and
        // (7,-0.5).
        const AcGeVector3d side = AcGeVector3d(-dir.y, dir.x, 0.0) * (size / 6);
        finish(new AcDbSolid(tip, base + side, base - side), colour);
    }
    // A text centred on the point along the angle, on its baseline or, when middle is set, on its middle.
    void text(const AcGePoint3d& at, const std::wstring& content, double angle, bool middle,
              const AcDbDimension::Vars& v) const
    {
        // The variables hold unscaled sizes, so the overall scale is applied here as it is for
        // arrows, gaps and offsets. A height that is not positive, or an empty text, gives no part
        // at all.
        const double height = v.txt * v.scale;
        if (!(height > 0) || content.empty()) return;
        AcDbText* pText = new AcDbText(at, content.c_str(), v.txsty, height, angle);
        pText->setHorizontalMode(AcDb::kTextCenter);
        pText->setVerticalMode(middle ? AcDb::kTextVertMid : AcDb::kTextBase);
        pText->setAlignmentPoint(at);
        // The alignment is worked out from the modes, the alignment point and the text style, so
        // this call has to come after they are set. The dimension's database is passed because the
        // text itself is not in one yet.
        pText->adjustAlignment(dim->database());
        finish(pText, v.clrt);
    }
};

// The angle of a text along dir, turned so that it never reads upside down.
double readableAngle(const AcGeVector3d& dir)
{
    double angle = std::atan2(dir.y, dir.x);
    if (angle < 0) angle += 2 * AcGe::kPi;
    // The small tolerance on both limits makes a vertical direction read the same whichever way it
    // runs: 90 degrees with a little rounding error stays, and 270 with the same error is turned
    // to 90.
    if (angle > AcGe::kPi / 2 + 1e-9 && angle <= 3 * AcGe::kPi / 2 + 1e-9) angle -= AcGe::kPi;
    if (angle < 0) angle += 2 * AcGe::kPi;
    return angle;
}

}  // namespace

// Variables ------------------------------------------------------------------------------------------------------

AcDbDimension::Vars AcDbDimension::vars() const
{
    assertReadEnabled();
    Vars v;
    if (const AcDbDimStyleTableRecord* style = styleRecord(m_style, database())) {
        v.scale = style->dimscale();
        v.asz = style->dimasz();
        v.txt = style->dimtxt();
        v.exe = style->dimexe();
        v.exo = style->dimexo();
        v.gap = style->dimgap();
        v.lfac = style->dimlfac();
        v.dec = style->dimdec();
        v.adec = style->dimadec();
        v.tad = style->dimtad();
        v.clrd = style->dimclrd();
        v.clre = style->dimclre();
        v.clrt = style->dimclrt();
        v.txsty = style->dimtxsty();
        v.post = style->dimpost();
    }
    // The code decides which member of the stored value is read: real for sizes and factors,
    // integer for counts, flags and colours, text for the dimpost string. Codes without a case
    // here have no effect on the result.
    for (const auto& [code, value] : m_overrides) {
        switch (code) {
            case kDimscale: v.scale = value.real; break;
            case kDimasz: v.asz = value.real; break;
            case kDimtxt: v.txt = value.real; break;
            case kDimexe: v.exe = value.real; break;
            case kDimexo: v.exo = value.real; break;
            case kDimgap: v.gap = value.real; break;
            case kDimlfac: v.lfac = value.real; break;
            case kDimdec: v.dec = value.integer; break;
            case kDimadec: v.adec = value.integer; break;
            case kDimtad: v.tad = value.integer; break;
            case kDimse1: v.se1 = value.integer != 0; break;
            case kDimse2: v.se2 = value.integer != 0; break;
            case kDimclrd: v.clrd = Adesk::UInt16(value.integer); break;
            case kDimclre: v.clre = Adesk::UInt16(value.integer); break;
            case kDimclrt: v.clrt = Adesk::UInt16(value.integer); break;
            case kDimpost: v.post = value.text; break;
            default: break;
        }
    }
    // A scale of 0 means "fit to the layout" on the platform; here it draws at 1.
    if (!(v.scale > 0)) v.scale = 1.0;
    return v;
}

// Each of these getters builds the whole set of variables and returns one of them. Code that needs
// several should call vars() once, as the drawing methods do.
double AcDbDimension::dimscale() const { return vars().scale; }
double AcDbDimension::dimtxt() const { return vars().txt; }
double AcDbDimension::dimasz() const { return vars().asz; }
double AcDbDimension::dimexe() const { return vars().exe; }
double AcDbDimension::dimexo() const { return vars().exo; }
double AcDbDimension::dimgap() const { return vars().gap; }
double AcDbDimension::dimlfac() const { return vars().lfac; }
int AcDbDimension::dimdec() const { return vars().dec; }
int AcDbDimension::dimadec() const { return vars().adec; }
int AcDbDimension::dimtad() const { return vars().tad; }
bool AcDbDimension::dimse1() const { return vars().se1; }
bool AcDbDimension::dimse2() const { return vars().se2; }

// Without an override of its own this follows the dimdec value in force, which may itself come
// from an override or from the style.
int AcDbDimension::dimtdec() const
{
    auto it = overrides().find(kDimtdec);
    return it == overrides().end() ? vars().dec : it->second.integer;
}

// The returned string is a malloc'ed copy including its terminator. It belongs to the caller, who
// releases it with free.
ACHAR* AcDbDimension::dimpost() const
{
    const std::wstring post = vars().post;
    ACHAR* out = static_cast<ACHAR*>(std::malloc((post.size() + 1) * sizeof(ACHAR)));
    std::wmemcpy(out, post.c_str(), post.size() + 1);
    return out;
}

// The value is in drawing units, or in radians when angular is set. A length of 12.5 with lfac 2,
// dec 2 and post "<> mm" measures as "25.00 mm", and a dimension text of "2x <>" turns that into
// "2x 25.00 mm". Angles ignore lfac and post: pi/2 with adec 0 gives "90°".
std::wstring AcDbDimension::measuredText(const Vars& v, double value, bool angular) const
{
    std::wstring measured =
        angular ? formatFixed(value * 180 / AcGe::kPi, v.adec) + L"°" : formatFixed(value * v.lfac, v.dec);
    if (!angular && !v.post.empty()) {
        std::wstring post = v.post;
        // With the <> mark the measurement goes to where the mark stands; without it the whole
        // string is a suffix.
        if (post.find(L"<>") != std::wstring::npos) {
            replaceAll(post, L"<>", measured);
            measured = post;
        } else {
            measured += post;
        }
    }
    // An empty dimension text means the measurement alone. A text without the <> mark replaces the
    // measurement completely, because there is then nothing to substitute.
    if (m_text.empty()) return measured;
    std::wstring text = m_text;
    replaceAll(text, L"<>", measured);
    return text;
}

// Block, drawing and explode ------------------------------------------------------------------------------------

void AcDbDimension::makeParts(const Vars&, AcDbVoidPtrArray&) const {}

namespace {
// A new anonymous drawing block in the database, left open for write.
Acad::ErrorStatus newDrawingBlock(AcDbDatabase* db, AcDbBlockTableRecord*& pBlock, AcDbObjectId& blockId)
{
    AcDbBlockTable* pTable = nullptr;
    Acad::ErrorStatus es = db->getSymbolTable(pTable, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    pBlock = new AcDbBlockTableRecord();
    pBlock->setName(L"*D");
    es = pTable->add(blockId, pBlock);
    pTable->close();
    if (es != Acad::eOk) {
        // A record that the table did not accept is still owned here, so it is deleted rather than
        // closed.
        delete pBlock;
        pBlock = nullptr;
    }
    return es;
}

// Takes over every part in the array: those the block accepts are closed and belong to the
// database, the others are deleted. The caller must not touch the pointers afterwards.
void appendParts(AcDbBlockTableRecord* pBlock, const AcDbVoidPtrArray& parts)
{
    for (void* part : parts) {
        AcDbEntity* pPart = static_cast<AcDbEntity*>(part);
        if (pBlock->appendAcDbEntity(pPart) == Acad::eOk)
            pPart->close();
        else
            delete pPart;
    }
}
}  // namespace

Acad::ErrorStatus AcDbDimension::recomputeDimensionBlock(bool)
{
    assertWriteEnabled();
    AcDbDatabase* db = database();
    // Outside a database there is no block to fill. That counts as success, since display and
    // explode then build the parts directly from makeParts.
    if (db == nullptr) return Acad::eOk;
    if (m_blockInherited) {
        // The block still is the original's: the rebuilt picture goes into a new one.
        m_block = AcDbObjectId();
        m_blockInherited = false;
    }
    AcDbBlockTableRecord* pBlock = nullptr;
    // A block that is recorded but cannot be opened is treated like none at all, and the dimension
    // moves to a fresh one.
    if (m_block.isNull() || acdbOpenObject(pBlock, m_block, AcDb::kForWrite) != Acad::eOk) {
        AcDbObjectId blockId;
        if (Acad::ErrorStatus es = newDrawingBlock(db, pBlock, blockId); es != Acad::eOk) return es;
        m_block = blockId;
    } else {
        // The ids are taken into a separate array first, so that erasing the entities cannot
        // disturb the loop. The block keeps its id and stays open for write, ready for the new
        // parts.
        const AcDbObjectIdArray old = pBlock->entityIds();
        for (const AcDbObjectId& id : old) {
            AcDbEntity* pOld = nullptr;
            if (acdbOpenObject(pOld, id, AcDb::kForWrite) == Acad::eOk) {
                pOld->erase();
                pOld->close();
            }
        }
    }
    AcDbVoidPtrArray parts;
    makeParts(vars(), parts);
    appendParts(pBlock, parts);
    pBlock->close();
    return Acad::eOk;
}

// Gives a copied dimension its own block by cloning the entities of the original's block, moved by
// the transform gathered meanwhile, so the copy keeps the original's picture instead of a rebuilt
// one. The dimension must be open for write and in a database.
Acad::ErrorStatus AcDbDimension::takeOwnBlock()
{
    AcDbDatabase* db = database();
    const AcDbObjectId inherited = m_block;
    const AcGeMatrix3d xform = m_inheritedXform;
    // The inherited state is cleared before anything can fail, with its values kept in locals.
    // With m_block null, the fallback to recomputeDimensionBlock makes a new block and cannot
    // overwrite the original's.
    m_blockInherited = false;
    m_inheritedXform.setToIdentity();
    m_block = AcDbObjectId();
    AcDbBlockTableRecord* pSource = nullptr;
    // A block in another database, or one that does not open, cannot be copied from, so the
    // picture is built anew from the variables.
    if (inherited.database() != db || acdbOpenObject(pSource, inherited, AcDb::kForRead) != Acad::eOk)
        return recomputeDimensionBlock();
    AcDbVoidPtrArray parts;
    for (const AcDbObjectId& id : pSource->entityIds()) {
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenObject(pEnt, id, AcDb::kForRead) != Acad::eOk) continue;
        // The clones are not in a database yet, so they can be transformed freely and must be
        // deleted if no block takes them.
        if (auto* pCopy = AcDbEntity::cast(pEnt->clone())) {
            pCopy->transformBy(xform);
            parts.append(pCopy);
        }
        pEnt->close();
    }
    pSource->close();
    AcDbBlockTableRecord* pBlock = nullptr;
    AcDbObjectId blockId;
    if (Acad::ErrorStatus es = newDrawingBlock(db, pBlock, blockId); es != Acad::eOk) {
        // Without a block the copy draws the engine's parts rather than the original's picture.
        for (void* part : parts) delete static_cast<AcDbEntity*>(part);
        return es;
    }
    m_block = blockId;
    appendParts(pBlock, parts);
    pBlock->close();
    return Acad::eOk;
}

// Taking the block over has to come before the base class closes the object, while it can still be
// written. Dimensions that are erased, open only for read or outside a database keep the inherited
// link.
Acad::ErrorStatus AcDbDimension::subClose()
{
    if (m_blockInherited && isWriteEnabled() && database() != nullptr && !isErased()) takeOwnBlock();
    return AcDbEntity::subClose();
}

namespace {
// The live entities of a drawing block, or null when the dimension has none.
const AcDbBlockTableRecord* drawingBlock(AcDbObjectId block)
{
    const AcDbBlockTableRecord* rec = AcDbBlockTableRecord::cast(acdbObjectOf(block));
    if (rec == nullptr) return nullptr;
    for (const AcDbObjectId& id : rec->entityIds())
        if (!id.isErased() && AcDbEntity::cast(acdbObjectOf(id))) return rec;
    return nullptr;
}
}  // namespace

Adesk::Boolean AcDbDimension::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    if (const AcDbBlockTableRecord* rec = drawingBlock(m_block)) {
        AcDbObjectAccess::ScopedRead readRec(rec);
        for (const AcDbObjectId& id : rec->entityIds()) {
            AcDbEntity* ent = AcDbEntity::cast(acdbObjectOf(id));
            if (ent == nullptr || id.isErased()) continue;
            AcDbObjectAccess::ScopedRead read(ent);
            mode->geometry().draw(ent);
            if (mode->regenAbort()) break;
        }
        return Adesk::kTrue;
    }
    // These parts exist for this one call only. After an abort the loop still runs to its end,
    // because every part has to be deleted even if it is no longer drawn.
    AcDbVoidPtrArray parts;
    makeParts(vars(), parts);
    for (void* part : parts) {
        AcDbEntity* pPart = static_cast<AcDbEntity*>(part);
        if (!mode->regenAbort()) mode->geometry().draw(pPart);
        delete pPart;
    }
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbDimension::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    if (const AcDbBlockTableRecord* rec = drawingBlock(m_block)) {
        AcDbObjectAccess::ScopedRead readRec(rec);
        for (const AcDbObjectId& id : rec->entityIds()) {
            AcDbEntity* ent = AcDbEntity::cast(acdbObjectOf(id));
            if (ent == nullptr || id.isErased()) continue;
            AcDbObjectAccess::ScopedRead read(ent);
            // The caller gets clones, so the entities in the block stay as they are. In the
            // fallback below the new parts go straight into the caller's array, which then owns
            // them.
            if (AcDbEntity* copy = AcDbEntity::cast(ent->clone())) entitySet.append(copy);
        }
        return Acad::eOk;
    }
    makeParts(vars(), entitySet);
    return Acad::eOk;
}

// Parts of each kind ---------------------------------------------------------------------------------------------

void AcDbAlignedDimension::makeParts(const Vars& v, AcDbVoidPtrArray& parts) const
{
    const PartMaker make{this, parts};
    // Type 0 measures along the fixed rotation, the other types along the line between the two
    // points. For points (0,0) and (10,5), rotation 0 measures 10 while the aligned direction
    // measures about 11.18.
    AcGeVector3d dir =
        dimTypeCode() == 0 ? AcGeVector3d(std::cos(m_rotation), std::sin(m_rotation), 0.0) : m_xLine2 - m_xLine1;
    if (dir.isZeroLength()) dir = AcGeVector3d::kXAxis;
    dir.normalize();
    // Each point is projected onto the dimension line, which runs through m_defPoint along dir.
    // With points (0,0) and (10,5), m_defPoint (10,8) and rotation 0, the ends are (0,8) and
    // (10,8).
    const AcGePoint3d p1 = m_defPoint + dir * (m_xLine1 - m_defPoint).dotProduct(dir);
    const AcGePoint3d p2 = m_defPoint + dir * (m_xLine2 - m_defPoint).dotProduct(dir);
    const AcGeVector3d across(-dir.y, dir.x, 0.0);
    // Extension lines run from the defining point (less the offset) to past the dimension line.
    const AcGePoint3d feet[2] = {m_xLine1, m_xLine2};
    const AcGePoint3d ends[2] = {p1, p2};
    const bool suppressed[2] = {v.se1, v.se2};
    for (int i = 0; i < 2; ++i) {
        if (suppressed[i]) continue;
        AcGeVector3d out = ends[i] - feet[i];
        // A point already on the dimension line gives no direction, so its extension line runs
        // square to the dimension line.
        if (out.isZeroLength()) out = across;
        out.normalize();
        make.line(feet[i] + out * (v.exo * v.scale), ends[i] + out * (v.exe * v.scale), v.clre);
    }
    make.line(p1, p2, v.clrd);
    // The heads point outward from the middle, with their tips on the ends. When both ends
    // coincide there is no direction to normalise, so they are left out.
    if (!p1.isEqualTo(p2)) {
        const AcGeVector3d along = (p2 - p1).normal();
        make.arrow(p1, -along, v.asz * v.scale, v.clrd);
        make.arrow(p2, along, v.asz * v.scale, v.clrd);
    }
    const double measured = std::fabs((m_xLine2 - m_xLine1).dotProduct(dir));
    const double angle = readableAngle(dir);
    // Taken from the readable angle and not from dir, so the gap lifts the text towards the
    // reader's upper side whichever way the points are ordered.
    const AcGeVector3d up(-std::sin(angle), std::cos(angle), 0.0);
    // Bit 128 puts the middle of the text at m_textPosition. Otherwise a nonzero tad sets the
    // baseline one scaled gap off the line, and zero centres the text on the line itself.
    if (m_flags & 128)
        make.text(m_textPosition, measuredText(v, measured, false), angle, true, v);
    else if (v.tad != 0)
        make.text(p1 + (p2 - p1) / 2 + up * (v.gap * v.scale), measuredText(v, measured, false), angle, false, v);
    else
        make.text(p1 + (p2 - p1) / 2, measuredText(v, measured, false), angle, true, v);
}

void AcDbRadialDimension::makeParts(const Vars& v, AcDbVoidPtrArray& parts) const
{
    const PartMaker make{this, parts};
    AcGeVector3d out = m_chord - m_defPoint;
    if (out.isZeroLength()) return;
    const double radius = out.length();
    out.normalize();
    // A negative leader length counts as zero, so the line always reaches the chord point. With
    // the centre at (0,0), the chord point at (5,0) and a leader of 3 it ends at (8,0), while the
    // measured radius stays 5.
    const AcGePoint3d end = m_chord + out * std::max(0.0, m_leaderLength);
    make.line(m_defPoint, end, v.clrd);
    make.arrow(m_chord, out, v.asz * v.scale, v.clrd);
    const double angle = readableAngle(out);
    const AcGeVector3d up(-std::sin(angle), std::cos(angle), 0.0);
    const AcGePoint3d at =
        (m_flags & 128) ? m_textPosition : m_defPoint + (end - m_defPoint) / 2 + up * (v.gap * v.scale);
    std::wstring text = measuredText(v, radius, false);
    // Only the plain measurement gets the prefix; a dimension text given by the user is shown
    // without it.
    if (m_text.empty()) text = L"R" + text;
    make.text(at, text, angle, (m_flags & 128) != 0, v);
}

void AcDbDiametricDimension::makeParts(const Vars& v, AcDbVoidPtrArray& parts) const
{
    const PartMaker make{this, parts};
    AcGeVector3d across = m_chord - m_defPoint;
    if (across.isZeroLength()) return;
    // The two points lie at opposite ends of the diameter, so their distance is the value. It is
    // read before the vector is normalised, which would make it 1.
    const double diameter = across.length();
    across.normalize();
    make.line(m_defPoint, m_chord + across * std::max(0.0, m_leaderLength), v.clrd);
    make.arrow(m_chord, across, v.asz * v.scale, v.clrd);
    make.arrow(m_defPoint, -across, v.asz * v.scale, v.clrd);
    const double angle = readableAngle(across);
    const AcGeVector3d up(-std::sin(angle), std::cos(angle), 0.0);
    // The default place is the middle of the diameter itself. Unlike for the radial kind, the
    // leader does not shift it.
    const AcGePoint3d at =
        (m_flags & 128) ? m_textPosition : m_defPoint + (m_chord - m_defPoint) / 2 + up * (v.gap * v.scale);
    std::wstring text = measuredText(v, diameter, false);
    if (m_text.empty()) text = L"Ø" + text;
    make.text(at, text, angle, (m_flags & 128) != 0, v);
}

void AcDb3PointAngularDimension::makeParts(const Vars& v, AcDbVoidPtrArray& parts) const
{
    const PartMaker make{this, parts};
    const AcGeVector3d r1 = m_xLine1 - m_center, r2 = m_xLine2 - m_center, ra = m_defPoint - m_center;
    if (r1.isZeroLength() || r2.isZeroLength() || ra.isZeroLength()) return;
    const double radius = ra.length();
    auto angleOf = [](const AcGeVector3d& r) {
        double a = std::atan2(r.y, r.x);
        return a < 0 ? a + 2 * AcGe::kPi : a;
    };
    // The counterclockwise turn from one angle to the other, never negative: from 350 to 10
    // degrees it is 20.
    auto sweepFrom = [](double from, double to) {
        double s = to - from;
        while (s < 0) s += 2 * AcGe::kPi;
        return s;
    };
    double start = angleOf(r1), end = angleOf(r2);
    // The arc is the one of the two that passes through the arc point.
    const bool swapped = sweepFrom(start, angleOf(ra)) > sweepFrom(start, end);
    // With the lines at 10 and 100 degrees and the arc point at 200, the turn to the arc point is
    // 190 against 90, so the ends change places and the arc runs from 100 to 10, a sweep of 270.
    if (swapped) std::swap(start, end);
    const double sweep = sweepFrom(start, end);
    if (!(sweep > 0)) return;
    AcDbArc* pArc = new AcDbArc(m_center, radius, start, end);
    make.finish(pArc, v.clrd);
    const AcGePoint3d ends[2] = {m_center + AcGeVector3d(std::cos(start), std::sin(start), 0) * radius,
                                 m_center + AcGeVector3d(std::cos(end), std::sin(end), 0) * radius};
    // The feet and the suppression flags change places along with the angles, so that se1 still
    // governs the line from m_xLine1.
    const AcGePoint3d feet[2] = {swapped ? m_xLine2 : m_xLine1, swapped ? m_xLine1 : m_xLine2};
    const bool suppressed[2] = {swapped ? v.se2 : v.se1, swapped ? v.se1 : v.se2};
    for (int i = 0; i < 2; ++i) {
        const AcGePoint3d& foot = feet[i];
        if (suppressed[i]) continue;
        AcGeVector3d out = ends[i] - foot;
        if (out.isZeroLength()) continue;
        out.normalize();
        make.line(foot + out * (v.exo * v.scale), ends[i] + out * (v.exe * v.scale), v.clre);
    }
    const AcGeVector3d t0(-std::sin(start), std::cos(start), 0.0), t1(-std::sin(end), std::cos(end), 0.0);
    // The tangents follow the arc counterclockwise, so the one at the start is reversed to make
    // both heads point out of the arc.
    make.arrow(ends[0], -t0, v.asz * v.scale, v.clrd);
    make.arrow(ends[1], t1, v.asz * v.scale, v.clrd);
    // Half the sweep is added to the start because the mean of the two angles would fall on the
    // wrong side when the arc crosses zero: from 350 to 10 degrees the middle is at 360, not 180.
    const double mid = start + sweep / 2;
    const AcGeVector3d radial(std::cos(mid), std::sin(mid), 0.0);
    const double angle = readableAngle(AcGeVector3d(-radial.y, radial.x, 0.0));
    const AcGePoint3d at = (m_flags & 128) ? m_textPosition : m_center + radial * (radius + v.gap * v.scale);
    make.text(at, measuredText(v, sweep, true), angle, (m_flags & 128) != 0, v);
}
