#pragma once
// A DXF filer over a list of group-code items in memory. Values are kept as the exchange format has them
// (angles in degrees, handles as hexadecimal text, ids as entity names); the text reader and writer of DXF
// files fill or print these lists, and tests inspect what an object wrote.
#include "db/AcDbDxfFiler.h"
#include "db/internal/DxfItemReader.h"

#include <string>
#include <vector>

class AcDbDxfMemoryFiler : public hostdb::DxfItemReader {
public:
    explicit AcDbDxfMemoryFiler(AcDb::FilerType type = AcDb::kFileFiler, AcDbDatabase* db = nullptr);
    ~AcDbDxfMemoryFiler() override;
    AcDbDxfMemoryFiler(const AcDbDxfMemoryFiler&) = delete;
    AcDbDxfMemoryFiler& operator=(const AcDbDxfMemoryFiler&) = delete;

    // The items in order (owned by the filer).
    const std::vector<resbuf*>& items() const { return m_items; }
    // Adds a copy of the item (for building input).
    void appendItem(const resbuf& item);
    // Back to the first item for reading (status and message are cleared).
    void rewind();

    AcDb::FilerType filerType() const override { return m_type; }
    AcDbDatabase* database() const override { return m_db; }

    Acad::ErrorStatus writeItem(const resbuf& item) override;
    Acad::ErrorStatus writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) override;
    Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* value) override;
    Acad::ErrorStatus writeBool(AcDb::DxfCode code, bool value) override;
    Acad::ErrorStatus writeInt8(AcDb::DxfCode code, Adesk::Int8 value) override;
    Acad::ErrorStatus writeInt16(AcDb::DxfCode code, Adesk::Int16 value) override;
    Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) override;
    Acad::ErrorStatus writeInt64(AcDb::DxfCode code, Adesk::Int64 value) override;
    Acad::ErrorStatus writeHandle(AcDb::DxfCode code, const AcDbHandle& handle) override;
    Acad::ErrorStatus writeDouble(AcDb::DxfCode code, double value, int precision = kDfltPrec) override;
    Acad::ErrorStatus writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int precision = kDfltPrec) override;
    Acad::ErrorStatus writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int precision = kDfltPrec) override;
    Acad::ErrorStatus writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value, int precision = kDfltPrec) override;
    Acad::ErrorStatus writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value, int precision = kDfltPrec) override;
    Acad::ErrorStatus writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value, int precision = kDfltPrec) override;
    Acad::ErrorStatus writeAngle(AcDb::DxfCode code, double radians, int precision = kDfltPrec) override;
    Acad::ErrorStatus writeEmbeddedObjectStart() override;

protected:
    size_t itemCount() const override { return m_items.size(); }
    const resbuf& itemAt(size_t i) const override { return *m_items[i]; }

private:
    Acad::ErrorStatus add(resbuf* rb);
    Acad::ErrorStatus writePoint(AcDb::DxfCode code, double x, double y, double z);
    std::vector<resbuf*> m_items;
    AcDb::FilerType m_type;
    AcDbDatabase* m_db;
};
