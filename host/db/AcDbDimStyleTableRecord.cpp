/*
 * Files the dimension style's variables in two forms: untagged values in a fixed order for the DWG
 * filer, and values tagged by group code for the DXF filer. Each of the four methods lets the base
 * record go first and stops if that fails, so these fields follow the base's data in both forms.
 * The DWG pair has to agree on order and type, the DXF pair on group codes. A variable added to
 * the record needs a place in all four methods.
 */
#include "db/AcDbTableRecords.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/internal/SymbolRecordDxf.h"

using hostdb::readRecordGroups;
using hostdb::writeHead;

AcDbDimStyleTableRecord::AcDbDimStyleTableRecord() = default;
AcDbDimStyleTableRecord::~AcDbDimStyleTableRecord() = default;

Acad::ErrorStatus AcDbDimStyleTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // Nothing in the stream names a value, so its place is its identity: this order has to match
    // d[0] to d[6] in dwgInFields, and likewise n and c for the integers and colours below. The
    // text gap, for example, is sixth here and comes back as d[5].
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
    // Everything is read into locals first, so a filer that fails halfway leaves this class's
    // fields as they were, although the base part has already been read.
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
    // One check covers all the reads above; the fields are assigned after it, in the order
    // dwgOutFields wrote them.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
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
    // Here the group code identifies the value, so the order may differ from the DWG form (exo
    // comes before exe), but each code needs its matching case in dxfInFields.
    filer->writeDouble(AcDb::DxfCode(40), m_dimscale);
    filer->writeDouble(AcDb::DxfCode(41), m_dimasz);
    filer->writeDouble(AcDb::DxfCode(42), m_dimexo);
    filer->writeDouble(AcDb::DxfCode(44), m_dimexe);
    filer->writeDouble(AcDb::DxfCode(140), m_dimtxt);
    filer->writeDouble(AcDb::DxfCode(144), m_dimlfac);
    filer->writeDouble(AcDb::DxfCode(147), m_dimgap);
    filer->writeInt16(AcDb::DxfCode(73), m_dimtih ? 1 : 0);
    filer->writeInt16(AcDb::DxfCode(74), m_dimtoh ? 1 : 0);
    filer->writeInt16(AcDb::DxfCode(77), Adesk::Int16(m_dimtad));
    // Colours are unsigned 16-bit values written through a signed group: 40000 goes out as -25536,
    // and the cast to UInt16 in dxfInFields turns it back into 40000. Values up to 32767 are
    // unchanged.
    filer->writeInt16(AcDb::DxfCode(176), Adesk::Int16(m_dimclrd));
    filer->writeInt16(AcDb::DxfCode(177), Adesk::Int16(m_dimclre));
    filer->writeInt16(AcDb::DxfCode(178), Adesk::Int16(m_dimclrt));
    filer->writeInt16(AcDb::DxfCode(179), Adesk::Int16(m_dimadec));
    filer->writeInt16(AcDb::DxfCode(271), Adesk::Int16(m_dimdec));
    filer->writeInt16(AcDb::DxfCode(277), Adesk::Int16(m_dimlunit));
    // A null text style or arrow block has no group at all, rather than one with an empty
    // reference.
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
    // The defaults have to be in place before this call, as the callback overwrites just the
    // variables whose groups turn up. A record holding only group 40 with 25.0 ends with a scale
    // of 25.0 and still an arrow size of 0.18.
    return readRecordGroups(filer, this, L"AcDbDimStyleTableRecord", [&](const resbuf& rb) {
        switch (rb.restype) {
            // A group without a string counts as an empty text; building the wstring from a null
            // pointer would be undefined.
            case 3: m_dimpost = rb.resval.rstring ? rb.resval.rstring : L""; break;
            case 40: m_dimscale = rb.resval.rreal; break;
            case 41: m_dimasz = rb.resval.rreal; break;
            case 42: m_dimexo = rb.resval.rreal; break;
            case 44: m_dimexe = rb.resval.rreal; break;
            case 140: m_dimtxt = rb.resval.rreal; break;
            case 144: m_dimlfac = rb.resval.rreal; break;
            case 147: m_dimgap = rb.resval.rreal; break;
            // Any nonzero value means true, though dxfOutFields writes just 0 or 1.
            case 73: m_dimtih = rb.resval.rint != 0; break;
            case 74: m_dimtoh = rb.resval.rint != 0; break;
            case 77: m_dimtad = rb.resval.rint; break;
            case 176: m_dimclrd = Adesk::UInt16(rb.resval.rint); break;
            case 177: m_dimclre = Adesk::UInt16(rb.resval.rint); break;
            case 178: m_dimclrt = Adesk::UInt16(rb.resval.rint); break;
            case 179: m_dimadec = rb.resval.rint; break;
            case 271: m_dimdec = rb.resval.rint; break;
            case 277: m_dimlunit = rb.resval.rint; break;
            // The first rlname element carries the stub pointer itself as an integer, so the cast
            // makes the id directly, with no handle lookup here.
            case 340: m_dimtxsty = AcDbObjectId(reinterpret_cast<AcDbStub*>(rb.resval.rlname[0])); break;
            case 342: m_dimblk = AcDbObjectId(reinterpret_cast<AcDbStub*>(rb.resval.rlname[0])); break;
            // Groups this class doesn't keep are passed over without an error.
            default: break;
        }
    });
}
