#pragma once
// Helpers the DXF writer and reader share.
#include "db/AcDbDxfFiler.h"
#include "db/dxf/internal/DxfTextWriter.h"

#include <initializer_list>
#include <string>
#include <string_view>

class AcDbEntity;
class AcRxClass;

namespace hostdb::dxf {

// Header value for Chinese drawings: readers map it to GBK; "GB2312" would be read as a Western code page.
extern const char* const kChineseCodePage;

// Header variables the writer writes from the database (the others a file had are kept and written back).
bool isWrittenHeaderVariable(const std::string& name);

// Classes the host defines itself (no CLASSES entry needed).
bool isHostClass(const AcRxClass* cls);
std::wstring layerName(const AcDbEntity* ent);

// Writes the text, given in pieces, beside the target and renames it over, so a failed write leaves the old
// file.
bool writeFileAtomically(const wchar_t* fileName, std::initializer_list<std::string_view> pieces,
                         std::wstring& message);

// Forwards to the file's writer, giving an object that has no handle of its own (a sub-entity) the handle
// and owner the file assigns.
class SubEntityFiler : public AcDbDxfFiler {
public:
    SubEntityFiler(AcDbDxfTextWriter& w, Adesk::UInt64 handle, Adesk::UInt64 owner)
        : m_w(w), m_handle(handle), m_owner(owner)
    {}
    Acad::ErrorStatus filerStatus() const override { return m_w.filerStatus(); }
    AcDb::FilerType filerType() const override { return m_w.filerType(); }
    void resetFilerStatus() override { m_w.resetFilerStatus(); }
    AcDbDatabase* database() const override { return m_w.database(); }
    Acad::ErrorStatus setError(Acad::ErrorStatus status, const ACHAR* format, ...) override;
    Acad::ErrorStatus setError(const ACHAR* format, ...) override;
    const ACHAR* errorMessage() const override { return m_w.errorMessage(); }
    bool atSubclassData(const ACHAR*) override { return false; }
    bool atEOF() override { return true; }
    bool atEmbeddedObjectStart() override { return false; }
    Acad::ErrorStatus readItem(resbuf* item) override { return m_w.readItem(item); }
    Acad::ErrorStatus pushBackItem() override { return Acad::eNotApplicable; }
    Acad::ErrorStatus writeItem(const resbuf& item) override { return m_w.writeItem(item); }
    Acad::ErrorStatus writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) override;
    Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* value) override;
    Acad::ErrorStatus writeBool(AcDb::DxfCode code, bool value) override { return m_w.writeBool(code, value); }
    Acad::ErrorStatus writeInt8(AcDb::DxfCode code, Adesk::Int8 value) override { return m_w.writeInt8(code, value); }
    Acad::ErrorStatus writeInt16(AcDb::DxfCode code, Adesk::Int16 value) override
    {
        return m_w.writeInt16(code, value);
    }
    Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) override
    {
        return m_w.writeInt32(code, value);
    }
    Acad::ErrorStatus writeInt64(AcDb::DxfCode code, Adesk::Int64 value) override
    {
        return m_w.writeInt64(code, value);
    }
    Acad::ErrorStatus writeHandle(AcDb::DxfCode code, const AcDbHandle& handle) override
    {
        return m_w.writeHandle(code, handle);
    }
    Acad::ErrorStatus writeDouble(AcDb::DxfCode code, double value, int precision = kDfltPrec) override
    {
        return m_w.writeDouble(code, value, precision);
    }
    Acad::ErrorStatus writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int precision = kDfltPrec) override
    {
        return m_w.writePoint2d(code, value, precision);
    }
    Acad::ErrorStatus writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int precision = kDfltPrec) override
    {
        return m_w.writePoint3d(code, value, precision);
    }
    Acad::ErrorStatus writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value, int precision = kDfltPrec) override
    {
        return m_w.writeVector2d(code, value, precision);
    }
    Acad::ErrorStatus writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value, int precision = kDfltPrec) override
    {
        return m_w.writeVector3d(code, value, precision);
    }
    Acad::ErrorStatus writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value, int precision = kDfltPrec) override
    {
        return m_w.writeScale3d(code, value, precision);
    }
    Acad::ErrorStatus writeAngle(AcDb::DxfCode code, double radians, int precision = kDfltPrec) override
    {
        return m_w.writeAngle(code, radians, precision);
    }
    Acad::ErrorStatus writeEmbeddedObjectStart() override { return m_w.writeEmbeddedObjectStart(); }

private:
    void handleFirst();
    AcDbDxfTextWriter& m_w;
    Adesk::UInt64 m_handle, m_owner;
    bool m_handleWritten = false;
    bool m_ownerWritten = false;
};

}  // namespace hostdb::dxf
