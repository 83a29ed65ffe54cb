#pragma once
// The group-code filer of the text exchange format. Objects write (group code, value) items after a subclass
// marker (group 100) per class level; readers position with atSubclassData and may push one item back.
#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "db/AcadErrorStatus.h"
#include "db/AdsCodes.h"

class AcGePoint2d;
class AcGePoint3d;
class AcGeVector2d;
class AcGeVector3d;
class AcGeScale3d;
class AcDbDatabase;

class AcDbDxfFiler {
public:
    enum { kDfltPrec = -1, kMaxPrec = 16 };
    virtual ~AcDbDxfFiler() = default;

    virtual Acad::ErrorStatus filerStatus() const = 0;
    virtual AcDb::FilerType filerType() const = 0;
    virtual void resetFilerStatus() = 0;
    virtual AcDbDatabase* database() const { return nullptr; }
    // Records a failure with a printf-style message (the text tests and the reader's report show).
    virtual Acad::ErrorStatus setError(Acad::ErrorStatus status, const ACHAR* format, ...) = 0;
    virtual Acad::ErrorStatus setError(const ACHAR* format, ...) = 0;
    virtual const ACHAR* errorMessage() const = 0;

    // Reading.
    // Moves past the next item when it is the subclass marker (group 100) with this name.
    virtual bool atSubclassData(const ACHAR* subClassName) = 0;
    virtual bool atEOF() = 0;
    virtual bool atEmbeddedObjectStart() = 0;
    // The next item, or an error status at the end of the object's data (the resbuf's restype is then -1).
    virtual Acad::ErrorStatus readItem(resbuf* item) = 0;
    Acad::ErrorStatus readResBuf(resbuf* item) { return readItem(item); }
    // The next readItem answers the item just read again.
    virtual Acad::ErrorStatus pushBackItem() = 0;

    // Writing.
    virtual Acad::ErrorStatus writeItem(const resbuf& item) = 0;
    Acad::ErrorStatus writeResBuf(const resbuf& item) { return writeItem(item); }
    virtual Acad::ErrorStatus writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) = 0;
    virtual Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* value) = 0;
    virtual Acad::ErrorStatus writeBool(AcDb::DxfCode code, bool value) = 0;
    virtual Acad::ErrorStatus writeBoolean(AcDb::DxfCode code, Adesk::Boolean value) { return writeBool(code, value); }
    virtual Acad::ErrorStatus writeInt8(AcDb::DxfCode code, Adesk::Int8 value) = 0;
    virtual Acad::ErrorStatus writeInt16(AcDb::DxfCode code, Adesk::Int16 value) = 0;
    virtual Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) = 0;
    virtual Acad::ErrorStatus writeInt64(AcDb::DxfCode code, Adesk::Int64 value) = 0;
    virtual Acad::ErrorStatus writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value) { return writeInt16(code, value); }
    virtual Acad::ErrorStatus writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value)
    {
        return writeInt16(code, Adesk::Int16(value));
    }
    virtual Acad::ErrorStatus writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value)
    {
        return writeInt32(code, Adesk::Int32(value));
    }
    virtual Acad::ErrorStatus writeHandle(AcDb::DxfCode code, const AcDbHandle& handle) = 0;
    virtual Acad::ErrorStatus writeDouble(AcDb::DxfCode code, double value, int precision = kDfltPrec) = 0;
    virtual Acad::ErrorStatus writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int precision = kDfltPrec) = 0;
    virtual Acad::ErrorStatus writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int precision = kDfltPrec) = 0;
    virtual Acad::ErrorStatus writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value,
                                            int precision = kDfltPrec) = 0;
    virtual Acad::ErrorStatus writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value,
                                            int precision = kDfltPrec) = 0;
    virtual Acad::ErrorStatus writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value, int precision = kDfltPrec) = 0;
    virtual Acad::ErrorStatus writeAngle(AcDb::DxfCode code, double radians, int precision = kDfltPrec) = 0;
    virtual Acad::ErrorStatus writeEmbeddedObjectStart() = 0;
    // Whether objects should write groups that hold their default value.
    virtual bool includesDefaultValues() const { return true; }
};
