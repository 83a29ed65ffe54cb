#pragma once
// The filer a DXF record is read through: its groups as result buffers in one array, texts and binary
// chunks in buffers of the filer's own, all kept for the next record (no allocation per group). The texts
// stay valid until the filer is cleared, as a memory filer's do. Extended data (groups from 1000) is kept
// apart as one chain, for the object to take once its own groups are read.
#include "db/internal/DxfItemReader.h"

#include <string>
#include <vector>

namespace hostdb::dxf {

class RecordFiler : public hostdb::DxfItemReader {
public:
    explicit RecordFiler(AcDbDatabase* db) : m_db(db) {}

    // Empties the filer for the next record.
    void clear();
    // Adds a group that holds no text or bytes.
    void add(const resbuf& item);
    // Adds a text group: its text is what was appended to text() since the call of textStart().
    size_t textStart() const { return m_text.size(); }
    std::wstring& text() { return m_text; }
    void addText(short code, size_t start);
    // Adds a binary group of bytes.
    void addBinary(short code, const std::vector<char>& bytes);
    // Ends the filling: the texts and chunks get their places, reading starts at the first group.
    void ready();
    // From here on groups from 1000 on are the object's own data (an Xrecord's, which may hold any group).
    void keepExtendedAsData() { m_allData = true; }
    // The extended data as a chain (null when the record has none), once ready.
    const resbuf* xdata() const { return m_xitems.empty() ? nullptr : m_xitems.data(); }

    AcDb::FilerType filerType() const override { return AcDb::kFileFiler; }
    AcDbDatabase* database() const override { return m_db; }

    // A record is only read.
    Acad::ErrorStatus writeItem(const resbuf&) override { return refuseWrite(); }
    Acad::ErrorStatus writeObjectId(AcDb::DxfCode, const AcDbObjectId&) override { return refuseWrite(); }
    Acad::ErrorStatus writeString(AcDb::DxfCode, const ACHAR*) override { return refuseWrite(); }
    Acad::ErrorStatus writeBool(AcDb::DxfCode, bool) override { return refuseWrite(); }
    Acad::ErrorStatus writeInt8(AcDb::DxfCode, Adesk::Int8) override { return refuseWrite(); }
    Acad::ErrorStatus writeInt16(AcDb::DxfCode, Adesk::Int16) override { return refuseWrite(); }
    Acad::ErrorStatus writeInt32(AcDb::DxfCode, Adesk::Int32) override { return refuseWrite(); }
    Acad::ErrorStatus writeInt64(AcDb::DxfCode, Adesk::Int64) override { return refuseWrite(); }
    Acad::ErrorStatus writeHandle(AcDb::DxfCode, const AcDbHandle&) override { return refuseWrite(); }
    Acad::ErrorStatus writeDouble(AcDb::DxfCode, double, int = kDfltPrec) override { return refuseWrite(); }
    Acad::ErrorStatus writePoint2d(AcDb::DxfCode, const AcGePoint2d&, int = kDfltPrec) override
    {
        return refuseWrite();
    }
    Acad::ErrorStatus writePoint3d(AcDb::DxfCode, const AcGePoint3d&, int = kDfltPrec) override
    {
        return refuseWrite();
    }
    Acad::ErrorStatus writeVector2d(AcDb::DxfCode, const AcGeVector2d&, int = kDfltPrec) override
    {
        return refuseWrite();
    }
    Acad::ErrorStatus writeVector3d(AcDb::DxfCode, const AcGeVector3d&, int = kDfltPrec) override
    {
        return refuseWrite();
    }
    Acad::ErrorStatus writeScale3d(AcDb::DxfCode, const AcGeScale3d&, int = kDfltPrec) override
    {
        return refuseWrite();
    }
    Acad::ErrorStatus writeAngle(AcDb::DxfCode, double, int = kDfltPrec) override { return refuseWrite(); }
    Acad::ErrorStatus writeEmbeddedObjectStart() override { return refuseWrite(); }

protected:
    size_t itemCount() const override { return m_items.size(); }
    const resbuf& itemAt(size_t i) const override { return m_items[i]; }

private:
    Acad::ErrorStatus refuseWrite() { return Acad::eNotApplicable; }
    struct Place {
        bool extended;
        size_t item;
        size_t start;
    };
    bool extended(short code) const { return code >= 1000 && !m_allData; }
    std::vector<resbuf>& listOf(short code) { return extended(code) ? m_xitems : m_items; }
    resbuf& itemAt(const Place& p) { return (p.extended ? m_xitems : m_items)[p.item]; }
    AcDbDatabase* m_db;
    std::vector<resbuf> m_items, m_xitems;
    std::wstring m_text;  // every text of the record, each ended by a null
    std::vector<char> m_bytes;
    std::vector<Place> m_texts, m_chunks;
    bool m_allData = false;
};

}  // namespace hostdb::dxf
