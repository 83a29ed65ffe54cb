/*
 * Builds a list of group-code items in memory, one unlinked resbuf per item. The typed writers
 * each end in one of a few that fill a new resbuf and pass it to add, which stores it and answers
 * the current filer status. The inherited reader goes through the same list by way of itemCount
 * and itemAt, so an object can be written, rewound and read back from one filer.
 */
#include "db/AcDbDxfMemoryFiler.h"

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint.h"

#include <cwchar>

AcDbDxfMemoryFiler::AcDbDxfMemoryFiler(AcDb::FilerType type, AcDbDatabase* db) : m_type(type), m_db(db) {}

AcDbDxfMemoryFiler::~AcDbDxfMemoryFiler()
{
    // acutRelRb releases a whole chain, so the stored items must stay unlinked from one another; a
    // linked pair would be freed twice.
    for (resbuf* rb : m_items) acutRelRb(rb);
}

void AcDbDxfMemoryFiler::appendItem(const resbuf& item)
{
    // The caller's item may sit in a linked list. Clearing rbnext on a local copy limits the
    // duplicate to this one item and leaves the caller's chain as it was.
    resbuf one = item;
    one.rbnext = nullptr;
    m_items.push_back(acutRbDup(&one));
}

void AcDbDxfMemoryFiler::rewind() { rewindItems(); }

// Takes ownership of rb without copying it; the destructor frees it.
Acad::ErrorStatus AcDbDxfMemoryFiler::add(resbuf* rb)
{
    m_items.push_back(rb);
    return filerStatus();
}

Acad::ErrorStatus AcDbDxfMemoryFiler::writeItem(const resbuf& item)
{
    appendItem(item);
    return filerStatus();
}

Acad::ErrorStatus AcDbDxfMemoryFiler::writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id)
{
    resbuf* rb = acutNewRb(code);
    // The entity name holds the id's stub pointer, so it has meaning only within the running
    // process.
    rb->resval.rlname[0] = reinterpret_cast<Adesk::LongPtr>(id.stub());
    rb->resval.rlname[1] = 0;
    return add(rb);
}

Acad::ErrorStatus AcDbDxfMemoryFiler::writeString(AcDb::DxfCode code, const ACHAR* value)
{
    // A null value becomes an empty string, so the item is still written and its group is not
    // lost.
    resbuf* rb = acutNewRb(code);
    rb->resval.rstring = acutNewString(value ? value : L"");
    return add(rb);
}

Acad::ErrorStatus AcDbDxfMemoryFiler::writeBool(AcDb::DxfCode code, bool value)
{
    return writeInt16(code, value ? 1 : 0);
}
Acad::ErrorStatus AcDbDxfMemoryFiler::writeInt8(AcDb::DxfCode code, Adesk::Int8 value)
{
    return writeInt16(code, value);
}

Acad::ErrorStatus AcDbDxfMemoryFiler::writeInt16(AcDb::DxfCode code, Adesk::Int16 value)
{
    resbuf* rb = acutNewRb(code);
    rb->resval.rint = value;
    return add(rb);
}

Acad::ErrorStatus AcDbDxfMemoryFiler::writeInt32(AcDb::DxfCode code, Adesk::Int32 value)
{
    resbuf* rb = acutNewRb(code);
    rb->resval.rlong = value;
    return add(rb);
}

Acad::ErrorStatus AcDbDxfMemoryFiler::writeInt64(AcDb::DxfCode code, Adesk::Int64 value)
{
    resbuf* rb = acutNewRb(code);
    rb->resval.mnInt64 = value;
    return add(rb);
}

Acad::ErrorStatus AcDbDxfMemoryFiler::writeHandle(AcDb::DxfCode code, const AcDbHandle& handle)
{
    // Room for the 16 hexadecimal digits of a 64-bit handle and the terminator.
    wchar_t text[17];
    handle.getIntoAsciiBuffer(text);
    return writeString(code, text);
}

// The precision is ignored here: the list keeps the full double.
Acad::ErrorStatus AcDbDxfMemoryFiler::writeDouble(AcDb::DxfCode code, double value, int)
{
    resbuf* rb = acutNewRb(code);
    rb->resval.rreal = value;
    return add(rb);
}

Acad::ErrorStatus AcDbDxfMemoryFiler::writePoint(AcDb::DxfCode code, double x, double y, double z)
{
    resbuf* rb = acutNewRb(code);
    rb->resval.rpoint[0] = x;
    rb->resval.rpoint[1] = y;
    rb->resval.rpoint[2] = z;
    return add(rb);
}

Acad::ErrorStatus AcDbDxfMemoryFiler::writePoint2d(AcDb::DxfCode code, const AcGePoint2d& v, int)
{
    return writePoint(code, v.x, v.y, 0.0);
}
Acad::ErrorStatus AcDbDxfMemoryFiler::writePoint3d(AcDb::DxfCode code, const AcGePoint3d& v, int)
{
    return writePoint(code, v.x, v.y, v.z);
}
Acad::ErrorStatus AcDbDxfMemoryFiler::writeVector2d(AcDb::DxfCode code, const AcGeVector2d& v, int)
{
    return writePoint(code, v.x, v.y, 0.0);
}
Acad::ErrorStatus AcDbDxfMemoryFiler::writeVector3d(AcDb::DxfCode code, const AcGeVector3d& v, int)
{
    return writePoint(code, v.x, v.y, v.z);
}
Acad::ErrorStatus AcDbDxfMemoryFiler::writeScale3d(AcDb::DxfCode code, const AcGeScale3d& v, int)
{
    return writePoint(code, v.sx, v.sy, v.sz);
}

Acad::ErrorStatus AcDbDxfMemoryFiler::writeAngle(AcDb::DxfCode code, double radians, int precision)
{
    // Readers of the list get degrees: a value of kPi / 2 is stored as 90.0.
    return writeDouble(code, radians * 180.0 / AcGe::kPi, precision);
}

Acad::ErrorStatus AcDbDxfMemoryFiler::writeEmbeddedObjectStart()
{
    return writeString(AcDb::kDxfEmbeddedObjectStart, L"Embedded Object");
}
