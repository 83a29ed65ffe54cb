// Zph_Road filing: the DWG record (version 2, version 1 read), the DXF marker and version, partial undo.
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbPolylines.h"
#include "db/AdsCodes.h"
#include "streetnet/entities/Zph_Road.h"

namespace {
// Saves and restores a road as a plain sequence of items without tags, so dwgInFields must read
// the same items in the same order as dwgOutFields writes them. This version number follows the
// base class data. A higher number in a record turns the road into a proxy, and a version 1 record
// ends after the bay ids. The small read helpers report the first failing item, which ends the
// reading. An added item needs a higher number here and a version test in the reader.
constexpr Adesk::UInt16 kRoadVersion = 2;
}

Acad::ErrorStatus Zph_Road::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeUInt16(kRoadVersion);
    m_pLeftHxLine->dwgOutFields(filer);
    m_pRightHxLine->dwgOutFields(filer);
    m_pPathLine->dwgOutFields(filer);
    filer->writeInt16(m_nType);
    filer->writeUInt16(m_nBoardType);
    // Soft pointers let AutoCAD translate the ids when objects are cloned, without making the road
    // own its neighbours or protect them from purging.
    filer->writeSoftPointerId(m_rcdId);
    filer->writeSoftPointerId(m_startLtId);
    filer->writeSoftPointerId(m_startRtId);
    filer->writeSoftPointerId(m_endLtId);
    filer->writeSoftPointerId(m_endRtId);
    for (double value :
         {m_dStartRadius, m_dEndRadius, m_dStartLtRadius, m_dStartRtRadius, m_dEndLtRadius, m_dEndRtRadius,
          m_dRightHxWidth, m_dLeftHxWidth, m_dMidGreenWidth, m_dRightGreenWidth, m_dLeftGreenWidth, m_dRightRxdWidth,
          m_dLeftRxdWidth, m_dRightFJdcWidth, m_dLeftFJdcWidth, m_dRightJdcWidth, m_dLeftJdcWidth})
        filer->writeDouble(value);
    // The count stands here, well ahead of the ids themselves, which follow after the extension
    // point. The reader has to carry it along until then.
    filer->writeInt16(Adesk::Int16(m_cgIds.length()));
    for (int flag :
         {m_bzxx, m_bbx, m_brxd, m_bhx, m_bDrawLhd, m_bHatch, m_bStartLtArc, m_bStartRtArc, m_bEndLtArc, m_bEndRtArc})
        filer->writeBoolean(flag);
    filer->writeSoftPointerId(m_roadNameId);
    // The signed colours go out as unsigned items with the same bits.
    for (Adesk::UInt16 colour :
         {Adesk::UInt16(m_nZxColor), m_nXcdColor, m_nRxdColor, m_nHxColor, Adesk::UInt16(m_nLhdColor),
          Adesk::UInt16(m_nXcdHatchColor), Adesk::UInt16(m_nRxdHatchColor)})
        filer->writeUInt16(colour);
    filer->writeSoftPointerId(m_splitId);
    filer->writeInt16(m_xjType);
    filer->writeBoolean(m_startExtend);
    filer->writePoint3d(m_startExtendPt);
    for (int i = 0; i < m_cgIds.length(); ++i) filer->writeSoftPointerId(m_cgIds[i]);
    filer->writeInt16(Adesk::Int16(m_fgDists.size()));
    for (double value : m_fgDists) filer->writeDouble(value);
    // No count is written for these, so changing the size of m_reserved would shift the items
    // after it and needs a new record version.
    for (const AcDbObjectId& id : m_reserved) filer->writeSoftPointerId(id);
    filer->writeInt16(m_gripType);
    return filer->filerStatus();
}

namespace {

// The id is read into a local first, so the caller's id changes only if the read succeeded.
bool ReadSoft(AcDbDwgFiler* filer, AcDbObjectId& id)
{
    AcDbSoftPointerId soft;
    if (filer->readSoftPointerId(&soft) != Acad::eOk || filer->filerStatus() != Acad::eOk) return false;
    id = soft;
    return true;
}

// Any nonzero item becomes 1, so the flags hold just 0 or 1 after reading.
bool ReadBool(AcDbDwgFiler* filer, int& value)
{
    Adesk::Boolean b = 0;
    if (filer->readBoolean(&b) != Acad::eOk || filer->filerStatus() != Acad::eOk) return false;
    value = b ? 1 : 0;
    return true;
}

template <typename T, typename Item>
bool Read(AcDbDwgFiler* filer, Acad::ErrorStatus (AcDbDwgFiler::*reader)(Item*), T& value)
{
    // The item is read in the filer's own type and converted afterwards, which lets a member have
    // a different type from the item. On failure the member keeps its old value.
    Item item{};
    if ((filer->*reader)(&item) != Acad::eOk || filer->filerStatus() != Acad::eOk) return false;
    value = T(item);
    return true;
}

}  // namespace

// Reading stops at the first item the filer cannot give; what was read before keeps its value.
Acad::ErrorStatus Zph_Road::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::UInt16 version = 0;
    if (!Read(filer, &AcDbDwgFiler::readUInt16, version)) return filer->filerStatus();
    // This test comes before any of the road's own items are read, because the layout of a newer
    // record is unknown here.
    if (version > kRoadVersion) return Acad::eMakeMeProxy;
    // The lambda runs at once and gives every failed read one way out, while the method still goes
    // on to return the filer's status.
    const bool ok = [&] {
        for (AcDbPolyline* pPline : {m_pLeftHxLine, m_pRightHxLine, m_pPathLine})
            if (pPline->dwgInFields(filer) != Acad::eOk || filer->filerStatus() != Acad::eOk) return false;
        if (!Read(filer, &AcDbDwgFiler::readInt16, m_nType) || !Read(filer, &AcDbDwgFiler::readUInt16, m_nBoardType))
            return false;
        for (AcDbObjectId* id : {&m_rcdId, &m_startLtId, &m_startRtId, &m_endLtId, &m_endRtId})
            if (!ReadSoft(filer, *id)) return false;
        for (double* value : {&m_dStartRadius, &m_dEndRadius, &m_dStartLtRadius, &m_dStartRtRadius, &m_dEndLtRadius,
                              &m_dEndRtRadius, &m_dRightHxWidth, &m_dLeftHxWidth, &m_dMidGreenWidth,
                              &m_dRightGreenWidth, &m_dLeftGreenWidth, &m_dRightRxdWidth, &m_dLeftRxdWidth,
                              &m_dRightFJdcWidth, &m_dLeftFJdcWidth, &m_dRightJdcWidth, &m_dLeftJdcWidth})
            if (!Read(filer, &AcDbDwgFiler::readDouble, *value)) return false;
        int bayCount = 0;
        if (version == 1) {
            // The first record version kept the count in the 32-bit Boolean item: read its whole value.
            Adesk::Int32 count = 0;
            if (!Read(filer, &AcDbDwgFiler::readInt32, count)) return false;
            // The narrowing matches the 16-bit count of version 2. A negative count makes the loop
            // over the ids run zero times.
            bayCount = Adesk::Int16(count);
        } else if (Adesk::Int16 count = 0; Read(filer, &AcDbDwgFiler::readInt16, count)) {
            bayCount = count;
        } else {
            return false;
        }
        for (int* flag : {&m_bzxx, &m_bbx, &m_brxd, &m_bhx, &m_bDrawLhd, &m_bHatch, &m_bStartLtArc, &m_bStartRtArc,
                          &m_bEndLtArc, &m_bEndRtArc})
            if (!ReadBool(filer, *flag)) return false;
        if (!ReadSoft(filer, m_roadNameId)) return false;
        Adesk::UInt16 colours[7] = {};
        // All seven colours are read before one is assigned, so a failure at the fifth leaves
        // every colour member as it was.
        for (Adesk::UInt16& colour : colours)
            if (!Read(filer, &AcDbDwgFiler::readUInt16, colour)) return false;
        // The cast restores the sign: a colour of -1 is written as 65535 and comes back as -1.
        m_nZxColor = Adesk::Int16(colours[0]);
        m_nXcdColor = colours[1];
        m_nRxdColor = colours[2];
        m_nHxColor = colours[3];
        m_nLhdColor = Adesk::Int16(colours[4]);
        m_nXcdHatchColor = Adesk::Int16(colours[5]);
        m_nRxdHatchColor = Adesk::Int16(colours[6]);
        if (!ReadSoft(filer, m_splitId) || !Read(filer, &AcDbDwgFiler::readInt16, m_xjType) ||
            !ReadBool(filer, m_startExtend) || !Read(filer, &AcDbDwgFiler::readPoint3d, m_startExtendPt))
            return false;
        // Ids are appended as they are read, so a count the record cannot back allocates nothing ahead.
        m_cgIds.removeAll();
        // The list was emptied first because this method can run on a road that already has bays,
        // for example during undo; appending alone would then repeat them.
        for (int i = 0; i < bayCount; ++i) {
            AcDbObjectId id;
            if (!ReadSoft(filer, id)) return false;
            m_cgIds.append(id);
        }
        // For a version 1 record the belt openings, the reserved ids and the grip type keep the
        // values they had before reading.
        if (version == 1) return true;
        Adesk::Int16 openingCount = 0;
        if (!Read(filer, &AcDbDwgFiler::readInt16, openingCount)) return false;
        m_fgDists.clear();
        for (int i = 0; i < openingCount; ++i) {
            double value = 0.0;
            if (!Read(filer, &AcDbDwgFiler::readDouble, value)) return false;
            m_fgDists.push_back(value);
        }
        for (AcDbObjectId& id : m_reserved)
            if (!ReadSoft(filer, id)) return false;
        return Read(filer, &AcDbDwgFiler::readInt16, m_gripType);
    }();
    // The path was read with properties of its own. After a complete read it takes over the road's
    // layer, colour and other entity properties.
    if (ok) m_pPathLine->setPropertiesFrom(this);
    return filer->filerStatus();
}

Acad::ErrorStatus Zph_Road::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"Zph_Road");
    // The version must directly follow the subclass marker, since dxfInFields takes the first item
    // after the marker as the version.
    filer->writeInt16(AcDb::kDxfInt16, Adesk::Int16(kRoadVersion));
    return Acad::eOk;
}

Acad::ErrorStatus Zph_Road::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(L"Zph_Road")) return filer->filerStatus();
    resbuf* item = acutNewRb(AcDb::kDxfInt16);
    filer->readItem(item);
    // The comparison is stored because the item is released before the return. A first item of
    // another type does not count as newer.
    const bool newer = item->restype == AcDb::kDxfInt16 && item->resval.rint > kRoadVersion;
    acutRelRb(item);
    return newer ? Acad::eMakeMeProxy : filer->filerStatus();
}

Acad::ErrorStatus Zph_Road::applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj)
{
    // Records of other classes go to the base class. For the road's own class the operation code
    // is read so that the filer moves past it, and nothing is changed.
    if (classObj != desc()) return AcDbCurve::applyPartialUndo(undoFiler, classObj);
    Adesk::Int16 opCode = 0;
    undoFiler->readInt16(&opCode);
    return Acad::eOk;
}
