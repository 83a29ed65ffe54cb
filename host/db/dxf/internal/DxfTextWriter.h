#pragma once
// The group-code filer that prints the text exchange format: each item as its code line and its value line,
// points as their x, y (and z) groups, ids as the handles of their objects, texts in UTF-8.
#include "db/AcDbDxfFiler.h"

#include <string>

class AcDbDxfTextWriter : public AcDbDxfFiler {
public:
    explicit AcDbDxfTextWriter(AcDbDatabase* db) : m_db(db) {}

    std::string& text() { return m_out; }
    // A raw group with its value already as text.
    void group(int code, const char* value);
    void group(int code, const std::string& value) { group(code, value.c_str()); }
    void groupHandle(int code, Adesk::UInt64 handle);

    Acad::ErrorStatus filerStatus() const override { return m_status; }
    AcDb::FilerType filerType() const override { return AcDb::kFileFiler; }
    void resetFilerStatus() override
    {
        m_status = Acad::eOk;
        m_message.clear();
    }
    AcDbDatabase* database() const override { return m_db; }
    Acad::ErrorStatus setError(Acad::ErrorStatus status, const ACHAR* format, ...) override;
    Acad::ErrorStatus setError(const ACHAR* format, ...) override;
    const ACHAR* errorMessage() const override { return m_message.c_str(); }

    // Reading is not this filer's work.
    bool atSubclassData(const ACHAR*) override { return false; }
    bool atEOF() override { return true; }
    bool atEmbeddedObjectStart() override { return false; }
    Acad::ErrorStatus readItem(resbuf* item) override;
    Acad::ErrorStatus pushBackItem() override { return Acad::eNotApplicable; }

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

    // Every group code written with this one instead (the dimension style records' handle is 105).
    void renameCode(int from, int to)
    {
        m_renameFrom = from;
        m_renameTo = to;
    }

private:
    int renamed(int code) const { return code == m_renameFrom ? m_renameTo : code; }
    void codeLine(int code);
    // An integer group, right-aligned in a field of the given width.
    void groupInteger(int code, long long value, int width = 0);
    void real(int code, double v);
    AcDbDatabase* m_db;
    std::string m_out;
    Acad::ErrorStatus m_status = Acad::eOk;
    std::wstring m_message;
    int m_renameFrom = -1000, m_renameTo = 0;
};
