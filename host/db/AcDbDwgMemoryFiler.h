#pragma once
// A DWG filer over memory: every item is stored with its kind, so a reader that reads another kind than was
// written (or past the end) gets a filer error instead of garbage. Copies, clones and the drawing file use it;
// tests use it to file an object out and back and to inspect the item kinds written.
#include "db/AcDbDwgFiler.h"

#include <cstdint>
#include <functional>
#include <vector>

class AcDbDwgMemoryFiler : public AcDbDwgFiler {
public:
    enum Kind : std::uint8_t {
        kNoItem = 0,
        kInt8,
        kInt16,
        kInt32,
        kInt64,
        kUInt8,
        kUInt16,
        kUInt32,
        kUInt64,
        kBoolean,
        kBool,
        kDouble,
        kPoint2d,
        kPoint3d,
        kVector2d,
        kVector3d,
        kScale3d,
        kString,
        kBChunk,
        kHandle,
        kBytes,
        kHardOwnershipId,
        kSoftOwnershipId,
        kHardPointerId,
        kSoftPointerId,
        kUtf8String  // how a string is stored (kString: 4 bytes a character, still read); listed as kString
    };
    // How ids are kept: as the session's stubs (copies in memory) or as handles of the filer's database
    // (the drawing file); handles read back resolve in that database.
    enum IdEncoding { kSessionIds, kHandleIds };

    explicit AcDbDwgMemoryFiler(AcDb::FilerType type = AcDb::kFileFiler, AcDbDatabase* db = nullptr,
                                IdEncoding ids = kSessionIds);
    AcDbDwgMemoryFiler(const std::uint8_t* data, size_t size, AcDb::FilerType type, AcDbDatabase* db, IdEncoding ids);

    // Back to the first item for reading (the status is reset).
    void rewind();
    // To the item that starts at this offset in buffer() (the status is reset).
    void seek(size_t pos);
    const std::vector<std::uint8_t>& buffer() const { return m_buf; }
    size_t position() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_buf.size(); }
    // The kinds of all items written, in order (for tests of field order).
    std::vector<Kind> kinds() const;
    // The kind of the next item to read (kNoItem at the end or in damaged data).
    Kind peekKind() const;
    // The byte count of the next item when it is a kBytes item whose bytes are all there (0 otherwise: a
    // damaged count cannot ask for more memory than the data holds).
    Adesk::UInt32 peekBytesLength() const;
    // Ids read pass through this (cloning maps source ids to copies).
    void setIdTranslator(std::function<AcDbObjectId(AcDbObjectId, Kind)> translator)
    {
        m_translate = std::move(translator);
    }
    // Called with every id written (cloning follows ownership and hard pointers).
    void setIdObserver(std::function<void(AcDbObjectId, Kind)> observer) { m_observe = std::move(observer); }

    Acad::ErrorStatus filerStatus() const override { return m_status; }
    AcDb::FilerType filerType() const override { return m_type; }
    void setFilerStatus(Acad::ErrorStatus status) override { m_status = status; }
    void resetFilerStatus() override { m_status = Acad::eOk; }
    AcDbDatabase* database() const override { return m_db; }

    Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override;
    Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override;
    Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override;
    Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override;
    Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override;
    Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override;
    Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override;
    Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override;
    Acad::ErrorStatus readString(ACHAR** value) override;
    Acad::ErrorStatus writeString(const ACHAR* value) override;
    Acad::ErrorStatus readString(std::wstring& value) override;
    using AcDbDwgFiler::writeString;
    Acad::ErrorStatus readBChunk(ads_binary* chunk) override;
    Acad::ErrorStatus writeBChunk(const ads_binary& chunk) override;
    Acad::ErrorStatus readAcDbHandle(AcDbHandle* handle) override;
    Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& handle) override;
    Acad::ErrorStatus readInt64(Adesk::Int64* value) override;
    Acad::ErrorStatus writeInt64(Adesk::Int64 value) override;
    Acad::ErrorStatus readInt32(Adesk::Int32* value) override;
    Acad::ErrorStatus writeInt32(Adesk::Int32 value) override;
    Acad::ErrorStatus readInt16(Adesk::Int16* value) override;
    Acad::ErrorStatus writeInt16(Adesk::Int16 value) override;
    Acad::ErrorStatus readInt8(Adesk::Int8* value) override;
    Acad::ErrorStatus writeInt8(Adesk::Int8 value) override;
    Acad::ErrorStatus readUInt64(Adesk::UInt64* value) override;
    Acad::ErrorStatus writeUInt64(Adesk::UInt64 value) override;
    Acad::ErrorStatus readUInt32(Adesk::UInt32* value) override;
    Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) override;
    Acad::ErrorStatus readUInt16(Adesk::UInt16* value) override;
    Acad::ErrorStatus writeUInt16(Adesk::UInt16 value) override;
    Acad::ErrorStatus readUInt8(Adesk::UInt8* value) override;
    Acad::ErrorStatus writeUInt8(Adesk::UInt8 value) override;
    Acad::ErrorStatus readBoolean(Adesk::Boolean* value) override;
    Acad::ErrorStatus writeBoolean(Adesk::Boolean value) override;
    Acad::ErrorStatus readBool(bool* value) override;
    Acad::ErrorStatus writeBool(bool value) override;
    Acad::ErrorStatus readDouble(double* value) override;
    Acad::ErrorStatus writeDouble(double value) override;
    Acad::ErrorStatus readPoint2d(AcGePoint2d* value) override;
    Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) override;
    Acad::ErrorStatus readPoint3d(AcGePoint3d* value) override;
    Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) override;
    Acad::ErrorStatus readVector2d(AcGeVector2d* value) override;
    Acad::ErrorStatus writeVector2d(const AcGeVector2d& value) override;
    Acad::ErrorStatus readVector3d(AcGeVector3d* value) override;
    Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) override;
    Acad::ErrorStatus readScale3d(AcGeScale3d* value) override;
    Acad::ErrorStatus writeScale3d(const AcGeScale3d& value) override;
    Acad::ErrorStatus readBytes(void* buffer, Adesk::UIntPtr length) override;
    Acad::ErrorStatus writeBytes(const void* buffer, Adesk::UIntPtr length) override;
    Acad::ErrorStatus readAddress(const void** value) override;
    Acad::ErrorStatus writeAddress(const void* value) override;

    // Size in bytes of an item's payload after its kind byte (the variable ones give their fixed prefix).
    static size_t fixedPayloadSize(Kind kind);

private:
    void put(Kind kind, const void* data, size_t size);
    // Checks the next item's kind (same-width integers are interchangeable) and takes its payload.
    const std::uint8_t* take(Kind kind, size_t size);
    Acad::ErrorStatus writeId(Kind kind, const AcDbObjectId& id);
    Acad::ErrorStatus readId(Kind kind, AcDbObjectId* id);
    Acad::ErrorStatus fail(Acad::ErrorStatus status);

    std::vector<std::uint8_t> m_buf;
    size_t m_pos = 0;
    AcDb::FilerType m_type;
    AcDbDatabase* m_db;
    IdEncoding m_ids;
    Acad::ErrorStatus m_status = Acad::eOk;
    std::function<AcDbObjectId(AcDbObjectId, Kind)> m_translate;
    std::function<void(AcDbObjectId, Kind)> m_observe;
};
