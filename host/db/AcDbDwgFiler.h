/*
 * Declares the abstract interface through which an object is saved and restored as a sequence of
 * typed items, with a read and a write method for each item type. The interface passes no field
 * names, so the order of calls is the format: a reader has to ask for the same types in the order
 * they were written. Every read or write returns a status, and the filer also holds one that can
 * be queried, set or cleared between calls. Storage, id handling and error policy are left to the
 * derived filer.
 */
#pragma once
// The binary filer objects write themselves to and read themselves from (file, copy, undo, clone, id
// translation). Each dwgOutFields writes typed items in an order its dwgInFields reads back.
#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "db/AcadErrorStatus.h"

#include <string>

// Forward declarations are enough because these types appear below only behind pointers and
// references; an implementing source has to include the full definitions.
class AcGePoint2d;
class AcGePoint3d;
class AcGeVector2d;
class AcGeVector3d;
class AcGeScale3d;
class AcDbDatabase;
class AcString;

class AcDbDwgFiler {
public:
    virtual ~AcDbDwgFiler() = default;

    // In the memory filer the first read failure sticks and later reads return it too, so a caller
    // can make a run of reads and test this once at the end.
    virtual Acad::ErrorStatus filerStatus() const = 0;
    virtual AcDb::FilerType filerType() const = 0;
    virtual void setFilerStatus(Acad::ErrorStatus status) = 0;
    virtual void resetFilerStatus() = 0;
    // The database whose objects are being filed (may be null for objects outside any database).
    virtual AcDbDatabase* database() const { return nullptr; }

    // The kind of reference is part of the call because a filer may treat kinds differently: the
    // memory filer stores it with the id and passes it to its translator and observer.
    virtual Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) = 0;
    virtual Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) = 0;
    virtual Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) = 0;
    virtual Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) = 0;
    virtual Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) = 0;
    virtual Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) = 0;
    virtual Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) = 0;
    virtual Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) = 0;

    // Text: the character form reads into a buffer the caller frees with acutDelString (or free()).
    virtual Acad::ErrorStatus readString(ACHAR** value) = 0;
    virtual Acad::ErrorStatus writeString(const ACHAR* value) = 0;
    virtual Acad::ErrorStatus readString(std::wstring& value) = 0;
    // Goes through c_str(), so text after an embedded null character is dropped: L"ab\0cd" is
    // filed as "ab". A derived class that overrides the pointer overload hides this one unless it
    // adds a using-declaration.
    Acad::ErrorStatus writeString(const std::wstring& value) { return writeString(value.c_str()); }

    virtual Acad::ErrorStatus readBChunk(struct ads_binary* chunk) = 0;
    virtual Acad::ErrorStatus writeBChunk(const struct ads_binary& chunk) = 0;
    virtual Acad::ErrorStatus readAcDbHandle(AcDbHandle* handle) = 0;
    virtual Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& handle) = 0;

    virtual Acad::ErrorStatus readInt64(Adesk::Int64* value) = 0;
    virtual Acad::ErrorStatus writeInt64(Adesk::Int64 value) = 0;
    virtual Acad::ErrorStatus readInt32(Adesk::Int32* value) = 0;
    virtual Acad::ErrorStatus writeInt32(Adesk::Int32 value) = 0;
    virtual Acad::ErrorStatus readInt16(Adesk::Int16* value) = 0;
    virtual Acad::ErrorStatus writeInt16(Adesk::Int16 value) = 0;
    virtual Acad::ErrorStatus readInt8(Adesk::Int8* value) = 0;
    virtual Acad::ErrorStatus writeInt8(Adesk::Int8 value) = 0;
    virtual Acad::ErrorStatus readUInt64(Adesk::UInt64* value) = 0;
    virtual Acad::ErrorStatus writeUInt64(Adesk::UInt64 value) = 0;
    virtual Acad::ErrorStatus readUInt32(Adesk::UInt32* value) = 0;
    virtual Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) = 0;
    virtual Acad::ErrorStatus readUInt16(Adesk::UInt16* value) = 0;
    virtual Acad::ErrorStatus writeUInt16(Adesk::UInt16 value) = 0;
    virtual Acad::ErrorStatus readUInt8(Adesk::UInt8* value) = 0;
    virtual Acad::ErrorStatus writeUInt8(Adesk::UInt8 value) = 0;
    // The platform's Boolean item is 32 bits wide; bool is one byte.
    virtual Acad::ErrorStatus readBoolean(Adesk::Boolean* value) = 0;
    virtual Acad::ErrorStatus writeBoolean(Adesk::Boolean value) = 0;
    // Not interchangeable with readBoolean: the memory filer rejects a one-byte bool item read as
    // a Boolean, and the reverse.
    virtual Acad::ErrorStatus readBool(bool* value) = 0;
    virtual Acad::ErrorStatus writeBool(bool value) = 0;
    virtual Acad::ErrorStatus readDouble(double* value) = 0;
    virtual Acad::ErrorStatus writeDouble(double value) = 0;
    virtual Acad::ErrorStatus readPoint2d(AcGePoint2d* value) = 0;
    virtual Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) = 0;
    virtual Acad::ErrorStatus readPoint3d(AcGePoint3d* value) = 0;
    virtual Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) = 0;
    virtual Acad::ErrorStatus readVector2d(AcGeVector2d* value) = 0;
    virtual Acad::ErrorStatus writeVector2d(const AcGeVector2d& value) = 0;
    virtual Acad::ErrorStatus readVector3d(AcGeVector3d* value) = 0;
    virtual Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) = 0;
    virtual Acad::ErrorStatus readScale3d(AcGeScale3d* value) = 0;
    virtual Acad::ErrorStatus writeScale3d(const AcGeScale3d& value) = 0;
    // The length is the caller's to know, since it is not returned. The memory filer demands
    // exactly the written length, so data of variable size needs its count filed separately or
    // peeked first.
    virtual Acad::ErrorStatus readBytes(void* buffer, Adesk::UIntPtr length) = 0;
    virtual Acad::ErrorStatus writeBytes(const void* buffer, Adesk::UIntPtr length) = 0;
    // An address in this session (the class of a partial-undo record).
    virtual Acad::ErrorStatus readAddress(const void** value) = 0;
    virtual Acad::ErrorStatus writeAddress(const void* value) = 0;
};
