/*
 * Writes a result-buffer chain to a DWG filer as an item count followed by type codes and values,
 * and reads it back into a new chain. The data holds no tag for the kind of a value: both
 * directions derive it from the type code, first by acdbIsIdGroupCode and otherwise by
 * acutValueKind, so the two switches must stay in step. Ids go through the filer's reference
 * calls, and the filer's status decides the outcome of both chain functions.
 */
#include "db/internal/RbFiling.h"

#include "ge/AcGePoint.h"

#include <cstring>

bool acdbIsIdGroupCode(int code) { return code >= 330 && code <= 369; }

// The first name slot holds the stub's address as an integer, so it has meaning only in this
// process and while that stub exists.
AcDbObjectId acdbRbObjectId(const resbuf* rb)
{
    return AcDbObjectId(reinterpret_cast<AcDbStub*>(rb->resval.rlname[0]));
}

void acdbSetRbObjectId(resbuf* rb, AcDbObjectId id)
{
    rb->resval.rlname[0] = reinterpret_cast<Adesk::LongPtr>(id.stub());
    // Clears the second slot so that nothing of an earlier value stays behind.
    rb->resval.rlname[1] = 0;
}

Acad::ErrorStatus acdbFileOutIdByCode(AcDbDwgFiler* filer, int code, AcDbObjectId id)
{
    // Each test relies on those before it: 345 fails the first, passes the second and goes out as
    // a hard pointer. Codes outside 330..369 are not rejected here, so check with
    // acdbIsIdGroupCode first.
    if (code < 340) return filer->writeSoftPointerId(id);
    if (code < 350) return filer->writeHardPointerId(id);
    if (code < 360) return filer->writeSoftOwnershipId(id);
    return filer->writeHardOwnershipId(id);
}

AcDbObjectId acdbFileInIdByCode(AcDbDwgFiler* filer, int code)
{
    // The ranges must match acdbFileOutIdByCode. A failed read shows only in the filer's status,
    // not in the id returned.
    if (code < 340) {
        AcDbSoftPointerId id;
        filer->readSoftPointerId(&id);
        return id;
    }
    if (code < 350) {
        AcDbHardPointerId id;
        filer->readHardPointerId(&id);
        return id;
    }
    if (code < 360) {
        AcDbSoftOwnershipId id;
        filer->readSoftOwnershipId(&id);
        return id;
    }
    AcDbHardOwnershipId id;
    filer->readHardOwnershipId(&id);
    return id;
}

Acad::ErrorStatus acdbFileOutRbChain(AcDbDwgFiler* filer, const resbuf* chain)
{
    Adesk::UInt32 n = 0;
    // The count goes first because no end mark is written; an empty chain is filed as a lone 0.
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) ++n;
    filer->writeUInt32(n);
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        filer->writeInt16(rb->restype);
        // Ids must be caught before the switch, since their value is an address that would mean
        // nothing when read back as a number.
        if (acdbIsIdGroupCode(rb->restype)) {
            acdbFileOutIdByCode(filer, rb->restype, acdbRbObjectId(rb));
            continue;
        }
        switch (acutValueKind(rb->restype)) {
            case AdsValueKind::kReal: filer->writeDouble(rb->resval.rreal); break;
            case AdsValueKind::kPoint:
                filer->writePoint3d(AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]));
                break;
            case AdsValueKind::kShort: filer->writeInt16(rb->resval.rint); break;
            case AdsValueKind::kLong: filer->writeInt32(rb->resval.rlong); break;
            case AdsValueKind::kInt64: filer->writeInt64(rb->resval.mnInt64); break;
            // A null string is filed as an empty one, so the two are no longer distinguished in
            // the data.
            case AdsValueKind::kString: filer->writeString(rb->resval.rstring ? rb->resval.rstring : L""); break;
            case AdsValueKind::kBinary: filer->writeBChunk(rb->resval.rbinary); break;
            case AdsValueKind::kName:
                filer->writeInt64(rb->resval.rlname[0]);
                filer->writeInt64(rb->resval.rlname[1]);
                break;
            case AdsValueKind::kHandle: filer->writeBytes(rb->resval.ihandle, 8); break;
            // Only the type code is filed, and the reader takes no value for this kind either.
            case AdsValueKind::kNone: break;
        }
    }
    return filer->filerStatus();
}

resbuf* acdbFileInRbChain(AcDbDwgFiler* filer)
{
    Adesk::UInt32 n = 0;
    if (filer->readUInt32(&n) != Acad::eOk) return nullptr;
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    // The status is tested before each item, so a count larger than the data stops the loop once
    // the filer reports a failure.
    for (Adesk::UInt32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        Adesk::Int16 type = 0;
        if (filer->readInt16(&type) != Acad::eOk) break;
        resbuf* rb = acutNewRb(type);
        (tail ? tail->rbnext : head) = rb;
        // The item joins the chain before its value is read, so the release at the end reaches it
        // even when that read fails.
        tail = rb;
        if (acdbIsIdGroupCode(type)) {
            acdbSetRbObjectId(rb, acdbFileInIdByCode(filer, type));
            continue;
        }
        switch (acutValueKind(type)) {
            case AdsValueKind::kReal: filer->readDouble(&rb->resval.rreal); break;
            case AdsValueKind::kPoint: {
                AcGePoint3d p;
                filer->readPoint3d(&p);
                rb->resval.rpoint[0] = p.x;
                rb->resval.rpoint[1] = p.y;
                rb->resval.rpoint[2] = p.z;
                break;
            }
            case AdsValueKind::kShort: filer->readInt16(&rb->resval.rint); break;
            case AdsValueKind::kLong: filer->readInt32(&rb->resval.rlong); break;
            case AdsValueKind::kInt64: filer->readInt64(&rb->resval.mnInt64); break;
            case AdsValueKind::kString: filer->readString(&rb->resval.rstring); break;
            case AdsValueKind::kBinary: filer->readBChunk(&rb->resval.rbinary); break;
            case AdsValueKind::kName: {
                // Locals receive the 64-bit values because the name slots need not have the exact
                // type readInt64 writes through.
                Adesk::Int64 a = 0, b = 0;
                filer->readInt64(&a);
                filer->readInt64(&b);
                rb->resval.rlname[0] = a;
                rb->resval.rlname[1] = b;
                break;
            }
            case AdsValueKind::kHandle: filer->readBytes(rb->resval.ihandle, 8); break;
            case AdsValueKind::kNone: break;
        }
    }
    // This also catches a failure in the last item's value, which the loop condition alone would
    // let through as a finished chain. Since an empty chain is null too, callers tell the two
    // apart by the filer's status.
    if (filer->filerStatus() != Acad::eOk) {
        acutRelRb(head);
        return nullptr;
    }
    return head;
}
