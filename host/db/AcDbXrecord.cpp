/*
 * Keeps a private result-buffer chain and two settings, and moves them between callers, DWG filers
 * and DXF filers. The object owns its chain: callers hand in and receive copies made by acutRbDup,
 * and an old chain is released with acutRelRb before a new one takes its place. Each pair of
 * filing methods shares one field order, after the base class has filed its own part.
 */
#include "db/AcDbXrecord.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/internal/DbImpl.h"
#include "db/internal/EnumValues.h"
#include "db/internal/HostClass.h"
#include "db/internal/RbFiling.h"

ACDB_HOST_CLASS_MEMBERS(AcDbXrecord, AcDbObject, ACRX_T("XRECORD"), ACDB_HOST_CONSTRUCTOR(AcDbXrecord));

AcDbXrecord::AcDbXrecord() = default;
AcDbXrecord::~AcDbXrecord() { acutRelRb(m_data); }

namespace {
// Group codes an Xrecord holds: any DXF group except the handle (5, 105) and the structural ones.
bool holdable(int code)
{
    // Both tests are needed: RTSTR and its kin lie above 1071 and fail here although acutValueKind
    // knows them, while 80 passes the range and is refused below because its kind is kNone.
    if (code < 1 || code > 1071 || code == 5 || code == 105) return false;
    return acutValueKind(code) != AdsValueKind::kNone;
}
}  // namespace

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** ppRb, AcDbDatabase*) const
{
    assertReadEnabled();
    // An empty record is no error: acutRbDup of a null chain gives null, so the caller gets eOk
    // with *ppRb null.
    if (ppRb == nullptr) return Acad::eNullObjectPointer;
    *ppRb = acutRbDup(m_data);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& pRb, AcDbDatabase*)
{
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // The whole chain is checked before the old data is released, so one bad item late in the
    // chain leaves the record as it was.
    for (const resbuf* rb = &pRb; rb; rb = rb->rbnext)
        if (!holdable(rb->restype)) return Acad::eInvalidResBuf;
    assertWriteEnabled();
    acutRelRb(m_data);
    m_data = acutRbDup(&pRb);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // dwgInFields reads back in this order: bool, 16-bit integer, chain.
    filer->writeBool(m_xlateReferences);
    filer->writeInt16(Adesk::Int16(m_mergeStyle));
    return acdbFileOutRbChain(filer, m_data);
}

Acad::ErrorStatus AcDbXrecord::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    bool xlate = true;
    Adesk::Int16 merge = 1;
    filer->readBool(&xlate);
    filer->readInt16(&merge);
    resbuf* data = acdbFileInRbChain(filer);
    // Values are read into locals and reach the members only past this check, so a failed read
    // keeps the old settings and chain.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_xlateReferences = xlate;
    m_mergeStyle = acdbDrcFrom(merge);
    acutRelRb(m_data);
    m_data = data;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbXrecord");
    filer->writeInt16(AcDb::DxfCode(280), Adesk::Int16(m_mergeStyle));
    for (const resbuf* rb = m_data; rb; rb = rb->rbnext) filer->writeItem(*rb);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbXrecord::dxfInFields(AcDbDxfFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"AcDbXrecord")) return Acad::eBadDxfSequence;
    resbuf rb;
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    bool first = true;
    while (filer->readItem(&rb) == Acad::eOk) {
        // Only an item in first place can be the merge style, which dxfOutFields writes ahead of
        // the data. With 280, 280, 1 in the file, the first 280 sets m_mergeStyle and the second
        // 280 and the 1 become data.
        if (first && rb.restype == 280) {
            m_mergeStyle = acdbDrcFrom(rb.resval.rint);
            first = false;
            continue;
        }
        first = false;
        resbuf one = rb;
        // acutRbDup follows rbnext, so the link is cut to copy exactly one item.
        one.rbnext = nullptr;
        resbuf* copy = acutRbDup(&one);
        (tail ? tail->rbnext : head) = copy;
        tail = copy;
    }
    acutRelRb(m_data);
    m_data = head;
    return filer->filerStatus();
}
