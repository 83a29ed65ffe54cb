/*
 * Keeps a linetype's dash pattern with the shape or text attached to each dash, and files both to
 * DWG and DXF. Lengths are in m_dashes and attachments in m_elements, matched by index; m_elements
 * may be the shorter one, and elementAt then answers with defaults. Writers reach an attachment
 * through elementFor, which fills up the missing entries first. The number of dashes therefore has
 * to be set before lengths, shapes or texts are. Both readers rebuild the two arrays: the DWG one
 * from locals after a complete read, the DXF one directly, group by group.
 */
#include "db/AcDbTableRecords.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/internal/SymbolRecordDxf.h"

using hostdb::readRecordGroups;
using hostdb::writeHead;

AcDbLinetypeTableRecord::AcDbLinetypeTableRecord() = default;
AcDbLinetypeTableRecord::~AcDbLinetypeTableRecord() = default;
const ACHAR* AcDbLinetypeTableRecord::comments() const
{
    assertReadEnabled();
    return m_comments.c_str();
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* s)
{
    assertWriteEnabled();
    // Null is stored as an empty description.
    m_comments = s ? s : L"";
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLinetypeTableRecord::asciiDescription(const ACHAR*& s) const
{
    assertReadEnabled();
    // The pointer is into the member string, so it holds only until the description changes or the
    // record goes.
    s = m_comments.c_str();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setAsciiDescription(const ACHAR* s) { return setComments(s); }
double AcDbLinetypeTableRecord::patternLength() const
{
    assertReadEnabled();
    return m_patternLength;
}
void AcDbLinetypeTableRecord::setPatternLength(double v)
{
    assertWriteEnabled();
    // Stored as given, not derived from the dashes: whoever changes dash lengths must set this as
    // well.
    m_patternLength = v;
}
int AcDbLinetypeTableRecord::numDashes() const
{
    assertReadEnabled();
    return m_dashes.length();
}
void AcDbLinetypeTableRecord::setNumDashes(int count)
{
    assertWriteEnabled();
    // A negative count empties the pattern.
    m_dashes.setLogicalLength(count < 0 ? 0 : count);
    // Attachments beyond the new count are dropped, so going from 4 dashes to 2 and back to 4 does
    // not bring the old shapes back. The array is not grown here; elementFor does that on demand.
    if (m_elements.size() > size_t(m_dashes.length())) m_elements.resize(size_t(m_dashes.length()));
}
double AcDbLinetypeTableRecord::dashLengthAt(int index) const
{
    assertReadEnabled();
    // A bad index reads as 0.0, which a caller can't tell from a real zero-length dash; numDashes
    // gives the valid range.
    return m_dashes.isValid(index) ? m_dashes[index] : 0.0;
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setDashLengthAt(int index, double value)
{
    // Checked before assertWriteEnabled, so a bad index neither files an undo state nor marks the
    // record modified.
    if (!m_dashes.isValid(index)) return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_dashes[index] = value;
    return Acad::eOk;
}

const AcDbLinetypeTableRecord::DashElement* AcDbLinetypeTableRecord::elementAt(int index) const
{
    assertReadEnabled();
    // One shared default element stands in for dashes that have no entry yet, so reading never has
    // to grow the array.
    static const DashElement none;
    // Null means the index is no dash at all; a dash without an attachment gives the default
    // element instead.
    if (!m_dashes.isValid(index)) return nullptr;
    return size_t(index) < m_elements.size() ? &m_elements[size_t(index)] : &none;
}

AcDbLinetypeTableRecord::DashElement* AcDbLinetypeTableRecord::elementFor(int index)
{
    if (!m_dashes.isValid(index)) return nullptr;
    // Has to come before the resize, so that the undo state is taken from the unchanged record.
    assertWriteEnabled();
    // Grows to the full dash count at once: with 4 dashes and no elements, asking for index 2
    // creates 4. The pointer returned is invalid after the next resize of the array.
    if (m_elements.size() < size_t(m_dashes.length())) m_elements.resize(size_t(m_dashes.length()));
    return &m_elements[size_t(index)];
}

AcDbObjectId AcDbLinetypeTableRecord::shapeStyleAt(int index) const
{
    return elementField(index, &DashElement::style, AcDbObjectId::kNull);
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setShapeStyleAt(int index, AcDbObjectId id)
{
    return setElementField(index, &DashElement::style, id);
}
int AcDbLinetypeTableRecord::shapeNumberAt(int index) const
{
    return elementField(index, &DashElement::shapeNumber, 0);
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setShapeNumberAt(int index, int shapeNumber)
{
    return setElementField(index, &DashElement::shapeNumber, shapeNumber);
}
AcGeVector2d AcDbLinetypeTableRecord::shapeOffsetAt(int index) const
{
    return elementField(index, &DashElement::offset, AcGeVector2d());
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setShapeOffsetAt(int index, const AcGeVector2d& offset)
{
    return setElementField(index, &DashElement::offset, offset);
}
// The fallback scale is 1.0, not 0, so an unset shape keeps its natural size.
double AcDbLinetypeTableRecord::shapeScaleAt(int index) const { return elementField(index, &DashElement::scale, 1.0); }
Acad::ErrorStatus AcDbLinetypeTableRecord::setShapeScaleAt(int index, double scale)
{
    return setElementField(index, &DashElement::scale, scale);
}
double AcDbLinetypeTableRecord::shapeRotationAt(int index) const
{
    return elementField(index, &DashElement::rotation, 0.0);
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setShapeRotationAt(int index, double radians)
{
    return setElementField(index, &DashElement::rotation, radians);
}
bool AcDbLinetypeTableRecord::shapeIsUcsOrientedAt(int index) const
{
    return elementField(index, &DashElement::ucsOriented, false);
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setShapeIsUcsOrientedAt(int index, bool isUcsOriented)
{
    return setElementField(index, &DashElement::ucsOriented, isUcsOriented);
}
Acad::ErrorStatus AcDbLinetypeTableRecord::textAt(int index, const ACHAR*& text) const
{
    const DashElement* e = elementAt(index);
    if (e == nullptr) return Acad::eInvalidIndex;
    // Points into the element, or into the shared default for a dash without one; it is then an
    // empty string, not null.
    text = e->text.c_str();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setTextAt(int index, const ACHAR* text)
{
    DashElement* e = elementFor(index);
    if (e == nullptr) return Acad::eInvalidIndex;
    e->text = text ? text : L"";
    // The flag follows the text, so setting null or an empty string turns the dash back into one
    // without text.
    e->isText = !e->text.empty();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    // The base class's fields go first, and dwgInFields reads in the same order; any change to the
    // sequence has to be made in both.
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(m_comments.c_str());
    filer->writeDouble(m_patternLength);
    filer->writeBool(m_scaledToFit);
    filer->writeUInt32(Adesk::UInt32(m_dashes.length()));
    for (int i = 0; i < m_dashes.length(); ++i) filer->writeDouble(m_dashes[i]);
    // The dashes' shapes and texts follow the dashes, so that records filed before they were kept still read.
    for (int i = 0; i < m_dashes.length(); ++i) {
        // elementAt can't return null here because i is below the dash count. Dashes without a
        // stored element file the defaults, so exactly as many elements as dashes are written and
        // no second count is needed.
        const DashElement& e = *elementAt(i);
        filer->writeHardPointerId(e.style);
        filer->writeInt32(e.shapeNumber);
        filer->writeVector2d(e.offset);
        filer->writeDouble(e.scale);
        filer->writeDouble(e.rotation);
        filer->writeBool(e.ucsOriented);
        filer->writeBool(e.isText);
        filer->writeString(e.text.c_str());
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    // Values are read into locals and assigned at the end, so a failed read leaves this class's
    // members as they were.
    std::wstring comments;
    double length = 0.0;
    bool fit = false;
    Adesk::UInt32 n = 0;
    filer->readString(comments);
    filer->readDouble(&length);
    filer->readBool(&fit);
    filer->readUInt32(&n);
    AcArray<double> dashes;
    // The status test ends the loop at the first failed read, however large the filed count is.
    for (Adesk::UInt32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        double d = 0.0;
        filer->readDouble(&d);
        dashes.append(d);
    }
    std::vector<DashElement> elements;
    const auto* memory = dynamic_cast<const AcDbDwgMemoryFiler*>(filer);
    // A memory filer can tell what comes next: no hard pointer means the record was filed without
    // elements, and the vector stays empty. Other filers are taken to hold them.
    if (memory == nullptr || memory->peekKind() == AcDbDwgMemoryFiler::kHardPointerId) {
        elements.resize(dashes.length());
        for (DashElement& e : elements) {
            AcDbHardPointerId style;
            Adesk::Int32 shape = 0;
            filer->readHardPointerId(&style);
            filer->readInt32(&shape);
            filer->readVector2d(&e.offset);
            filer->readDouble(&e.scale);
            filer->readDouble(&e.rotation);
            filer->readBool(&e.ucsOriented);
            filer->readBool(&e.isText);
            filer->readString(e.text);
            e.style = style;
            e.shapeNumber = shape;
            if (filer->filerStatus() != Acad::eOk) break;
        }
    }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_comments = comments;
    m_patternLength = length;
    m_scaledToFit = fit;
    m_dashes = dashes;
    m_elements = elements;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    writeHead(filer, this, L"AcDbLinetypeTableRecord");
    filer->writeString(AcDb::kDxfDescription, m_comments.c_str());
    filer->writeInt16(AcDb::DxfCode(72), 65);
    filer->writeInt16(AcDb::DxfCode(73), Adesk::Int16(m_dashes.length()));
    filer->writeDouble(AcDb::kDxfReal, m_patternLength);
    for (int i = 0; i < m_dashes.length(); ++i) {
        filer->writeDouble(AcDb::kDxfDashLength, m_dashes[i]);
        const DashElement& e = *elementAt(i);
        // A style makes the dash a shape only if it has no text; text uses a style too.
        const bool shape = !e.style.isNull() && !e.isText;
        // Text oriented to the UCS gives 1 | 2 = 3, a shape without that orientation gives 4, a
        // plain dash 0.
        filer->writeInt16(AcDb::DxfCode(74),
                          Adesk::Int16((e.ucsOriented ? 1 : 0) | (e.isText ? 2 : 0) | (shape ? 4 : 0)));
        // A plain dash ends here, with its length and flags as its only groups.
        if (!e.isText && !shape) continue;
        // Text is not picked by shape number, so 0 is written for it.
        filer->writeInt16(AcDb::DxfCode(75), Adesk::Int16(e.isText ? 0 : e.shapeNumber));
        filer->writeObjectId(AcDb::DxfCode(340), e.style);
        filer->writeDouble(AcDb::DxfCode(46), e.scale);
        filer->writeDouble(AcDb::DxfCode(50), e.rotation);
        filer->writeDouble(AcDb::DxfCode(44), e.offset.x);
        filer->writeDouble(AcDb::DxfCode(45), e.offset.y);
        if (e.isText) filer->writeString(AcDb::DxfCode(9), e.text.c_str());
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // Both arrays are emptied together because the groups below append to them; a read that fails
    // later does not bring the old pattern back.
    m_dashes.removeAll();
    m_elements.clear();
    // A dash's element groups follow its length (49).
    return readRecordGroups(filer, this, L"AcDbLinetypeTableRecord", [&](const resbuf& rb) {
        // Element groups apply to the dash read last. Before the first length there is none, and
        // such groups are ignored.
        DashElement* e = m_elements.empty() ? nullptr : &m_elements.back();
        switch (rb.restype) {
            case AcDb::kDxfDescription: m_comments = rb.resval.rstring ? rb.resval.rstring : L""; break;
            case AcDb::kDxfReal: m_patternLength = rb.resval.rreal; break;
            case AcDb::kDxfDashLength:
                m_dashes.append(rb.resval.rreal);
                // Each length adds its element at once, which keeps the indexes of both arrays
                // aligned.
                m_elements.emplace_back();
                break;
            case 74:
                if (e) {
                    // Flags of 3 set both members. The shape bit, 4, is not kept: dxfOutFields
                    // works it out again from the style and the text flag.
                    e->ucsOriented = rb.resval.rint & 1;
                    e->isText = rb.resval.rint & 2;
                }
                break;
            case 75:
                if (e) e->shapeNumber = rb.resval.rint;
                break;
            case 340:
                // The first word of the name holds the stub pointer itself, so it is turned into
                // an id without a lookup.
                if (e) e->style = AcDbObjectId(reinterpret_cast<AcDbStub*>(rb.resval.rlname[0]));
                break;
            case 46:
                if (e) e->scale = rb.resval.rreal;
                break;
            case 50:
                if (e) e->rotation = rb.resval.rreal;
                break;
            case 44:
                if (e) e->offset.x = rb.resval.rreal;
                break;
            case 45:
                if (e) e->offset.y = rb.resval.rreal;
                break;
            case 9:
                if (e) e->text = rb.resval.rstring ? rb.resval.rstring : L"";
                break;
            default: break;
        }
    });
}
