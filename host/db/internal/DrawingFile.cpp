#include "db/internal/DrawingFile.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbEntity.h"
#include "db/AcDbProxy.h"
#include "db/AcDbSymbolTables.h"
#include "db/internal/DbImpl.h"
#include "db/internal/EnumValues.h"
#include "db/internal/Layouts.h"
#include "sys/Utf8.h"

#include <array>
#include <cstring>
#include <exception>
#include <map>

namespace hostdb::drawingfile {
namespace {

// "\x89" keeps text tools from taking the file for text; CR LF and ^Z catch line-ending and text-mode damage.
const std::uint8_t kMagic[8] = {0x89, 'H', 'D', 'R', 'W', '\r', '\n', 0x1A};
constexpr size_t kHeadSize = 8 + 4 + 4 + 8;

std::uint32_t crc32(const std::uint8_t* data, size_t size)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

class Writer {
public:
    std::vector<std::uint8_t> bytes;
    template <typename T>
    void put(T v)
    {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void putString(const std::wstring& s)
    {
        const std::string utf8 = hostsys::toUtf8(s);
        put(std::uint32_t(utf8.size()));
        bytes.insert(bytes.end(), utf8.begin(), utf8.end());
    }
    void putBlock(const std::vector<std::uint8_t>& b)
    {
        put(std::uint32_t(b.size()));
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
};

// Every read checks what remains, so a damaged count cannot run past the end.
class Reader {
public:
    Reader(const std::uint8_t* d, size_t n, bool utf8 = true) : m_data(d), m_size(n), m_utf8(utf8) {}
    bool ok() const { return m_ok; }
    size_t remaining() const { return m_size - m_pos; }
    template <typename T>
    T get()
    {
        T v{};
        if (!m_ok || remaining() < sizeof(T)) {
            m_ok = false;
            return v;
        }
        std::memcpy(&v, m_data + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return v;
    }
    std::wstring getString()
    {
        std::uint32_t n = get<std::uint32_t>();
        if (m_utf8) {
            if (!m_ok || n > remaining()) {
                m_ok = false;
                return {};
            }
            std::wstring s = hostsys::fromUtf8(std::string_view(reinterpret_cast<const char*>(m_data + m_pos), n));
            m_pos += n;
            return s;
        }
        if (!m_ok || size_t(n) * 4 > remaining()) {
            m_ok = false;
            return {};
        }
        std::wstring s(n, L'\0');
        for (std::uint32_t i = 0; i < n; ++i) s[i] = wchar_t(get<std::uint32_t>());
        return s;
    }
    // A length-prefixed block: pointer and size into the buffer.
    const std::uint8_t* getBlock(size_t& size)
    {
        std::uint32_t n = get<std::uint32_t>();
        if (!m_ok || n > remaining()) {
            m_ok = false;
            size = 0;
            return nullptr;
        }
        const std::uint8_t* p = m_data + m_pos;
        m_pos += n;
        size = n;
        return p;
    }

private:
    const std::uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_utf8;  // strings as UTF-8 (format 2) or 4 bytes a character (format 1)
    bool m_ok = true;
};

struct ClassEntry {
    std::wstring name, dxfName, appName;
    std::uint32_t proxyFlags = 0;
    bool isEntity = false;
    std::int32_t dwgVersion = 0, maintVersion = 0;
};

ClassEntry entryFor(const AcDbObject* obj)
{
    ClassEntry e;
    e.isEntity = obj->isKindOf(AcDbEntity::desc());
    const AcDbProxyClassInfo* info = nullptr;
    if (auto* p = AcDbProxyEntity::cast(obj))
        info = &p->classInfo();
    else if (auto* q = AcDbProxyObject::cast(obj))
        info = &q->classInfo();
    if (info) {
        e.name = info->className;
        e.dxfName = info->dxfName;
        e.appName = info->appName;
        e.proxyFlags = std::uint32_t(info->proxyFlags);
        e.dwgVersion = info->dwgVersion;
        e.maintVersion = info->maintenanceVersion;
        return e;
    }
    AcRxClass* cls = obj->isA();
    if (cls == nullptr) return e;
    e.name = cls->name();
    e.dxfName = cls->dxfName();
    e.appName = cls->appName();
    e.proxyFlags = std::uint32_t(cls->proxyFlags());
    int maint = 0;
    e.dwgVersion = cls->getClassVersion(maint);
    e.maintVersion = maint;
    return e;
}

// One object's filed record and what it owns.
struct FiledObject {
    const AcDbStub* stub;
    std::vector<std::uint8_t> record;
    std::vector<const AcDbStub*> owned;
};

// Files every live object once, then keeps those owned from the roots down (erased and orphaned ones are left
// out), in handle order.
std::vector<FiledObject> fileReachableObjects(const AcDbDatabase& db)
{
    const AcDbDatabaseImpl& d = db.impl();
    std::vector<FiledObject> filed;
    std::map<const AcDbStub*, size_t> index;
    for (auto& [h, stub] : d.stubs) {
        if (stub->obj == nullptr || stub->erased) continue;
        FiledObject f{stub.get(), {}, {}};
        AcDbDwgMemoryFiler filer(AcDb::kFileFiler, const_cast<AcDbDatabase*>(&db), AcDbDwgMemoryFiler::kHandleIds);
        filer.setIdObserver([&](AcDbObjectId id, AcDbDwgMemoryFiler::Kind kind) {
            if (kind == AcDbDwgMemoryFiler::kHardOwnershipId || kind == AcDbDwgMemoryFiler::kSoftOwnershipId)
                f.owned.push_back(id.stub());
        });
        {
            AcDbObjectAccess::ScopedRead read(stub->obj);
            stub->obj->dwgOutFields(&filer);
        }
        f.record = filer.buffer();
        index[stub.get()] = filed.size();
        filed.push_back(std::move(f));
    }
    std::vector<bool> keep(filed.size(), false);
    std::vector<size_t> work;
    for (AcDbObjectId root : {d.blockTable, d.layerTable, d.linetypeTable, d.textStyleTable, d.dimStyleTable,
                              d.regAppTable, d.viewportTable, d.namedObjects}) {
        auto it = index.find(root.stub());
        if (it != index.end() && !keep[it->second]) {
            keep[it->second] = true;
            work.push_back(it->second);
        }
    }
    while (!work.empty()) {
        const size_t i = work.back();
        work.pop_back();
        for (const AcDbStub* t : filed[i].owned) {
            auto it = index.find(t);
            if (it != index.end() && !keep[it->second]) {
                keep[it->second] = true;
                work.push_back(it->second);
            }
        }
    }
    std::vector<FiledObject> out;
    for (size_t i = 0; i < filed.size(); ++i)
        if (keep[i]) out.push_back(std::move(filed[i]));
    return out;
}

void writeHeader(const AcDbDatabaseImpl& d, AcDbDwgMemoryFiler& f)
{
    for (AcDbObjectId id : {d.blockTable, d.layerTable, d.linetypeTable, d.textStyleTable, d.dimStyleTable,
                            d.regAppTable, d.viewportTable, d.namedObjects, d.groups})
        f.writeHardOwnershipId(id);
    for (AcDbObjectId id : {d.modelSpace, d.paperSpace, d.layerZero, d.byLayer, d.byBlock, d.continuous, d.clayer,
                            d.celtype, d.textstyle, d.dimstyle})
        f.writeHardPointerId(id);
    f.writeUInt32(d.cecolor.color());
    f.writeInt16(Adesk::Int16(d.celweight));
    for (double v : {d.celtscale, d.ltscale, d.textsize, d.pdsize}) f.writeDouble(v);
    f.writeBool(d.tilemode);
    f.writePoint3d(d.extmin);
    f.writePoint3d(d.extmax);
    f.writePoint3d(d.insbase);
    f.writeInt16(d.pdmode);
    f.writeInt16(d.luprec);
    // Kept header variables of a DXF file last, so that files written before they were kept still read.
    f.writeUInt32(Adesk::UInt32(d.keptHeader.size()));
    for (const auto& kept : d.keptHeader) {
        f.writeString(kept.name.c_str());
        f.writeUInt32(Adesk::UInt32(kept.groups.size()));
        for (const auto& [code, value] : kept.groups) {
            f.writeInt16(Adesk::Int16(code));
            f.writeString(value.c_str());
        }
    }
}

bool readHeader(AcDbDatabaseImpl& d, AcDbDwgMemoryFiler& f)
{
    AcDbObjectId* owned[] = {&d.blockTable,  &d.layerTable,    &d.linetypeTable, &d.textStyleTable, &d.dimStyleTable,
                             &d.regAppTable, &d.viewportTable, &d.namedObjects,  &d.groups};
    for (AcDbObjectId* id : owned) {
        AcDbHardOwnershipId v;
        f.readHardOwnershipId(&v);
        *id = v;
    }
    AcDbObjectId* pointed[] = {&d.modelSpace, &d.paperSpace, &d.layerZero, &d.byLayer,   &d.byBlock,
                               &d.continuous, &d.clayer,     &d.celtype,   &d.textstyle, &d.dimstyle};
    for (AcDbObjectId* id : pointed) {
        AcDbHardPointerId v;
        f.readHardPointerId(&v);
        *id = v;
    }
    Adesk::UInt32 color = 0;
    Adesk::Int16 weight = 0;
    f.readUInt32(&color);
    d.cecolor.setColor(color);
    f.readInt16(&weight);
    d.celweight = acdbLineWeightFrom(weight);
    for (double* v : {&d.celtscale, &d.ltscale, &d.textsize, &d.pdsize}) f.readDouble(v);
    f.readBool(&d.tilemode);
    f.readPoint3d(&d.extmin);
    f.readPoint3d(&d.extmax);
    f.readPoint3d(&d.insbase);
    f.readInt16(&d.pdmode);
    f.readInt16(&d.luprec);
    if (f.atEnd()) return f.filerStatus() == Acad::eOk;
    Adesk::UInt32 count = 0;
    f.readUInt32(&count);
    for (Adesk::UInt32 i = 0; i < count && f.filerStatus() == Acad::eOk && !f.atEnd(); ++i) {
        AcDbDatabaseImpl::KeptHeaderVariable kept;
        Adesk::UInt32 groups = 0;
        f.readString(kept.name);
        f.readUInt32(&groups);
        for (Adesk::UInt32 g = 0; g < groups && f.filerStatus() == Acad::eOk && !f.atEnd(); ++g) {
            Adesk::Int16 code = 0;
            std::wstring value;
            f.readInt16(&code);
            f.readString(value);
            kept.groups.emplace_back(code, value);
        }
        d.keptHeader.push_back(std::move(kept));
    }
    return f.filerStatus() == Acad::eOk && f.atEnd();
}

std::wstring hex(Adesk::UInt64 handle)
{
    wchar_t text[17];
    AcDbHandle(handle).getIntoAsciiBuffer(text);
    return text;
}

AcDbObject* makeProxy(const ClassEntry& e)
{
    AcDbProxyClassInfo info{e.name, e.dxfName, e.appName, int(e.proxyFlags), e.dwgVersion, e.maintVersion};
    if (e.isEntity) {
        auto* p = new AcDbProxyEntity();
        p->setClassInfo(info);
        return p;
    }
    auto* p = new AcDbProxyObject();
    p->setClassInfo(info);
    return p;
}

}  // namespace

std::vector<std::uint8_t> serialize(const AcDbDatabase& db)
{
    const AcDbDatabaseImpl& d = db.impl();
    std::vector<FiledObject> objects = fileReachableObjects(db);
    size_t estimate = 4096;
    for (const FiledObject& o : objects) estimate += o.record.size() + 16;
    Writer body;
    body.bytes.reserve(estimate);
    body.put(std::uint64_t(d.handseed));

    AcDbDwgMemoryFiler header(AcDb::kFileFiler, const_cast<AcDbDatabase*>(&db), AcDbDwgMemoryFiler::kHandleIds);
    writeHeader(d, header);
    body.putBlock(header.buffer());

    std::vector<ClassEntry> classes;
    std::map<std::wstring, std::uint32_t> classIndex;
    std::vector<std::uint32_t> objectClass;
    for (const FiledObject& o : objects) {
        ClassEntry e = entryFor(o.stub->obj);
        auto [it, added] = classIndex.emplace(e.name, std::uint32_t(classes.size()));
        if (added) classes.push_back(e);
        objectClass.push_back(it->second);
    }
    body.put(std::uint32_t(classes.size()));
    for (const ClassEntry& e : classes) {
        body.putString(e.name);
        body.putString(e.dxfName);
        body.putString(e.appName);
        body.put(e.proxyFlags);
        body.put(std::uint8_t(e.isEntity));
        body.put(e.dwgVersion);
        body.put(e.maintVersion);
    }
    body.put(std::uint32_t(objects.size()));
    for (size_t i = 0; i < objects.size(); ++i) {
        body.put(std::uint64_t(objects[i].stub->handle.value()));
        body.put(objectClass[i]);
        body.putBlock(objects[i].record);
    }

    Writer file;
    file.bytes.reserve(body.bytes.size() + 32);
    file.bytes.insert(file.bytes.end(), kMagic, kMagic + 8);
    file.put(kFormatNumber);
    file.put(std::uint32_t(0));
    file.put(std::uint64_t(body.bytes.size()));
    file.bytes.insert(file.bytes.end(), body.bytes.begin(), body.bytes.end());
    file.put(crc32(body.bytes.data(), body.bytes.size()));
    return file.bytes;
}

Acad::ErrorStatus deserialize(const std::uint8_t* data, size_t size, AcDbDatabase& scratch, std::wstring& problem)
{
    if (size < 8 || std::memcmp(data, kMagic, 8) != 0) {
        if (size >= 2 && data[0] == 'A' && data[1] == 'C') {
            problem = L"是其他程序的 DWG 图形; 本程序只读自己的图形文件";
            return Acad::eNotADwgFile;
        }
        problem = L"不是本程序的图形文件 (未知的文件头)";
        return Acad::eNotADwgFile;
    }
    if (size < kHeadSize) {
        problem = L"不完整 (文件头不全)";
        return Acad::eBadDwgFile;
    }
    Reader head(data + 8, kHeadSize - 8);
    const std::uint32_t format = head.get<std::uint32_t>();
    head.get<std::uint32_t>();
    const std::uint64_t bodyLength = head.get<std::uint64_t>();
    if (format == 0 || format > kFormatNumber) {
        problem = L"的图形格式为 " + std::to_wstring(format) + L", 本程序不读 (本程序读格式 " +
                  std::to_wstring(kFormatNumber) + L")";
        return Acad::eInvalidDwgVersion;
    }
    if (bodyLength + kHeadSize + 4 > size) {
        problem = L"不完整 (" + std::to_wstring(size) + L" 字节, 应为 " + std::to_wstring(bodyLength + kHeadSize + 4) +
                  L" 字节)";
        return Acad::eBadDwgFile;
    }
    if (bodyLength + kHeadSize + 4 < size) {
        problem = L"已损坏 (图形之后有多余的数据)";
        return Acad::eBadDwgFile;
    }
    const std::uint8_t* body = data + kHeadSize;
    std::uint32_t storedCrc;
    std::memcpy(&storedCrc, body + bodyLength, 4);
    if (crc32(body, size_t(bodyLength)) != storedCrc) {
        problem = L"已损坏 (校验和不符)";
        return Acad::eBadDwgFile;
    }

    Reader r(body, size_t(bodyLength), format >= 2);
    AcDbDatabaseImpl& d = scratch.impl();
    const std::uint64_t handseed = r.get<std::uint64_t>();
    size_t headerSize = 0;
    const std::uint8_t* headerData = r.getBlock(headerSize);

    // Each class entry takes at least 25 bytes, each object record 16: counts beyond that are damage.
    std::vector<ClassEntry> classes;
    const std::uint32_t classCount = r.get<std::uint32_t>();
    if (!r.ok() || classCount > r.remaining() / 25) {
        problem = L"已损坏 (类表损坏)";
        return Acad::eBadDwgFile;
    }
    for (std::uint32_t i = 0; i < classCount && r.ok(); ++i) {
        ClassEntry e;
        e.name = r.getString();
        e.dxfName = r.getString();
        e.appName = r.getString();
        e.proxyFlags = r.get<std::uint32_t>();
        e.isEntity = r.get<std::uint8_t>() != 0;
        e.dwgVersion = r.get<std::int32_t>();
        e.maintVersion = r.get<std::int32_t>();
        classes.push_back(std::move(e));
    }
    struct Record {
        std::uint64_t handle;
        std::uint32_t cls;
        const std::uint8_t* data;
        size_t size;
    };
    std::vector<Record> records;
    const std::uint32_t objectCount = r.get<std::uint32_t>();
    if (!r.ok() || objectCount > r.remaining() / 16) {
        problem = L"已损坏 (对象表损坏)";
        return Acad::eBadDwgFile;
    }
    for (std::uint32_t i = 0; i < objectCount && r.ok(); ++i) {
        Record rec{};
        rec.handle = r.get<std::uint64_t>();
        rec.cls = r.get<std::uint32_t>();
        rec.data = r.getBlock(rec.size);
        if (r.ok() && (rec.handle == 0 || rec.handle >= handseed || rec.cls >= classes.size())) {
            problem = L"已损坏 (第 " + std::to_wstring(i + 1) + L" 个对象记录的句柄或类无效)";
            return Acad::eBadDwgFile;
        }
        records.push_back(rec);
    }
    if (!r.ok() || r.remaining() != 0 || headerData == nullptr) {
        problem = L"已损坏 (对象表损坏)";
        return Acad::eBadDwgFile;
    }

    // Every object first gets its stub, so references between them resolve in any order.
    for (const Record& rec : records) {
        if (d.stubFor(rec.handle) != nullptr) {
            problem = L"已损坏 (句柄 " + hex(rec.handle) + L" 用了两次)";
            return Acad::eBadDwgFile;
        }
        d.newStub(rec.handle);
    }
    d.handseed = handseed;
    for (const Record& rec : records) {
        const ClassEntry& e = classes[rec.cls];
        AcRxClass* cls = hostdb::rx::lookUpClass(e.name.c_str());
        AcRxObject* made = cls ? cls->create() : nullptr;
        AcDbObject* obj = AcDbObject::cast(made);
        if (obj == nullptr || obj->isKindOf(AcDbEntity::desc()) != e.isEntity) {
            delete made;
            obj = makeProxy(e);
        }
        AcDbStub* stub = d.stubFor(rec.handle);
        AcDbObjectAccess::attach(obj, stub);
        Acad::ErrorStatus es;
        // A class's reader may throw on damaged data (an allocation for a wild count); that is damage too.
        try {
            AcDbDwgMemoryFiler f(rec.data, rec.size, AcDb::kFileFiler, &scratch, AcDbDwgMemoryFiler::kHandleIds);
            AcDbObjectAccess::ScopedWrite write(obj);
            es = obj->dwgInFields(&f);
            if (es == Acad::eOk) es = f.filerStatus();
        } catch (const std::exception&) {
            es = Acad::eDwgNeedsRecovery;
        }
        if (es == Acad::eMakeMeProxy && !obj->isAProxy()) {
            // The class asks to be kept as it was filed: a proxy with the raw record.
            stub->obj = nullptr;
            delete obj;
            obj = makeProxy(e);
            AcDbObjectAccess::attach(obj, stub);
            AcDbDwgMemoryFiler f(rec.data, rec.size, AcDb::kFileFiler, &scratch, AcDbDwgMemoryFiler::kHandleIds);
            AcDbObjectAccess::ScopedWrite write(obj);
            es = obj->dwgInFields(&f);
        }
        if (es != Acad::eOk) {
            problem = L"已损坏 (类 " + e.name + L" 的对象 " + hex(rec.handle) + L" 无法读取: " +
                      acadErrorStatusText(es) + L")";
            return Acad::eBadDwgFile;
        }
    }
    AcDbDwgMemoryFiler header(headerData, headerSize, AcDb::kFileFiler, &scratch, AcDbDwgMemoryFiler::kHandleIds);
    if (!readHeader(d, header)) {
        problem = L"已损坏 (无法读取系统变量)";
        return Acad::eBadDwgFile;
    }
    // The roots must be there and of their kinds, or nothing else can be trusted.
    const std::pair<AcDbObjectId, AcRxClass*> roots[] = {
        {d.blockTable, AcDbBlockTable::desc()},       {d.layerTable, AcDbLayerTable::desc()},
        {d.linetypeTable, AcDbLinetypeTable::desc()}, {d.textStyleTable, AcDbTextStyleTable::desc()},
        {d.dimStyleTable, AcDbDimStyleTable::desc()}, {d.regAppTable, AcDbRegAppTable::desc()},
        {d.viewportTable, AcDbViewportTable::desc()}, {d.namedObjects, AcDbDictionary::desc()},
        {d.modelSpace, AcDbBlockTableRecord::desc()}, {d.paperSpace, AcDbBlockTableRecord::desc()},
        {d.layerZero, AcDbLayerTableRecord::desc()},  {d.clayer, AcDbLayerTableRecord::desc()},
    };
    for (auto& [id, cls] : roots) {
        AcDbObject* obj = acdbObjectOf(id);
        if (obj == nullptr || !obj->isKindOf(cls)) {
            problem = L"已损坏 (缺少 " + std::wstring(cls->name()) + L")";
            return Acad::eBadDwgFile;
        }
    }
    // Files written before layouts were kept get the default ones.
    hostdb::layouts::addMissingLayouts(scratch);
    for (auto& [h, stub] : d.stubs)
        if (stub->obj) AcDbObjectAccess::clearModified(stub->obj);
    return Acad::eOk;
}

}  // namespace hostdb::drawingfile
