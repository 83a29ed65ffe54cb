/*
 * Holds a text style's font files, typeface and text measures, and files them to DWG and DXF. The
 * setters check write access before storing, and two of them refuse bad values first. DWG filing
 * is a bare sequence of values, so dwgOutFields and dwgInFields must keep the same order, while
 * DXF tags each value with a group code that dxfInFields switches on. Each filing method runs its
 * base class version first and stops if that fails.
 */
#include "db/AcDbTableRecords.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/internal/SymbolRecordDxf.h"
#include "ge/AcGeConstants.h"

using hostdb::readRecordGroups;
using hostdb::writeHead;

// The starting values come from the initialisers in the class; dwgInFields also relies on this
// constructor for its scratch record.
AcDbTextStyleTableRecord::AcDbTextStyleTableRecord() = default;
AcDbTextStyleTableRecord::~AcDbTextStyleTableRecord() = default;

// The pointer leads into m_fileName, so it goes stale once the name is set or read in again.
Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(const ACHAR*& f) const
{
    assertReadEnabled();
    f = m_fileName.c_str();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const ACHAR* f)
{
    assertWriteEnabled();
    // Null clears the name; assigning a null pointer to a std::wstring is undefined.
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
    // A fresh copy that the caller owns and must release with acutDelString.
    typeface = acutNewString(m_typeface.c_str());
    bold = m_bold;
    italic = m_italic;
    charset = m_charset;
    pitchAndFamily = m_pitchAndFamily;
    return Acad::eOk;
}

// Replaces all five values together, so a caller changing just one has to pass the current others.
// A null typeface becomes empty.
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
    // Tested before assertWriteEnabled, so a refused call leaves the record untouched. Zero is
    // accepted.
    if (size < 0.0) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_textSize = size;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double v)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(v > 0.0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_xScale = v;
    return Acad::eOk;
}
// The angle is in radians, as the conversion in dxfInFields shows.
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
    // These values carry no tags: one added, dropped or moved here shifts all that follow unless
    // dwgInFields changes too.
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
    // The writes are not checked singly; the filer's status answers for them all.
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    // Values are read into a scratch record, so a failed read leaves this class's own fields as
    // they were.
    AcDbTextStyleTableRecord r;
    filer->readString(r.m_fileName);
    filer->readString(r.m_bigFontFileName);
    filer->readString(r.m_typeface);
    filer->readBool(&r.m_bold);
    filer->readBool(&r.m_italic);
    // The filer wants Int32 pointers and the fields are plain int, hence the locals.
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
    // Copied field by field, since r's base part was never read and must not replace the one just
    // loaded.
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
    // Packs the flags as bits 1 and 4: a vertical style gives 4, a vertical shape file 5.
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

// Groups may come in any order, each stored straight into its field; a field whose group is absent
// keeps its value.
Acad::ErrorStatus AcDbTextStyleTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    return readRecordGroups(filer, this, L"AcDbTextStyleTableRecord", [&](const resbuf& rb) {
        switch (rb.restype) {
            case AcDb::kDxfInt16:
                // Tests single bits, so others are ignored: 68 (64 + 4) gives vertical but no
                // shape file.
                m_isShapeFile = rb.resval.rint & 1;
                m_isVertical = rb.resval.rint & 4;
                break;
            case AcDb::kDxfTxtSize: m_textSize = rb.resval.rreal; break;
            case 41: m_xScale = rb.resval.rreal; break;
            // The group is in degrees and the field in radians: 15 becomes about 0.2618.
            case AcDb::kDxfAngle: m_obliquingAngle = rb.resval.rreal * AcGe::kPi / 180.0; break;
            case 71: m_flagBits = Adesk::UInt8(rb.resval.rint); break;
            case 42: m_priorSize = rb.resval.rreal; break;
            // A group without a string is read as an empty name.
            case AcDb::kDxfTextFontFile: m_fileName = rb.resval.rstring ? rb.resval.rstring : L""; break;
            case AcDb::kDxfTextBigFontFile: m_bigFontFileName = rb.resval.rstring ? rb.resval.rstring : L""; break;
            default: break;
        }
    });
}
