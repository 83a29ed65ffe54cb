/*
 * Holds the fields of five kinds of symbol table record (linetype, text style, dimension style,
 * registered application, viewport) and files them as DWG and DXF. Each filing method runs the
 * base record's version first and stops if that fails, then handles its own fields. DWG values
 * carry no tags, so a reader must take them in exactly the order and types its writer used. DWG
 * readers gather values in locals and assign them once the filer's status is still eOk, so a
 * failed read leaves this class's fields as they were. DXF readers instead match group codes and
 * store each value as it arrives, through one shared loop.
 */
#include "db/AcDbTableRecords.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/internal/DbImpl.h"

#include <cmath>

namespace {
// DXF reading shared by the records: the subclass marker, the name, then the caller's groups.
template <typename F>
Acad::ErrorStatus readRecordGroups(AcDbDxfFiler* filer, AcDbSymbolTableRecord* rec, const ACHAR* marker, F onItem)
{
    // The marker must come next in the file; without it no group is offered to onItem and the name
    // is left alone.
    if (!filer->atSubclassData(marker)) return Acad::eBadDxfSequence;
    resbuf rb;
    // The loop ends at the first status other than eOk, whatever it is. What the caller gets is
    // the filer's own status, not the one that ended the loop.
    while (filer->readItem(&rb) == Acad::eOk) {
        // The name is handled here for each kind of record and never reaches onItem, so the
        // callers' switches have no case for it. Going through setName applies the same naming
        // rules as any rename.
        if (rb.restype == AcDb::kDxfSymbolTableName)
            rec->setName(rb.resval.rstring);
        else
            onItem(rb);
    }
    return filer->filerStatus();
}

// Writes what readRecordGroups expects to find: the marker first, since the reader refuses a
// record that does not start with it, then the name. The flags group is written even when it is 0;
// text styles are the callers that pass bits in it.
void writeHead(AcDbDxfFiler* filer, const AcDbSymbolTableRecord* rec, const ACHAR* marker, Adesk::Int16 flags = 0)
{
    filer->writeString(AcDb::kDxfSubclass, marker);
    filer->writeString(AcDb::kDxfSymbolTableName, rec->name());
    filer->writeInt16(AcDb::kDxfInt16, flags);
}
}  // namespace

// --- Linetype -------------------------------------------------------------------------------------------------

AcDbLinetypeTableRecord::AcDbLinetypeTableRecord() = default;
AcDbLinetypeTableRecord::~AcDbLinetypeTableRecord() = default;
// The pointer leads into the record's own string, so it is good only until the comments are set or
// read again.
const ACHAR* AcDbLinetypeTableRecord::comments() const
{
    assertReadEnabled();
    return m_comments.c_str();
}
// A null pointer is accepted and clears the text.
Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* s)
{
    assertWriteEnabled();
    m_comments = s ? s : L"";
    return Acad::eOk;
}
// Reads the same string as comments(); the two setters share it as well, so a change through
// either pair shows in the other. The caller must not free the result.
Acad::ErrorStatus AcDbLinetypeTableRecord::asciiDescription(const ACHAR*& s) const
{
    assertReadEnabled();
    s = m_comments.c_str();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setAsciiDescription(const ACHAR* s) { return setComments(s); }
double AcDbLinetypeTableRecord::patternLength() const
{
    assertReadEnabled();
    return m_patternLength;
}
// Stored as given. It is not computed from the dashes, and changing a dash does not update it, so
// a caller who edits the pattern sets both.
void AcDbLinetypeTableRecord::setPatternLength(double v)
{
    assertWriteEnabled();
    m_patternLength = v;
}
int AcDbLinetypeTableRecord::numDashes() const
{
    assertReadEnabled();
    return m_dashes.length();
}
// Changes the number of dashes while keeping m_elements no longer than m_dashes. The elements may
// be fewer than the dashes: they are created on the first write to one, by elementFor.
void AcDbLinetypeTableRecord::setNumDashes(int count)
{
    assertWriteEnabled();
    // A negative count is taken as zero, so -3 empties the pattern.
    m_dashes.setLogicalLength(count < 0 ? 0 : count);
    // Cutting 4 dashes to 2 also drops elements 2 and 3. Without this, growing the pattern again
    // would bring the old shapes and texts back on the new dashes.
    if (m_elements.size() > size_t(m_dashes.length())) m_elements.resize(size_t(m_dashes.length()));
}
// An index out of range gives 0.0, which looks the same as a dash of zero length; check against
// numDashes() where the difference matters.
double AcDbLinetypeTableRecord::dashLengthAt(int index) const
{
    assertReadEnabled();
    return m_dashes.isValid(index) ? m_dashes[index] : 0.0;
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setDashLengthAt(int index, double value)
{
    // The index is checked before write access is asserted, so a refused call changes nothing and
    // does not need the record open for write.
    if (!m_dashes.isValid(index)) return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_dashes[index] = value;
    return Acad::eOk;
}

// Read access to a dash's shape or text. Null means the index is no dash at all; a dash that has
// no element yet gets a shared default one, so reading never has to grow m_elements.
const AcDbLinetypeTableRecord::DashElement* AcDbLinetypeTableRecord::elementAt(int index) const
{
    assertReadEnabled();
    static const DashElement none;
    if (!m_dashes.isValid(index)) return nullptr;
    return size_t(index) < m_elements.size() ? &m_elements[size_t(index)] : &none;
}

// Write access to a dash's shape or text, creating elements when needed. Returns null for an index
// that is no dash. The pointer is for immediate use, as a later resize of m_elements can move the
// storage.
AcDbLinetypeTableRecord::DashElement* AcDbLinetypeTableRecord::elementFor(int index)
{
    if (!m_dashes.isValid(index)) return nullptr;
    assertWriteEnabled();
    // Grows to the full number of dashes, not just up to the index: with 3 dashes and no elements,
    // writing to dash 1 creates all 3, and dashes 0 and 2 hold defaults.
    if (m_elements.size() < size_t(m_dashes.length())) m_elements.resize(size_t(m_dashes.length()));
    return &m_elements[size_t(index)];
}

// This and the other shape accessors name the DashElement member they work on and leave the index
// handling to elementField and setElementField. Each getter also passes the neutral value of its
// field: a null id, 0, a zero offset, scale 1.0, rotation 0.0 or false.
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
// A dash without an element gives eOk and an empty string; eInvalidIndex is kept for an index that
// is no dash, and text is then left untouched. The pointer leads into the element, so it can go
// stale when the dashes or the text change.
Acad::ErrorStatus AcDbLinetypeTableRecord::textAt(int index, const ACHAR*& text) const
{
    const DashElement* e = elementAt(index);
    if (e == nullptr) return Acad::eInvalidIndex;
    text = e->text.c_str();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setTextAt(int index, const ACHAR* text)
{
    DashElement* e = elementFor(index);
    if (e == nullptr) return Acad::eInvalidIndex;
    e->text = text ? text : L"";
    // The flag follows the text, so setting null or empty text turns it off. The style id stays,
    // and dxfOutFields then treats a dash that has one as a shape again.
    e->isText = !e->text.empty();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(m_comments.c_str());
    filer->writeDouble(m_patternLength);
    filer->writeBool(m_scaledToFit);
    // The count goes before the dashes because the reader uses it both for the lengths and for the
    // number of elements that follow.
    filer->writeUInt32(Adesk::UInt32(m_dashes.length()));
    for (int i = 0; i < m_dashes.length(); ++i) filer->writeDouble(m_dashes[i]);
    // The dashes' shapes and texts follow the dashes, so that records filed before they were kept still read.
    for (int i = 0; i < m_dashes.length(); ++i) {
        // Cannot be null here, as i is a valid dash. Dashes without an element are written with
        // default values, so the file holds exactly one element per dash and the reader needs no
        // second count.
        const DashElement& e = *elementAt(i);
        // The style id must stay the first value of an element: dwgInFields recognises that
        // elements are present by finding a hard pointer right after the dashes.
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
    std::wstring comments;
    double length = 0.0;
    bool fit = false;
    Adesk::UInt32 n = 0;
    filer->readString(comments);
    filer->readDouble(&length);
    filer->readBool(&fit);
    filer->readUInt32(&n);
    AcArray<double> dashes;
    // Checking the status in the loop ends it at the first failed read, so a damaged count cannot
    // keep it running for billions of rounds.
    for (Adesk::UInt32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        double d = 0.0;
        filer->readDouble(&d);
        dashes.append(d);
    }
    std::vector<DashElement> elements;
    const auto* memory = dynamic_cast<const AcDbDwgMemoryFiler*>(filer);
    // A memory filer can tell the kind of its next value, so data holding only dashes is noticed
    // and gets no elements; elementAt then supplies defaults. With any other filer the elements
    // are taken to be there. With no dashes, a hard pointer that belongs to later data does no
    // harm, as zero elements are read.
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
            // Leaves at the first failure; the status check after the loop then returns before any
            // field is assigned.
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
    // The reader ignores this count and takes one dash from each length group instead.
    filer->writeInt16(AcDb::DxfCode(73), Adesk::Int16(m_dashes.length()));
    filer->writeDouble(AcDb::kDxfReal, m_patternLength);
    for (int i = 0; i < m_dashes.length(); ++i) {
        // The length has to come first in each dash, because the reader starts a new element on it
        // and gives the groups that follow to that element.
        filer->writeDouble(AcDb::kDxfDashLength, m_dashes[i]);
        const DashElement& e = *elementAt(i);
        // Text wins over a shape: a dash with both a style and text is written as text, with the
        // style as the text's style.
        const bool shape = !e.style.isNull() && !e.isText;
        // Bit 1 is UCS orientation, bit 2 text and bit 4 a shape. Oriented text gives 1 + 2 = 3,
        // an unoriented shape 4 and a plain dash 0.
        filer->writeInt16(AcDb::DxfCode(74),
                          Adesk::Int16((e.ucsOriented ? 1 : 0) | (e.isText ? 2 : 0) | (shape ? 4 : 0)));
        // A plain dash ends with its flags. Any offset, scale or rotation set on it is not
        // written, and comes back as the default.
        if (!e.isText && !shape) continue;
        filer->writeInt16(AcDb::DxfCode(75), Adesk::Int16(e.isText ? 0 : e.shapeNumber));
        filer->writeObjectId(AcDb::DxfCode(340), e.style);
        filer->writeDouble(AcDb::DxfCode(46), e.scale);
        // Written as stored, in radians, and read back without conversion. This differs from the
        // text style and viewport angles, which go through writeAngle and are converted from
        // degrees on reading.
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
    // The reader appends dashes one at a time, so the old ones must go first or reading into a
    // used record would add to them. The description and pattern length are not reset and keep
    // their values when their groups are absent.
    m_dashes.removeAll();
    m_elements.clear();
    // A dash's element groups follow its length (49).
    return readRecordGroups(filer, this, L"AcDbLinetypeTableRecord", [&](const resbuf& rb) {
        // Looked up anew for every group, since adding an element can move the vector's storage.
        // It is null until the first dash length, and element groups met before that are skipped.
        DashElement* e = m_elements.empty() ? nullptr : &m_elements.back();
        switch (rb.restype) {
            case AcDb::kDxfDescription: m_comments = rb.resval.rstring ? rb.resval.rstring : L""; break;
            case AcDb::kDxfReal: m_patternLength = rb.resval.rreal; break;
            case AcDb::kDxfDashLength:
                // Both arrays grow together, so the last element always belongs to the last dash.
                m_dashes.append(rb.resval.rreal);
                m_elements.emplace_back();
                break;
            case 74:
                if (e) {
                    // The shape bit (4) is not kept: the writer works it out again from the style
                    // id and the text flag.
                    e->ucsOriented = rb.resval.rint & 1;
                    e->isText = rb.resval.rint & 2;
                }
                break;
            case 75:
                if (e) e->shapeNumber = rb.resval.rint;
                break;
            case 340:
                // The filer delivers the reference as a stub pointer in the first name slot, so it
                // is turned into an id without any lookup.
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
                // Unlike setTextAt, this leaves isText alone; the flag comes from group 74 of the
                // same dash.
                if (e) e->text = rb.resval.rstring ? rb.resval.rstring : L"";
                break;
            default: break;
        }
    });
}

// --- Text style -----------------------------------------------------------------------------------------------

AcDbTextStyleTableRecord::AcDbTextStyleTableRecord() = default;
AcDbTextStyleTableRecord::~AcDbTextStyleTableRecord() = default;

// Hands out the record's own string, not to be freed and good only until the name is changed.
// font() differs in this: its typeface is a copy.
Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(const ACHAR*& f) const
{
    assertReadEnabled();
    f = m_fileName.c_str();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const ACHAR* f)
{
    assertWriteEnabled();
    m_fileName = f ? f : L"";
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::bigFontFileName(const ACHAR*& f) const
{
    assertReadEnabled();
    f = m_bigFontFileName.c_str();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const ACHAR* f)
{
    assertWriteEnabled();
    m_bigFontFileName = f ? f : L"";
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::font(ACHAR*& typeface, bool& bold, bool& italic, int& charset,
                                                 int& pitchAndFamily) const
{
    assertReadEnabled();
    // The copy belongs to the caller, who frees it with acutDelString. One is allocated even when
    // no typeface is set.
    typeface = acutNewString(m_typeface.c_str());
    bold = m_bold;
    italic = m_italic;
    charset = m_charset;
    pitchAndFamily = m_pitchAndFamily;
    return Acad::eOk;
}

// Replaces all five font values together, so a caller changing one must pass the others as they
// are. The font file names are separate and stay unchanged.
Acad::ErrorStatus AcDbTextStyleTableRecord::setFont(const ACHAR* typeface, bool bold, bool italic, int charset,
                                                    int pitchAndFamily)
{
    assertWriteEnabled();
    m_typeface = typeface ? typeface : L"";
    m_bold = bold;
    m_italic = italic;
    m_charset = charset;
    m_pitchAndFamily = pitchAndFamily;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size)
{
    // Zero is a valid size; negative ones are refused before write access is asserted.
    if (size < 0.0) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_textSize = size;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double v)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // a plain v <= 0.0 test would let NaN through.
    if (!(v > 0.0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_xScale = v;
    return Acad::eOk;
}
// The angle is in radians, the unit dxfInFields converts to, and is stored without a range check.
Acad::ErrorStatus AcDbTextStyleTableRecord::setObliquingAngle(double v)
{
    assertWriteEnabled();
    m_obliquingAngle = v;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setPriorSize(double v)
{
    assertWriteEnabled();
    m_priorSize = v;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(m_fileName.c_str());
    filer->writeString(m_bigFontFileName.c_str());
    filer->writeString(m_typeface.c_str());
    filer->writeBool(m_bold);
    filer->writeBool(m_italic);
    filer->writeInt32(m_charset);
    filer->writeInt32(m_pitchAndFamily);
    filer->writeDouble(m_textSize);
    filer->writeDouble(m_xScale);
    filer->writeDouble(m_obliquingAngle);
    filer->writeDouble(m_priorSize);
    filer->writeUInt8(m_flagBits);
    filer->writeBool(m_isShapeFile);
    filer->writeBool(m_isVertical);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    // A scratch record that serves as a set of locals of the right types. The base part has
    // already been read into this record, so the scratch one has no name.
    AcDbTextStyleTableRecord r;
    filer->readString(r.m_fileName);
    filer->readString(r.m_bigFontFileName);
    filer->readString(r.m_typeface);
    filer->readBool(&r.m_bold);
    filer->readBool(&r.m_italic);
    Adesk::Int32 charset = 0, pitch = 0;
    filer->readInt32(&charset);
    filer->readInt32(&pitch);
    filer->readDouble(&r.m_textSize);
    filer->readDouble(&r.m_xScale);
    filer->readDouble(&r.m_obliquingAngle);
    filer->readDouble(&r.m_priorSize);
    filer->readUInt8(&r.m_flagBits);
    filer->readBool(&r.m_isShapeFile);
    filer->readBool(&r.m_isVertical);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // Fields are copied one by one because assigning the whole record would also touch the name
    // and the object state. A new field therefore needs a line in the writer, in the reads above
    // and here.
    m_fileName = r.m_fileName;
    m_bigFontFileName = r.m_bigFontFileName;
    m_typeface = r.m_typeface;
    m_bold = r.m_bold;
    m_italic = r.m_italic;
    m_charset = charset;
    m_pitchAndFamily = pitch;
    m_textSize = r.m_textSize;
    m_xScale = r.m_xScale;
    m_obliquingAngle = r.m_obliquingAngle;
    m_priorSize = r.m_priorSize;
    m_flagBits = r.m_flagBits;
    m_isShapeFile = r.m_isShapeFile;
    m_isVertical = r.m_isVertical;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    // The two booleans travel in the flags group: 1 for a shape file, 4 for vertical text, so a
    // style with both writes 5.
    writeHead(filer, this, L"AcDbTextStyleTableRecord", Adesk::Int16((m_isShapeFile ? 1 : 0) | (m_isVertical ? 4 : 0)));
    filer->writeDouble(AcDb::kDxfTxtSize, m_textSize);
    filer->writeDouble(AcDb::DxfCode(41), m_xScale);
    filer->writeAngle(AcDb::kDxfAngle, m_obliquingAngle);
    filer->writeInt16(AcDb::DxfCode(71), Adesk::Int16(m_flagBits));
    filer->writeDouble(AcDb::DxfCode(42), m_priorSize);
    filer->writeString(AcDb::kDxfTextFontFile, m_fileName.c_str());
    filer->writeString(AcDb::kDxfTextBigFontFile, m_bigFontFileName.c_str());
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    return readRecordGroups(filer, this, L"AcDbTextStyleTableRecord", [&](const resbuf& rb) {
        switch (rb.restype) {
            case AcDb::kDxfInt16:
                // Each bit is tested on its own and other bits are ignored: 5 sets both booleans,
                // 4 only the vertical one, and 64 clears both.
                m_isShapeFile = rb.resval.rint & 1;
                m_isVertical = rb.resval.rint & 4;
                break;
            case AcDb::kDxfTxtSize: m_textSize = rb.resval.rreal; break;
            case 41: m_xScale = rb.resval.rreal; break;
            // The file has degrees and the record keeps radians: 15 becomes about 0.2618.
            case AcDb::kDxfAngle: m_obliquingAngle = rb.resval.rreal * AcGe::kPi / 180.0; break;
            case 71: m_flagBits = Adesk::UInt8(rb.resval.rint); break;
            case 42: m_priorSize = rb.resval.rreal; break;
            case AcDb::kDxfTextFontFile: m_fileName = rb.resval.rstring ? rb.resval.rstring : L""; break;
            case AcDb::kDxfTextBigFontFile: m_bigFontFileName = rb.resval.rstring ? rb.resval.rstring : L""; break;
            default: break;
        }
    });
}

// --- Dimension style ------------------------------------------------------------------------------------------

AcDbDimStyleTableRecord::AcDbDimStyleTableRecord() = default;
AcDbDimStyleTableRecord::~AcDbDimStyleTableRecord() = default;

Acad::ErrorStatus AcDbDimStyleTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // dwgInFields reads these lists into arrays and assigns them by position, so a value added or
    // moved here must change there too.
    for (double v : {m_dimscale, m_dimasz, m_dimtxt, m_dimexe, m_dimexo, m_dimgap, m_dimlfac}) filer->writeDouble(v);
    for (int v : {m_dimdec, m_dimadec, m_dimtad, m_dimlunit}) filer->writeInt32(v);
    filer->writeBool(m_dimtih);
    filer->writeBool(m_dimtoh);
    for (Adesk::UInt16 v : {m_dimclrd, m_dimclre, m_dimclrt}) filer->writeUInt16(v);
    filer->writeHardPointerId(m_dimtxsty);
    filer->writeHardPointerId(m_dimblk);
    filer->writeString(m_dimpost.c_str());
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbDimStyleTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    double d[7] = {};
    for (double& v : d) filer->readDouble(&v);
    Adesk::Int32 n[4] = {};
    for (Adesk::Int32& v : n) filer->readInt32(&v);
    bool tih = false, toh = false;
    filer->readBool(&tih);
    filer->readBool(&toh);
    Adesk::UInt16 c[3] = {};
    for (Adesk::UInt16& v : c) filer->readUInt16(&v);
    AcDbHardPointerId txsty, blk;
    filer->readHardPointerId(&txsty);
    filer->readHardPointerId(&blk);
    std::wstring post;
    filer->readString(post);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // The indexes repeat the order of the writer's lists, for instance d[3] is m_dimexe and d[4]
    // is m_dimexo. Swapping two would still read without an error, but with the values exchanged.
    m_dimscale = d[0], m_dimasz = d[1], m_dimtxt = d[2], m_dimexe = d[3], m_dimexo = d[4], m_dimgap = d[5];
    m_dimlfac = d[6];
    m_dimdec = n[0], m_dimadec = n[1], m_dimtad = n[2], m_dimlunit = n[3];
    m_dimtih = tih, m_dimtoh = toh;
    m_dimclrd = c[0], m_dimclre = c[1], m_dimclrt = c[2];
    m_dimtxsty = txsty, m_dimblk = blk;
    m_dimpost = post;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimStyleTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    writeHead(filer, this, L"AcDbDimStyleTableRecord");
    filer->writeString(AcDb::kDxfDimPostStr, m_dimpost.c_str());
    filer->writeDouble(AcDb::DxfCode(40), m_dimscale);
    filer->writeDouble(AcDb::DxfCode(41), m_dimasz);
    // The DXF order differs from the DWG one, which is harmless because the reader goes by group
    // code: 42 is m_dimexo and 44 is m_dimexe.
    filer->writeDouble(AcDb::DxfCode(42), m_dimexo);
    filer->writeDouble(AcDb::DxfCode(44), m_dimexe);
    filer->writeDouble(AcDb::DxfCode(140), m_dimtxt);
    filer->writeDouble(AcDb::DxfCode(144), m_dimlfac);
    filer->writeDouble(AcDb::DxfCode(147), m_dimgap);
    filer->writeInt16(AcDb::DxfCode(73), m_dimtih ? 1 : 0);
    filer->writeInt16(AcDb::DxfCode(74), m_dimtoh ? 1 : 0);
    filer->writeInt16(AcDb::DxfCode(77), Adesk::Int16(m_dimtad));
    // Colours are unsigned 16-bit values sent through a signed group. The reader casts back, so
    // nothing is lost: 40000 is written as -25536 and becomes 40000 again.
    filer->writeInt16(AcDb::DxfCode(176), Adesk::Int16(m_dimclrd));
    filer->writeInt16(AcDb::DxfCode(177), Adesk::Int16(m_dimclre));
    filer->writeInt16(AcDb::DxfCode(178), Adesk::Int16(m_dimclrt));
    filer->writeInt16(AcDb::DxfCode(179), Adesk::Int16(m_dimadec));
    filer->writeInt16(AcDb::DxfCode(271), Adesk::Int16(m_dimdec));
    filer->writeInt16(AcDb::DxfCode(277), Adesk::Int16(m_dimlunit));
    if (!m_dimtxsty.isNull()) filer->writeObjectId(AcDb::DxfCode(340), m_dimtxsty);
    if (!m_dimblk.isNull()) filer->writeObjectId(AcDb::DxfCode(342), m_dimblk);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbDimStyleTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // A group the file leaves out has its DXF default (the imperial values), as other readers take it; a new
    // style of the drawing starts metric instead.
    m_dimscale = 1.0, m_dimasz = 0.18, m_dimtxt = 0.18, m_dimexe = 0.18, m_dimexo = 0.0625, m_dimgap = 0.09;
    m_dimlfac = 1.0;
    m_dimdec = 4, m_dimadec = 0, m_dimtad = 0, m_dimlunit = 2;
    m_dimtih = m_dimtoh = true;
    m_dimclrd = m_dimclre = m_dimclrt = 0;
    m_dimpost.clear();
    // The defaults must be in place before this loop, as each group found replaces one. A file
    // giving only group 40 as 2.0 ends with m_dimscale 2.0 while m_dimtxt stays 0.18.
    return readRecordGroups(filer, this, L"AcDbDimStyleTableRecord", [&](const resbuf& rb) {
        switch (rb.restype) {
            case 3: m_dimpost = rb.resval.rstring ? rb.resval.rstring : L""; break;
            case 40: m_dimscale = rb.resval.rreal; break;
            case 41: m_dimasz = rb.resval.rreal; break;
            case 42: m_dimexo = rb.resval.rreal; break;
            case 44: m_dimexe = rb.resval.rreal; break;
            case 140: m_dimtxt = rb.resval.rreal; break;
            case 144: m_dimlfac = rb.resval.rreal; break;
            case 147: m_dimgap = rb.resval.rreal; break;
            case 73: m_dimtih = rb.resval.rint != 0; break;
            case 74: m_dimtoh = rb.resval.rint != 0; break;
            case 77: m_dimtad = rb.resval.rint; break;
            case 176: m_dimclrd = Adesk::UInt16(rb.resval.rint); break;
            case 177: m_dimclre = Adesk::UInt16(rb.resval.rint); break;
            case 178: m_dimclrt = Adesk::UInt16(rb.resval.rint); break;
            case 179: m_dimadec = rb.resval.rint; break;
            case 271: m_dimdec = rb.resval.rint; break;
            case 277: m_dimlunit = rb.resval.rint; break;
            case 340: m_dimtxsty = AcDbObjectId(reinterpret_cast<AcDbStub*>(rb.resval.rlname[0])); break;
            case 342: m_dimblk = AcDbObjectId(reinterpret_cast<AcDbStub*>(rb.resval.rlname[0])); break;
            default: break;
        }
    });
}

// --- Registered application --------------------------------------------------------------------------------

AcDbRegAppTableRecord::AcDbRegAppTableRecord() = default;
AcDbRegAppTableRecord::~AcDbRegAppTableRecord() = default;
// This kind of record has no data beyond its name, which the base class files. A field added here
// would have to be added to the reader in the same place.
Acad::ErrorStatus AcDbRegAppTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    return AcDbSymbolTableRecord::dwgOutFields(filer);
}
Acad::ErrorStatus AcDbRegAppTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    return AcDbSymbolTableRecord::dwgInFields(filer);
}

Acad::ErrorStatus AcDbRegAppTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    writeHead(filer, this, L"AcDbRegAppTableRecord");
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbRegAppTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // The handler is empty because the name is taken by readRecordGroups; the remaining groups are
    // still read, so that the filer moves past them.
    return readRecordGroups(filer, this, L"AcDbRegAppTableRecord", [](const resbuf&) {});
}

// --- Viewport ---------------------------------------------------------------------------------------------

AcDbViewportTableRecord::AcDbViewportTableRecord() = default;
AcDbViewportTableRecord::~AcDbViewportTableRecord() = default;
AcGePoint2d AcDbViewportTableRecord::centerPoint() const
{
    assertReadEnabled();
    return m_center;
}
// Like the other viewport setters, this checks write access and stores the value unchanged; no
// other field is adjusted to match.
void AcDbViewportTableRecord::setCenterPoint(const AcGePoint2d& pt)
{
    assertWriteEnabled();
    m_center = pt;
}
double AcDbViewportTableRecord::height() const
{
    assertReadEnabled();
    return m_height;
}
void AcDbViewportTableRecord::setHeight(double v)
{
    assertWriteEnabled();
    m_height = v;
}
double AcDbViewportTableRecord::width() const
{
    assertReadEnabled();
    return m_width;
}
// Width and height are independent here and in DWG. DXF carries the height and the ratio of the
// two, so there the width depends on the height.
void AcDbViewportTableRecord::setWidth(double v)
{
    assertWriteEnabled();
    m_width = v;
}
AcGePoint3d AcDbViewportTableRecord::target() const
{
    assertReadEnabled();
    return m_target;
}
void AcDbViewportTableRecord::setTarget(const AcGePoint3d& v)
{
    assertWriteEnabled();
    m_target = v;
}
AcGeVector3d AcDbViewportTableRecord::viewDirection() const
{
    assertReadEnabled();
    return m_viewDirection;
}
// The vector is not normalised, so viewDirection() returns it with the length it was given.
void AcDbViewportTableRecord::setViewDirection(const AcGeVector3d& v)
{
    assertWriteEnabled();
    m_viewDirection = v;
}
double AcDbViewportTableRecord::viewTwist() const
{
    assertReadEnabled();
    return m_viewTwist;
}
void AcDbViewportTableRecord::setViewTwist(double v)
{
    assertWriteEnabled();
    m_viewTwist = v;
}

Acad::ErrorStatus AcDbViewportTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writePoint2d(m_center);
    filer->writeDouble(m_height);
    filer->writeDouble(m_width);
    filer->writePoint3d(m_target);
    filer->writeVector3d(m_viewDirection);
    filer->writeDouble(m_viewTwist);
    // The two corners have no accessors among these methods; filing is what carries them from one
    // record to another.
    filer->writePoint2d(m_lowerLeft);
    filer->writePoint2d(m_upperRight);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbViewportTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    AcGePoint2d center, lowerLeft, upperRight;
    double height = 0, width = 0, twist = 0;
    AcGePoint3d target;
    AcGeVector3d dir;
    filer->readPoint2d(&center);
    filer->readDouble(&height);
    filer->readDouble(&width);
    filer->readPoint3d(&target);
    filer->readVector3d(&dir);
    filer->readDouble(&twist);
    filer->readPoint2d(&lowerLeft);
    filer->readPoint2d(&upperRight);
    // One check covers all the reads above, so the locals are used only if none of them left the
    // filer in error.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_center = center, m_height = height, m_width = width, m_target = target, m_viewDirection = dir;
    m_viewTwist = twist, m_lowerLeft = lowerLeft, m_upperRight = upperRight;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewportTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    writeHead(filer, this, L"AcDbViewportTableRecord");
    filer->writePoint2d(AcDb::kDxfXCoord, m_lowerLeft);
    filer->writePoint2d(AcDb::DxfCode(11), m_upperRight);
    filer->writePoint2d(AcDb::DxfCode(12), m_center);
    filer->writeVector3d(AcDb::DxfCode(16), m_viewDirection);
    filer->writePoint3d(AcDb::DxfCode(17), m_target);
    filer->writeDouble(AcDb::DxfCode(40), m_height);
    // The ratio replaces the width: 16 wide and 10 high gives 1.6. A height of zero or less gives
    // 1.0, which avoids dividing by zero.
    filer->writeDouble(AcDb::DxfCode(41), m_height > 0 ? m_width / m_height : 1.0);
    filer->writeAngle(AcDb::DxfCode(51), m_viewTwist);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbViewportTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // Kept aside until all groups are read, because the width needs both ratio and height and the
    // two may come in either order. Without a ratio in the file the view is square.
    double aspect = 1.0;
    es = readRecordGroups(filer, this, L"AcDbViewportTableRecord", [&](const resbuf& rb) {
        // Only the point cases use this pointer; for other groups the result buffer holds a
        // different kind of value and p must not be read.
        const double* p = rb.resval.rpoint;
        switch (rb.restype) {
            case 10: m_lowerLeft.set(p[0], p[1]); break;
            case 11: m_upperRight.set(p[0], p[1]); break;
            case 12: m_center.set(p[0], p[1]); break;
            case 16: m_viewDirection.set(p[0], p[1], p[2]); break;
            case 17: m_target.set(p[0], p[1], p[2]); break;
            case 40: m_height = rb.resval.rreal; break;
            case 41: aspect = rb.resval.rreal; break;
            // Degrees in the file, radians in the record: 90 becomes about 1.5708.
            case 51: m_viewTwist = rb.resval.rreal * AcGe::kPi / 180.0; break;
            default: break;
        }
    });
    // Undoes the division made by dxfOutFields: height 10 and ratio 1.6 give width 16. It has to
    // follow the loop, since a height read later would otherwise be missed.
    m_width = m_height * aspect;
    return es;
}
