/*
 * Turns a whole database into the bytes of a drawing file and back. Both writers run produceBody,
 * which marks what the roots own and sends seed, header, class table and object records to a sink:
 * serialize gathers them uncompressed in memory, writeFile deflates them as they come. deserialize
 * checks the head, length and CRC, inflates where the format asks for it, and gives the plain body
 * to parseBody, which fills a scratch database. A failure leaves that database partly filled and
 * the reason in problem. The marks live in the stubs, so two writes of one database must not
 * overlap.
 */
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

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <map>

namespace hostdb::drawingfile {
namespace {

// "\x89" keeps text tools from taking the file for text; CR LF and ^Z catch line-ending and text-mode damage.
const std::uint8_t kMagic[8] = {0x89, 'H', 'D', 'R', 'W', '\r', '\n', 0x1A};
// Comes to 24 bytes: magic, format number, reserved word, body length. With the 4-byte CRC behind
// the body, a body of 1,000 bytes makes a file of 1,028.
constexpr size_t kHeadSize = 8 + 4 + 4 + 8;  // formats 1 and 2: the body length follows
// Comes to 16 bytes: the same head without the length, which a compressed file carries behind the
// stream instead, together with the CRC.
constexpr size_t kCompressedHeadSize = 8 + 4 + 4;

using BodySink = std::function<void(const void*, size_t)>;

// Every read checks what remains, so a damaged count cannot run past the end.
class Reader {
public:
    // Keeps only the pointer, so the buffer must outlive the reader and whatever getBlock returned
    // from it.
    Reader(const std::uint8_t* d, size_t n, bool utf8 = true) : m_data(d), m_size(n), m_utf8(utf8) {}
    bool ok() const { return m_ok; }
    size_t remaining() const { return m_size - m_pos; }
    template <typename T>
    T get()
    {
        // A failed read sets m_ok for good and yields zero, as do the reads after it. Callers can
        // therefore read several fields and test ok() once, before they rely on the values.
        T v{};
        if (!m_ok || remaining() < sizeof(T)) {
            m_ok = false;
            return v;
        }
        // Copied rather than cast because fields follow each other without padding and may be
        // unaligned. The bytes are taken in the machine's own order, just as putValue wrote them.
        std::memcpy(&v, m_data + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return v;
    }
    std::wstring getString()
    {
        // The count means bytes in UTF-8 strings but characters in format 1: a count of 3 is
        // followed by 3 bytes in the first case and by 12 in the second.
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
        // Widened before multiplying: with a 64-bit size_t, a count of 0x40000000 gives 4 GiB and
        // is refused, where 32-bit arithmetic would wrap to 0 and pass.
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
        // Null is kept for failure. An empty block still returns a pointer into the buffer with
        // size 0, so parseBody can test the header block against null.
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

// One row of the file's class table, which object records refer to by index. It holds what
// makeProxy needs to stand in for a class that is not registered when the file is read.
struct ClassEntry {
    std::wstring name, dxfName, appName;
    std::uint32_t proxyFlags = 0;
    bool isEntity = false;
    std::int32_t dwgVersion = 0, maintVersion = 0;
};

// A proxy is entered under the class it stands for, not as a proxy. Its object thus keeps its
// class name through load and save, and becomes a real object again once a later load finds that
// class registered.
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
    // Without a class the entry keeps its empty names and zero versions; only the entity flag is
    // filled in.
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

// One object's record as the file keeps it (ids as handles).
std::vector<std::uint8_t> fileOut(const AcDbDatabase& db, const AcDbStub* stub,
                                  std::vector<const AcDbStub*>* owned = nullptr)
{
    // Ids go out as handles because stub addresses mean nothing in another session; parseBody
    // reads with the same kHandleIds setting.
    AcDbDwgMemoryFiler filer(AcDb::kFileFiler, const_cast<AcDbDatabase*>(&db), AcDbDwgMemoryFiler::kHandleIds);
    if (owned)
        filer.setIdObserver([owned](AcDbObjectId id, AcDbDwgMemoryFiler::Kind kind) {
            // Only ownership ids lead the walk on. A layer that an entity merely points at is not
            // collected here; it is reached through the layer table that owns it. Null ids may be
            // collected too, and markReachable drops them.
            if (kind == AcDbDwgMemoryFiler::kHardOwnershipId || kind == AcDbDwgMemoryFiler::kSoftOwnershipId)
                owned->push_back(id.stub());
        });
    AcDbObjectAccess::ScopedRead read(stub->obj);
    stub->obj->dwgOutFields(&filer);
    return filer.buffer();
}

// Marks the objects owned from the roots down (erased and orphaned ones stay unmarked): each reached object
// is filed once to learn what it owns; only the walk's stack is held.
void markReachable(const AcDbDatabase& db)
{
    const AcDbDatabaseImpl& d = db.impl();
    std::vector<AcDbStub*> work;
    // Skips null stubs, stubs of another database, stubs without an object, and erased ones. The
    // test of reached makes the walk end even when two objects own the same one or ownership runs
    // in a circle. The marks stay set afterwards; produceBody clears them while it writes the
    // records.
    auto reach = [&](const AcDbStub* s) {
        auto* stub = const_cast<AcDbStub*>(s);
        if (stub && stub->db == &db && stub->obj && !stub->erased && !stub->reached) {
            stub->reached = true;
            work.push_back(stub);
        }
    };
    // The two spaces, the groups and layer zero are not starting points: they are written only
    // when something owned from these roots owns them.
    for (AcDbObjectId root : {d.blockTable, d.layerTable, d.linetypeTable, d.textStyleTable, d.dimStyleTable,
                              d.regAppTable, d.viewportTable, d.namedObjects})
        reach(root.stub());
    std::vector<const AcDbStub*> owned;
    // An explicit stack instead of recursion, so that a long ownership chain does not use up the
    // call stack.
    while (!work.empty()) {
        const AcDbStub* stub = work.back();
        work.pop_back();
        owned.clear();
        fileOut(db, stub, &owned);
        for (const AcDbStub* t : owned) reach(t);
    }
}

// The fields carry no names or tags, so readHeader must take them in the same order and with the
// same widths. Inserting or reordering one here would shift everything behind it for existing
// files.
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

// Mirrors writeHeader field by field. The ids can only lead to objects if the stubs exist already,
// which is why parseBody calls this after creating them.
bool readHeader(AcDbDatabaseImpl& d, AcDbDwgMemoryFiler& f)
{
    AcDbObjectId* owned[] = {&d.blockTable,  &d.layerTable,    &d.linetypeTable, &d.textStyleTable, &d.dimStyleTable,
                             &d.regAppTable, &d.viewportTable, &d.namedObjects,  &d.groups};
    for (AcDbObjectId* id : owned) {
        // The filer reads into a typed id, so a local of that type takes the value before it is
        // stored in the plain id of the database.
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
    // A header written before kept variables existed ends exactly here and is complete, with
    // keptHeader left as it was.
    if (f.atEnd()) return f.filerStatus() == Acad::eOk;
    Adesk::UInt32 count = 0;
    f.readUInt32(&count);
    // The count comes from the file and is not used to reserve memory; the loop also ends at the
    // first filer error or at the end of the block, so a wild count cannot keep it running.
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
    // Bytes left over mean that the block does not have the expected layout, and fail the header
    // just as a filer error does.
    return f.filerStatus() == Acad::eOk && f.atEnd();
}

std::wstring hex(Adesk::UInt64 handle)
{
    // Sixteen hex digits for a 64-bit handle, and the terminator.
    wchar_t text[17];
    AcDbHandle(handle).getIntoAsciiBuffer(text);
    return text;
}

// Returns a proxy that knows its class but has no data yet. The caller attaches it to a stub and
// then has it read the record, which leaves its contents with the proxy.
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

namespace {

// Writes the bytes of T as they lie in memory, so T sets the width in the file. Callers cast to
// fixed-width types that match the get calls in parseBody; changing one side alone shifts
// everything after it.
template <typename T>
void putValue(const BodySink& put, T v)
{
    put(&v, sizeof(T));
}

void putString(const BodySink& put, const std::wstring& s)
{
    const std::string utf8 = hostsys::toUtf8(s);
    // Counts UTF-8 bytes, not characters: a single Chinese character of 3 bytes is stored as the
    // count 3 and those bytes, 7 in all.
    putValue(put, std::uint32_t(utf8.size()));
    put(utf8.data(), utf8.size());
}

void putBlock(const BodySink& put, const std::vector<std::uint8_t>& b)
{
    putValue(put, std::uint32_t(b.size()));
    put(b.data(), b.size());
}

// The body, produced piece by piece: the objects to write are found first, then each is filed again as it
// is written, so no more than one record is held at a time.
void produceBody(const AcDbDatabase& db, const BodySink& put)
{
    const AcDbDatabaseImpl& d = db.impl();
    markReachable(db);
    // Goes first because parseBody checks the handles of the records against it.
    putValue(put, std::uint64_t(d.handseed));

    AcDbDwgMemoryFiler header(AcDb::kFileFiler, const_cast<AcDbDatabase*>(&db), AcDbDwgMemoryFiler::kHandleIds);
    writeHeader(d, header);
    putBlock(put, header.buffer());

    // The class table and the object count precede the records, so a first pass over the marked
    // stubs works them out: three lines and a circle give two classes and a count of 4. Nothing in
    // the database may change before the second pass, or the count and indexes would no longer fit
    // the records.
    std::vector<ClassEntry> classes;
    std::map<std::wstring, std::uint32_t> classIndex;
    std::uint32_t count = 0;
    for (auto& [h, stub] : d.stubs) {
        if (!stub->reached) continue;
        ++count;
        ClassEntry e = entryFor(stub->obj);
        // The first object met of a class name supplies the row; emplace refuses the name
        // afterwards. Proxies and real objects of one class name share a row.
        if (classIndex.emplace(e.name, std::uint32_t(classes.size())).second) classes.push_back(e);
    }
    putValue(put, std::uint32_t(classes.size()));
    for (const ClassEntry& e : classes) {
        putString(put, e.name);
        putString(put, e.dxfName);
        putString(put, e.appName);
        putValue(put, e.proxyFlags);
        putValue(put, std::uint8_t(e.isEntity));
        putValue(put, e.dwgVersion);
        putValue(put, e.maintVersion);
    }
    putValue(put, count);
    for (auto& [h, stub] : d.stubs) {
        if (!stub->reached) continue;
        // Clears the mark for the next write. This pass therefore has to run to its end even when
        // the sink has given up.
        stub->reached = false;
        putValue(put, std::uint64_t(stub->handle.value()));
        putValue(put, classIndex[entryFor(stub->obj).name]);
        putBlock(put, fileOut(db, stub.get()));
    }
}

void putHead(std::vector<std::uint8_t>& out, std::uint32_t format)
{
    out.insert(out.end(), kMagic, kMagic + 8);
    // Fills the last four bytes of the head; deserialize does not look at them.
    const std::uint32_t reserved = 0;
    out.insert(out.end(), reinterpret_cast<const std::uint8_t*>(&format), reinterpret_cast<const std::uint8_t*>(&format) + 4);
    out.insert(out.end(), reinterpret_cast<const std::uint8_t*>(&reserved),
               reinterpret_cast<const std::uint8_t*>(&reserved) + 4);
}

}  // namespace

// Builds the uncompressed layout: head, body length, body, CRC. The body is complete before the
// head is put together, so its length can go in front, unlike in writeFile.
std::vector<std::uint8_t> serialize(const AcDbDatabase& db)
{
    std::vector<std::uint8_t> body;
    produceBody(db, [&](const void* p, size_t n) {
        body.insert(body.end(), static_cast<const std::uint8_t*>(p), static_cast<const std::uint8_t*>(p) + n);
    });
    std::vector<std::uint8_t> file;
    file.reserve(body.size() + 32);
    putHead(file, kMemoryFormat);
    const std::uint64_t length = body.size();
    const std::uint32_t crc = std::uint32_t(::crc32_z(0, body.data(), body.size()));
    file.insert(file.end(), reinterpret_cast<const std::uint8_t*>(&length),
                reinterpret_cast<const std::uint8_t*>(&length) + 8);
    file.insert(file.end(), body.begin(), body.end());
    file.insert(file.end(), reinterpret_cast<const std::uint8_t*>(&crc), reinterpret_cast<const std::uint8_t*>(&crc) + 4);
    return file;
}

// Streams the file to the sink without holding the body. On false the sink may already have
// received part of a file, which the caller must not keep as a drawing.
bool writeFile(const AcDbDatabase& db, const hostsys::FileSink& sink)
{
    std::vector<std::uint8_t> head;
    putHead(head, kFormatNumber);
    if (!sink(head.data(), head.size())) return false;
    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return false;
    std::uint64_t length = 0;
    uLong crc = ::crc32(0, nullptr, 0);
    std::vector<std::uint8_t> out(1 << 16);
    bool ok = true;
    // Deflates what is given and hands the compressed bytes on as the output buffer fills.
    auto pump = [&](const void* p, size_t n, int flush) {
        z.next_in = static_cast<Bytef*>(const_cast<void*>(p));
        z.avail_in = uInt(n);
        int rc = Z_OK;
        // Without Z_FINISH the loop ends once the input is used up; what deflate still holds back
        // comes out in later calls. With Z_FINISH it goes on until Z_STREAM_END, because the tail
        // may fill the 64 KiB buffer more than once.
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            rc = deflate(&z, flush);
            const size_t made = out.size() - z.avail_out;
            if (made && !sink(out.data(), made)) ok = false;
        } while (ok && (z.avail_in > 0 || (flush == Z_FINISH && rc != Z_STREAM_END)));
    };
    produceBody(db, [&](const void* p, size_t n) {
        // After a failure the remaining pieces are dropped, but produceBody still runs through so
        // that it clears the marks on the stubs.
        if (!ok) return;
        // Length and CRC cover the bytes before compression, since inflateBody compares them with
        // what it has inflated.
        length += n;
        crc = ::crc32_z(crc, static_cast<const Bytef*>(p), n);
        pump(p, n, Z_NO_FLUSH);
    });
    if (ok) pump(nullptr, 0, Z_FINISH);
    deflateEnd(&z);
    const std::uint32_t crc32v = std::uint32_t(crc);
    // Both values are known only after the last piece, so they form a 12-byte trailer: length
    // first, then CRC.
    return ok && sink(&length, 8) && sink(&crc32v, 4);
}

namespace {

Acad::ErrorStatus parseBody(const std::uint8_t* body, size_t bodyLength, bool utf8, AcDbDatabase& scratch,
                            std::wstring& problem);

// A compressed body is followed by its length and CRC; what it inflates to must match both. Deflate makes
// at most about 1,032 bytes of one, so the output never grows past that whatever a damaged stream says.
Acad::ErrorStatus inflateBody(const std::uint8_t* data, size_t size, std::vector<std::uint8_t>& body,
                              std::wstring& problem)
{
    // Still includes the 12-byte trailer. inflate stops by itself at the end of the stream, and
    // total_in then tells where the trailer begins.
    const size_t compressed = size - kCompressedHeadSize;
    const size_t limit = compressed * 1100 + 1024;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        problem = L"无法读取 (内存不足)";
        return Acad::eOutOfMemory;
    }
    z.next_in = const_cast<Bytef*>(data + kCompressedHeadSize);
    z.avail_in = uInt(std::min<size_t>(compressed, 1u << 30));
    // Starts with a guess of four times the input and doubles when full, up to the limit. For
    // 1,000 input bytes that is 8,096 at first and at most 1,101,024.
    body.resize(std::min<size_t>(limit, compressed * 4 + 4096));
    size_t made = 0;
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (made == body.size()) {
            if (body.size() >= limit) break;
            body.resize(std::min(limit, body.size() * 2));
        }
        z.next_out = body.data() + made;
        z.avail_out = uInt(std::min<size_t>(body.size() - made, 1u << 30));
        const uInt before = z.avail_out;
        rc = inflate(&z, Z_NO_FLUSH);
        made += before - z.avail_out;
        // Z_BUF_ERROR has two causes: with output space left, the input has run out and the stream
        // is cut short; with none left, the buffer is merely full, and the next round enlarges it.
        if (rc == Z_BUF_ERROR && z.avail_out > 0) break;  // the input ended inside the stream
        if (rc == Z_BUF_ERROR) rc = Z_OK;
    }
    const size_t used = size_t(z.total_in);
    inflateEnd(&z);
    body.resize(made);
    // A stream that stopped early is reported as incomplete, one that inflate rejected as damaged.
    if (rc != Z_STREAM_END) {
        problem = rc == Z_OK || rc == Z_BUF_ERROR ? L"不完整 (压缩数据不全)" : L"已损坏 (压缩数据或校验和不符)";
        return Acad::eBadDwgFile;
    }
    const size_t rest = compressed - used;
    // Fewer than 12 bytes means the trailer was cut off, more means something was appended. The
    // check also makes the two copies from the end of the data below stay within the trailer.
    if (rest != 12) {
        problem = rest < 12 ? L"不完整 (缺少文件尾)" : L"已损坏 (图形之后有多余的数据)";
        return Acad::eBadDwgFile;
    }
    std::uint64_t bodyLength;
    std::uint32_t storedCrc;
    std::memcpy(&bodyLength, data + size - 12, 8);
    std::memcpy(&storedCrc, data + size - 4, 4);
    if (bodyLength != made || std::uint32_t(::crc32_z(0, body.data(), body.size())) != storedCrc) {
        problem = L"已损坏 (校验和不符)";
        return Acad::eBadDwgFile;
    }
    return Acad::eOk;
}

}  // namespace

// Accepts both the compressed format and the older plain ones. The texts put in problem are the
// rest of a sentence whose subject, the file, the caller has to supply.
Acad::ErrorStatus deserialize(const std::uint8_t* data, size_t size, AcDbDatabase& scratch, std::wstring& problem)
{
    if (size < 8 || std::memcmp(data, kMagic, 8) != 0) {
        // DWG files begin with "AC" and a version number, so such a file gets a message of its own
        // instead of the one for unknown heads.
        if (size >= 2 && data[0] == 'A' && data[1] == 'C') {
            problem = L"是其他程序的 DWG 图形; 本程序只读自己的图形文件";
            return Acad::eNotADwgFile;
        }
        problem = L"不是本程序的图形文件 (未知的文件头)";
        return Acad::eNotADwgFile;
    }
    if (size < kCompressedHeadSize) {
        problem = L"不完整 (文件头不全)";
        return Acad::eBadDwgFile;
    }
    Reader head(data + 8, kCompressedHeadSize - 8);
    const std::uint32_t format = head.get<std::uint32_t>();
    if (format == 0 || format > kFormatNumber) {
        problem = L"的图形格式为 " + std::to_wstring(format) + L", 本程序不读 (本程序读格式 " +
                  std::to_wstring(kFormatNumber) + L")";
        return Acad::eInvalidDwgVersion;
    }
    // Only the newest format is compressed; the lower ones carry on below with a plain body behind
    // the longer head. The inflated buffer lives until parseBody returns, which matters because
    // the records point into it.
    if (format == kFormatNumber) {
        std::vector<std::uint8_t> body;
        const Acad::ErrorStatus es = inflateBody(data, size, body, problem);
        return es != Acad::eOk ? es : parseBody(body.data(), body.size(), true, scratch, problem);
    }
    if (size < kHeadSize) {
        problem = L"不完整 (文件头不全)";
        return Acad::eBadDwgFile;
    }
    std::uint64_t bodyLength;
    std::memcpy(&bodyLength, data + 16, 8);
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
    if (std::uint32_t(::crc32_z(0, body, size_t(bodyLength))) != storedCrc) {
        problem = L"已损坏 (校验和不符)";
        return Acad::eBadDwgFile;
    }
    // Format 1 differs from format 2 in its strings only, so one flag is enough for parseBody to
    // read both.
    return parseBody(body, size_t(bodyLength), format >= 2, scratch, problem);
}

namespace {

// Checks the tables first, then creates all stubs, then reads the objects and last the header. The
// scratch database must not already hold any of the file's handles, since those would count as
// used twice.
Acad::ErrorStatus parseBody(const std::uint8_t* body, size_t bodyLength, bool utf8, AcDbDatabase& scratch,
                            std::wstring& problem)
{
    Reader r(body, bodyLength, utf8);
    AcDbDatabaseImpl& d = scratch.impl();
    const std::uint64_t handseed = r.get<std::uint64_t>();
    size_t headerSize = 0;
    const std::uint8_t* headerData = r.getBlock(headerSize);

    // Each class entry takes at least 25 bytes, each object record 16: counts beyond that are damage.
    std::vector<ClassEntry> classes;
    // The 25 bytes are three string counts (12), the flags (4), the entity byte (1) and two
    // versions (8). With 250 bytes left, a count of 11 is refused before anything is read for it.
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
    // A record needs at least its handle (8), class index (4) and block length (4), even when it
    // has no data.
    if (!r.ok() || objectCount > r.remaining() / 16) {
        problem = L"已损坏 (对象表损坏)";
        return Acad::eBadDwgFile;
    }
    for (std::uint32_t i = 0; i < objectCount && r.ok(); ++i) {
        Record rec{};
        rec.handle = r.get<std::uint64_t>();
        rec.cls = r.get<std::uint32_t>();
        rec.data = r.getBlock(rec.size);
        // Handle 0 is the null handle, and a handle at or above the seed could be given out again
        // later. The class index is checked here so that it can be used unchecked when the objects
        // are made.
        if (r.ok() && (rec.handle == 0 || rec.handle >= handseed || rec.cls >= classes.size())) {
            problem = L"已损坏 (第 " + std::to_wstring(i + 1) + L" 个对象记录的句柄或类无效)";
            return Acad::eBadDwgFile;
        }
        records.push_back(rec);
    }
    // The body must be used up exactly; bytes left behind the last record count as damage.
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
        // A proxy takes over when the class is not registered, creates nothing usable, or
        // disagrees with the file on whether it is an entity.
        if (obj == nullptr || obj->isKindOf(AcDbEntity::desc()) != e.isEntity) {
            delete made;
            obj = makeProxy(e);
        }
        AcDbStub* stub = d.stubFor(rec.handle);
        // Attached before reading, so the object has its id while it reads its fields. Stubs of
        // later records have no object yet: a reader can keep the ids it finds, but cannot count
        // on reaching the objects behind them.
        AcDbObjectAccess::attach(obj, stub);
        Acad::ErrorStatus es;
        // A class's reader may throw on damaged data (an allocation for a wild count); that is damage too.
        try {
            AcDbDwgMemoryFiler f(rec.data, rec.size, AcDb::kFileFiler, &scratch, AcDbDwgMemoryFiler::kHandleIds);
            AcDbObjectAccess::ScopedWrite write(obj);
            es = obj->dwgInFields(&f);
            // Catches a reader that returned eOk although its filer had run into an error.
            if (es == Acad::eOk) es = f.filerStatus();
        } catch (const std::exception&) {
            es = Acad::eDwgNeedsRecovery;
        }
        // An object that is already a proxy is not replaced again; from it the status counts as a
        // failure below.
        if (es == Acad::eMakeMeProxy && !obj->isAProxy()) {
            // The class asks to be kept as it was filed: a proxy with the raw record.
            stub->obj = nullptr;
            // The stub has let go of the object first, so it does not point at a destroyed one.
            delete obj;
            obj = makeProxy(e);
            AcDbObjectAccess::attach(obj, stub);
            // Starts again at the first byte, since the refused object may have read part of the
            // record.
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
    // Refuses a null id, an id whose stub has no object, and an object of another class; a class
    // derived from the expected one passes.
    for (auto& [id, cls] : roots) {
        AcDbObject* obj = acdbObjectOf(id);
        if (obj == nullptr || !obj->isKindOf(cls)) {
            problem = L"已损坏 (缺少 " + std::wstring(cls->name()) + L")";
            return Acad::eBadDwgFile;
        }
    }
    // Files written before layouts were kept get the default ones.
    hostdb::layouts::addMissingLayouts(scratch);
    // Runs last, so that marks left by reading or by adding layouts are dropped as well and a
    // freshly loaded drawing has no object marked as modified.
    for (auto& [h, stub] : d.stubs)
        if (stub->obj) AcDbObjectAccess::clearModified(stub->obj);
    return Acad::eOk;
}

}  // namespace

}  // namespace hostdb::drawingfile
