// Reading ASCII DXF (R12 to R2018) into a database. The file is read whole into a scratch database, which
// replaces the target's contents only when every record was taken; a damaged file leaves the target as it
// was and fileErrorMessage() names the file and the line where it broke.
//
// A file with a block record table is read object by object under its own handles. A file without one
// (R12, or only an ENTITIES section) is added to a new default drawing: its table records are added by name
// and its entities appended to model space under new handles. Groups of such files carry no subclass
// markers; the reader puts them in before the classes read their groups.
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntities.h"
#include "db/AcDbGroup.h"
#include "db/hostonly/AcDbHostHooks.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbSortentsTable.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTableRecords.h"
#include "db/AcDbViewport.h"
#include "db/AcDbXrecord.h"
#include "db/dxf/internal/DxfFile.h"
#include "db/dxf/internal/DxfProxy.h"
#include "db/dxf/internal/DxfRecordFiler.h"
#include "db/dxf/internal/DxfTokens.h"
#include "db/dxf/internal/DxfXrecord.h"
#include "db/internal/BlockCycles.h"
#include "db/internal/DbImpl.h"
#include "db/internal/EnumValues.h"
#include "db/internal/Layouts.h"
#include "db/hostonly/NameIndex.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>

using hostdb::dxf::Record;
using hostdb::dxf::Tag;

namespace {

// A refusal: the line of the file and what was wrong there.
struct ReadError : std::runtime_error {
    ReadError(size_t l, const std::string& what) : std::runtime_error(what), line(l) {}
    size_t line;
};

// A value that is wrong is reported at its own line, the one after its group code.
size_t valueLine(const Tag& t) { return t.line + 1; }

AcRxClass* standardClass(const std::string& type, const Record& r)
{
    static const std::map<std::string, AcRxClass* (*)()> classes = {
        {"LINE", &AcDbLine::desc},
        {"CIRCLE", &AcDbCircle::desc},
        {"ARC", &AcDbArc::desc},
        {"ELLIPSE", &AcDbEllipse::desc},
        {"SPLINE", &AcDbSpline::desc},
        {"RAY", &AcDbRay::desc},
        {"XLINE", &AcDbXline::desc},
        {"POINT", &AcDbPoint::desc},
        {"3DFACE", &AcDbFace::desc},
        {"SOLID", &AcDbSolid::desc},
        {"LWPOLYLINE", &AcDbPolyline::desc},
        {"TEXT", &AcDbText::desc},
        {"ATTDEF", &AcDbAttributeDefinition::desc},
        {"ATTRIB", &AcDbAttribute::desc},
        {"MTEXT", &AcDbMText::desc},
        {"INSERT", &AcDbBlockReference::desc},
        {"HATCH", &AcDbHatch::desc},
        {"REGION", &AcDbRegion::desc},
        {"LEADER", &AcDbLeader::desc},
        {"SEQEND", &AcDbSequenceEnd::desc},
        {"DICTIONARY", &AcDbDictionary::desc},
        {"XRECORD", &AcDbXrecord::desc},
        {"GROUP", &AcDbGroup::desc},
        {"SORTENTSTABLE", &AcDbSortentsTable::desc},
        {"LAYER", &AcDbLayerTableRecord::desc},
        {"LTYPE", &AcDbLinetypeTableRecord::desc},
        {"STYLE", &AcDbTextStyleTableRecord::desc},
        {"DIMSTYLE", &AcDbDimStyleTableRecord::desc},
        {"APPID", &AcDbRegAppTableRecord::desc},
        {"VPORT", &AcDbViewportTableRecord::desc},
        {"BLOCK_RECORD", &AcDbBlockTableRecord::desc},
        {"VIEWPORT", &AcDbViewport::desc},
    };
    if (type == "POLYLINE") {
        if (r.hasMarker("AcDb3dPolyline") || (r.intValue(70, 0) & 8)) return AcDb3dPolyline::desc();
        return (r.intValue(70, 0) & (16 | 64)) ? nullptr : AcDb2dPolyline::desc();
    }
    if (type == "DIMENSION") {
        static const std::pair<const char*, AcRxClass* (*)()> markers[] = {
            {"AcDbRotatedDimension", &AcDbRotatedDimension::desc},
            {"AcDbAlignedDimension", &AcDbAlignedDimension::desc},
            {"AcDbRadialDimension", &AcDbRadialDimension::desc},
            {"AcDbDiametricDimension", &AcDbDiametricDimension::desc},
            {"AcDb3PointAngularDimension", &AcDb3PointAngularDimension::desc},
            {"AcDb2LineAngularDimension", &AcDb2LineAngularDimension::desc},
            {"AcDbOrdinateDimension", &AcDbOrdinateDimension::desc}};
        for (const auto& m : markers)
            if (r.hasMarker(m.first)) return m.second();
        return nullptr;
    }
    auto it = classes.find(type);
    return it == classes.end() ? nullptr : it->second();
}

AcRxClass* tableClass(const std::string& name)
{
    static const std::map<std::string, AcRxClass* (*)()> tables = {
        {"BLOCK_RECORD", &AcDbBlockTable::desc}, {"LAYER", &AcDbLayerTable::desc},
        {"LTYPE", &AcDbLinetypeTable::desc},     {"STYLE", &AcDbTextStyleTable::desc},
        {"DIMSTYLE", &AcDbDimStyleTable::desc},  {"APPID", &AcDbRegAppTable::desc},
        {"VPORT", &AcDbViewportTable::desc}};
    auto it = tables.find(name);
    return it == tables.end() ? nullptr : it->second();
}

class Reader {
public:
    Reader(const std::wstring& fileName, const hostdb::dxf::Document& doc, AcDbDatabase& target)
        : m_file(fileName), m_doc(doc), m_db(target)
    {}

    void run()
    {
        const bool full = m_doc.hasTable("BLOCK_RECORD");
        for (const Record& c : m_doc.section("CLASSES")) classEntry(c);
        if (full)
            readFull();
        else
            readAppended();
        for (auto& [rec, ids] : m_blockEntities) rec->attachEntityIds(ids);
        m_blockEntities.clear();
        createMissingLayers();
        if (const AcDbBlockTableRecord* cycle = acdbSelfInsertingBlock(m_db)) {
            AcDbObjectAccess::ScopedRead read(cycle);
            const auto line = m_blockLines.find(cycle);
            throw ReadError(line == m_blockLines.end() ? 1 : line->second,
                            "块“" + hostsys::toUtf8(cycle->name()) + "”插入了自身 (直接或经由其他块)");
        }
    }

private:
    [[noreturn]] void fail(const Record& r, const std::string& what) const { throw ReadError(r.line, what); }

    void classEntry(const Record& c)
    {
        const std::string dxfName(c.stringValue(1));
        const std::string_view className = c.stringValue(2);
        AcRxClass* cls = hostdb::rx::lookUpClass(m_doc.decode(className).c_str());
        if (cls) m_custom[dxfName] = cls;
        ClassEntry& e = m_classes[dxfName];
        e.className = m_doc.decode(className);
        e.appName = m_doc.decode(c.stringValue(3));
        e.proxyFlags = int(c.intValue(90, 0));
    }

    AcRxClass* classOf(const Record& r) const
    {
        auto it = m_custom.find(r.type);
        if (it != m_custom.end()) return it->second;
        return standardClass(r.type, r);
    }

    // The record's groups as result buffers: points gathered from their x, y and z groups, handles turned
    // into ids of this database (reserved when the object comes later in the file), texts decoded.
    void fill(hostdb::dxf::RecordFiler& filer, const Record& r)
    {
        filer.clear();
        for (size_t i = 0; i < r.tags.size(); ++i) {
            const Tag& t = r.tags[i];
            resbuf rb{};
            // Dimension style records carry their handle under 105; the object level reads it as 5.
            rb.restype = short(t.code == 105 && r.type == "DIMSTYLE" ? 5 : t.code);
            switch (acutValueKind(t.code)) {
                case AdsValueKind::kReal: rb.resval.rreal = number(t); break;
                case AdsValueKind::kPoint: {
                    rb.resval.rpoint[0] = number(t);
                    if (i + 1 < r.tags.size() && r.tags[i + 1].code == t.code + 10)
                        rb.resval.rpoint[1] = number(r.tags[++i]);
                    else
                        throw ReadError(t.line, "组 " + std::to_string(t.code) + " 缺少 y 坐标");
                    if (i + 1 < r.tags.size() && r.tags[i + 1].code == t.code + 20)
                        rb.resval.rpoint[2] = number(r.tags[++i]);
                    break;
                }
                case AdsValueKind::kShort: rb.resval.rint = short(integer(t)); break;
                case AdsValueKind::kLong: rb.resval.rlong = Adesk::Int32(integer(t)); break;
                case AdsValueKind::kInt64: rb.resval.mnInt64 = integer(t); break;
                case AdsValueKind::kName: {
                    const Adesk::UInt64 h = handle(t);
                    AcDbObjectId id;
                    if (h != 0) m_db.getAcDbObjectId(id, true, AcDbHandle(h));
                    rb.resval.rlname[0] = reinterpret_cast<Adesk::LongPtr>(id.stub());
                    break;
                }
                case AdsValueKind::kBinary: {
                    // Hexadecimal text, two digits a byte.
                    if (t.value.size() % 2 != 0)
                        throw ReadError(valueLine(t), "二进制组 " + std::to_string(t.code) + " 的位数为奇数");
                    m_chunk.resize(t.value.size() / 2);
                    for (size_t k = 0; k < m_chunk.size(); ++k) {
                        unsigned v = 0;
                        auto res = std::from_chars(t.value.data() + 2 * k, t.value.data() + 2 * k + 2, v, 16);
                        if (res.ec != std::errc() || res.ptr != t.value.data() + 2 * k + 2)
                            throw ReadError(valueLine(t), "二进制组 " + std::to_string(t.code) + " 不是十六进制");
                        m_chunk[k] = char(v);
                    }
                    filer.addBinary(rb.restype, m_chunk);
                    continue;
                }
                case AdsValueKind::kString: {
                    const size_t start = filer.textStart();
                    m_doc.decodeAppend(t.value, filer.text());
                    filer.addText(rb.restype, start);
                    // An Xrecord's data may hold groups of extended data's kinds (plug-ins' records do):
                    // they are its data, as the writer wrote them.
                    if (t.code == 100 && t.value == "AcDbXrecord" && r.type == "XRECORD") filer.keepExtendedAsData();
                    continue;
                }
                default: throw ReadError(t.line, std::to_string(t.code) + " 不是此格式的组码");
            }
            filer.add(rb);
        }
        filer.ready();
    }

    static double number(const Tag& t)
    {
        double v = 0;
        if (!hostdb::dxf::parseReal(t.value, v))
            throw ReadError(valueLine(t),
                            "组 " + std::to_string(t.code) + " 应为数字, 却是“" + std::string(t.value) + "”");
        return v;
    }

    static long long integer(const Tag& t)
    {
        long long v = 0;
        if (!hostdb::dxf::parseInteger(t.value, v))
            throw ReadError(valueLine(t),
                            "组 " + std::to_string(t.code) + " 应为整数, 却是“" + std::string(t.value) + "”");
        return v;
    }

    AcGePoint3d point(const Record& r, int code) const
    {
        AcGePoint3d p;
        for (int axis = 0; axis < 3; ++axis)
            if (const Tag* t = r.find(code + 10 * axis)) p[axis] = number(*t);
        return p;
    }

    static Adesk::UInt64 handle(const Tag& t)
    {
        Adesk::UInt64 v = 0;
        const char* b = t.value.data();
        const char* e = b + t.value.size();
        while (b < e && *b == ' ') ++b;
        while (e > b && e[-1] == ' ') --e;
        auto res = std::from_chars(b, e, v, 16);
        if (b == e || res.ec != std::errc() || res.ptr != e)
            throw ReadError(valueLine(t), "“" + std::string(t.value) + "”不是句柄");
        return v;
    }

    // Reads the record's groups into the object; the reader's message becomes the file's. An object whose class
    // asks to be kept as it was filed (a newer record than the class knows) is replaced under its handle by a
    // proxy that keeps the record's groups; answers the object that holds the record.
    AcDbObject* readInto(AcDbObject* obj, const Record& record)
    {
        std::optional<Record> mended;
        if (record.type == "HATCH" && m_doc.version() < "AC1024") mended = hostdb::dxf::withSplineFitCounts(record);
        const Record& r = mended ? *mended : record;
        Acad::ErrorStatus es = readGroups(obj, r);
        if (es == Acad::eMakeMeProxy && !obj->isAProxy() && AcDbObjectAccess::stub(obj)) {
            AcDbObject* kept = proxy(r, AcDbEntity::cast(obj) != nullptr);
            AcDbStub* stub = AcDbObjectAccess::stub(obj);
            AcDbObjectAccess::setOwnerRaw(kept, obj->ownerId());
            stub->obj = nullptr;
            delete obj;
            AcDbObjectAccess::attach(kept, stub);
            AcDbObjectAccess::setNew(kept, false);
            obj = kept;
            es = readGroups(obj, r);
        }
        if (es != Acad::eOk) {
            const std::string why = hostsys::toUtf8(m_filer.errorMessage());
            fail(r, r.type + " 无法读取" + (why.empty() ? "" : ": " + why));
        }
        return obj;
    }

    Acad::ErrorStatus readGroups(AcDbObject* obj, const Record& r)
    {
        hostdb::dxf::RecordFiler& filer = m_filer;
        fill(filer, r);
        AcDbObjectAccess::ScopedWrite write(obj);
        const Acad::ErrorStatus es = obj->dxfInFields(&filer);
        if (es == Acad::eOk && filer.xdata()) obj->setXData(filer.xdata());
        if (auto* xrecord = AcDbXrecord::cast(obj); xrecord && es == Acad::eOk)
            hostdb::dxf::restoreXrecordChain(xrecord);
        return es;
    }

    // A record of a class the host does not know becomes a proxy that keeps its groups.
    AcDbObject* proxy(const Record& r, bool entity)
    {
        AcDbDxfRawGroups* raw = nullptr;
        AcDbObject* obj = nullptr;
        if (entity) {
            auto* e = new AcDbDxfProxyEntity();
            raw = &e->raw();
            obj = e;
        } else {
            auto* o = new AcDbDxfProxyObject();
            raw = &o->raw();
            obj = o;
        }
        raw->dxfName = m_doc.decode(r.type);
        auto it = m_classes.find(r.type);
        if (it != m_classes.end()) {
            raw->className = it->second.className;
            raw->appName = it->second.appName;
            raw->proxyFlags = it->second.proxyFlags;
        }
        return obj;
    }

    AcDbObject* create(const Record& r, AcRxClass* cls)
    {
        AcDbObject* obj = AcDbObject::cast(cls ? cls->create() : nullptr);
        if (obj == nullptr) fail(r, "无法创建“" + r.type + "”");
        return obj;
    }

    // Puts the object under its handle in the scratch database.
    AcDbObjectId place(AcDbObject* obj, const Record& r)
    {
        const Tag* h = r.find(r.type == "DIMSTYLE" ? 105 : 5);
        if (h == nullptr) h = r.find(5);
        AcDbObjectId id;
        if (h) {
            Adesk::UInt64 value = 0;
            try {
                value = handle(*h);
            } catch (const ReadError&) {
                delete obj;
                throw;
            }
            if (value == 0) {
                delete obj;
                fail(r, "句柄 0 不指向任何对象");
            }
            m_db.getAcDbObjectId(id, true, AcDbHandle(value));
            if (acdbObjectOf(id)) {
                delete obj;
                fail(r, "句柄 " + std::string(h->value) + " 用了两次");
            }
            AcDbObjectAccess::attach(obj, id.stub());
            AcDbObjectAccess::setNew(obj, false);
            return id;
        }
        return addNew(obj);
    }

    // Adds an object under a new handle, closed.
    AcDbObjectId addNew(AcDbObject* obj)
    {
        AcDbObjectId id;
        m_db.addAcDbObject(id, obj);
        AcDbObjectAccess::writers(obj) = 0;
        AcDbObjectAccess::setNew(obj, false);
        return id;
    }

    // Adds a table record under a new handle and files it in its table.
    AcDbObjectId addRecord(AcDbObject* rec, AcDbObjectId tableId)
    {
        const AcDbObjectId id = addNew(rec);
        AcDbObjectAccess::setOwnerRaw(rec, tableId);
        AcDbSymbolTable::cast(acdbObjectOf(tableId))->attachRecordId(id);
        return id;
    }

    // A block section: each BLOCK record names the block (found by recordOf) and its origin, the entities up
    // to its ENDBLK go into it.
    template <class RecordOf>
    void readBlocks(const hostdb::dxf::Section& blocks, bool placeUnderHandle, RecordOf recordOf)
    {
        AcDbObjectId space;
        for (size_t i = 0; i < blocks.size();) {
            if (blocks.type(i) == "ENDBLK") {
                space = AcDbObjectId::kNull;
                ++i;
                continue;
            }
            if (blocks.type(i) != "BLOCK") {
                if (space.isNull()) fail(blocks[i], std::string(blocks.type(i)) + " 在块定义之外");
                i = readEntities(blocks, i, space, nullptr, placeUnderHandle);
                blocks.forget(i);
                continue;
            }
            const Record r = blocks[i++];
            AcDbBlockTableRecord* rec = recordOf(r);
            AcDbObjectAccess::ScopedWrite write(rec);
            rec->setOrigin(point(r, 10));
            m_blockLines[rec] = r.line;
            space = rec->objectId();
        }
    }

    // The record without its owner (the first group 330 outside the application groups).
    static Record withoutOwner(const Record& r)
    {
        Record out = r;
        int braces = 0;
        for (auto it = out.tags.begin(); it != out.tags.end(); ++it) {
            if (it->code == 102) braces += it->value.rfind('{', 0) == 0 ? 1 : -1;
            if (it->code == 330 && braces <= 0) {
                out.tags.erase(it);
                break;
            }
        }
        return out;
    }

    // Entities of a sequence (attributes, vertices) go into their owner, which files them itself. An entity
    // that says it is of paper space (67 1) goes to *paper when that is given.
    size_t readEntities(const hostdb::dxf::Section& records, size_t i, AcDbObjectId space, const AcDbObjectId* paper,
                        bool placeUnderHandle)
    {
        const Record r = records[i];
        if (paper && r.intValue(67, 0) == 1) space = *paper;
        // The end of a sequence kept as records (a polyface or polygon mesh) is kept too, so that it is
        // written back.
        const bool keptEnd = r.type == "SEQEND" && !m_keptSequence.isNull();
        if (!keptEnd && (r.type == "SEQEND" || r.type == "ENDBLK" || r.type == "BLOCK")) return i + 1;
        const AcDbObjectId keptOwner = r.type == "VERTEX" || keptEnd ? m_keptSequence : AcDbObjectId();
        m_keptSequence = keptEnd || keptOwner.isNull() ? AcDbObjectId() : keptOwner;
        AcRxClass* cls = keptEnd ? nullptr : classOf(r);
        AcDbObject* made = cls ? create(r, cls) : proxy(r, true);
        AcDbEntity* ent = AcDbEntity::cast(made);
        if (ent == nullptr) {
            delete made;
            fail(r, r.type + " 不是图元");
        }
        const AcDbObjectId id = placeUnderHandle ? place(ent, r) : addNew(ent);
        if (!placeUnderHandle) noteNewHandle(r, id);
        AcDbObjectAccess::setOwnerRaw(ent, space);
        ent = AcDbEntity::cast(readInto(ent, r));
        noteMissingLayer(r, id);
        if (cls == nullptr && r.type == "POLYLINE") m_keptSequence = id;
        // The owner the file names wins (a paper-space entity in the entities section names its block).
        if (!placeUnderHandle || ent->ownerId().isNull()) AcDbObjectAccess::setOwnerRaw(ent, space);
        AcDbObjectId owner = ent->ownerId();
        AcDbBlockTableRecord* rec = AcDbBlockTableRecord::cast(acdbObjectOf(owner));
        if (rec == nullptr) rec = AcDbBlockTableRecord::cast(acdbObjectOf(space));
        if (rec) m_blockEntities[rec].append(id);
        ++i;
        const bool sequence =
            (AcDbHeavyPolylineBase::cast(ent) != nullptr) || (AcDbBlockReference::cast(ent) && r.intValue(66, 0) == 1);
        if (!sequence) return i;
        for (; i < records.size() && records.type(i) != "SEQEND"; ++i) {
            const Record s = records[i];
            AcRxClass* scls = s.type == "VERTEX"
                                  ? (AcDb3dPolyline::cast(ent) ? AcDb3dPolylineVertex::desc() : AcDb2dVertex::desc())
                                  : classOf(s);
            if (scls == nullptr) fail(s, "“" + s.type + "”不能跟在 " + r.type + " 之后");
            std::unique_ptr<AcDbObject> made(create(s, scls));
            if (AcDbEntity::cast(made.get()) == nullptr) fail(s, "“" + s.type + "”不是图元");
            std::unique_ptr<AcDbEntity> sub(AcDbEntity::cast(made.release()));
            readInto(sub.get(), s);
            Acad::ErrorStatus es;
            {
                AcDbObjectAccess::ScopedWrite write(ent);
                if (auto* ref = AcDbBlockReference::cast(ent))
                    es = ref->adoptSubEntity(sub.get());
                else
                    es = AcDbHeavyPolylineBase::cast(ent)->adoptSubEntity(sub.get());
            }
            if (es != Acad::eOk) fail(s, "“" + s.type + "”不能属于 " + r.type);
            sub.release();
        }
        if (i >= records.size()) fail(r, r.type + " 没有 SEQEND");
        return i + 1;
    }

    void readFull()
    {
        AcDbDatabaseImpl& d = m_db.impl();
        // Tables and their records first: everything after looks names up in them.
        AcDbObjectId currentTable;
        std::map<AcDbObjectId, std::set<std::wstring>> names;  // of each table's records, folded
        for (const Record& r : m_doc.section("TABLES")) {
            if (r.type == "ENDTAB") {
                currentTable = AcDbObjectId::kNull;
                continue;
            }
            if (r.type == "TABLE") {
                const std::string name(r.stringValue(2));
                AcRxClass* cls = tableClass(name);
                if (cls == nullptr) {
                    currentTable = AcDbObjectId::kNull;
                    continue;
                }
                AcDbObject* t = create(r, cls);
                currentTable = place(t, r);
                setRoot(name, currentTable);
                Record body = r;
                body.tags.erase(body.tags.begin());  // the table's name is not one of its own groups
                readInto(t, body);
                continue;
            }
            if (currentTable.isNull()) continue;
            AcRxClass* cls = classOf(r);
            if (cls == nullptr) continue;
            AcDbObject* rec = create(r, cls);
            const AcDbObjectId id = place(rec, r);
            AcDbSymbolTable* table = AcDbSymbolTable::cast(acdbObjectOf(currentTable));
            if (!rec->isKindOf(table->recordClass())) fail(r, r.type + " 不属于此表");
            // Read before it joins its table (so without its owner group): a record named inside its table
            // makes every table rebuild its name index, which over thousands of records takes minutes.
            readInto(rec, withoutOwner(r));
            AcDbObjectAccess::setOwnerRaw(rec, currentTable);
            table->attachRecordId(id);
            const AcDbSymbolTableRecord* named = AcDbSymbolTableRecord::cast(rec);
            AcDbObjectAccess::ScopedRead reading(named);
            if (!names[currentTable].insert(hostdb::foldedName(named->name())).second)
                fail(r, "名称“" + hostsys::toUtf8(named->name()) + "”在表中出现两次");
            rememberRecord(rec, id);
        }
        if (d.blockTable.isNull() || d.modelSpace.isNull()) fail(m_doc.first(), "文件没有模型空间");
        // Block definitions: each BLOCK record names its block record as its owner (or by name).
        readBlocks(m_doc.section("BLOCKS"), true, [&](const Record& r) {
            const Tag* owner = r.find(330);
            AcDbObjectId id;
            if (owner) m_db.getAcDbObjectId(id, false, AcDbHandle(handle(*owner)));
            AcDbBlockTableRecord* rec = AcDbBlockTableRecord::cast(acdbObjectOf(id));
            if (rec == nullptr) rec = blockNamed(m_doc.decode(r.stringValue(2)));
            if (rec == nullptr) fail(r, "块“" + std::string(r.stringValue(2)) + "”没有块表记录");
            return rec;
        });
        const hostdb::dxf::Section ents = m_doc.section("ENTITIES");
        for (size_t i = 0; i < ents.size();) {
            i = readEntities(ents, i, d.modelSpace, &d.paperSpace, true);
            ents.forget(i);
        }
        const hostdb::dxf::Section objects = m_doc.section("OBJECTS");
        for (size_t i = 0; i < objects.size(); ++i) {
            const Record r = objects[i];
            AcRxClass* cls = classOf(r);
            AcDbObject* obj = cls ? create(r, cls) : proxy(r, false);
            const AcDbObjectId id = place(obj, r);
            obj = readInto(obj, r);
            if (i == 0 && AcDbDictionary::cast(obj)) d.namedObjects = id;
            objects.forget(i + 1);
        }
        if (const AcDbDictionary* nod = AcDbDictionary::cast(acdbObjectOf(d.namedObjects))) {
            for (const auto& e : nod->entries())
                if (e.first == L"ACAD_GROUP") d.groups = e.second;
        }
        header();
    }

    // Files without a block record table: a default drawing, the file's records added by name.
    void readAppended()
    {
        AcDbDatabase fresh(true, true);
        m_db.impl().swapContents(fresh.impl());
        AcDbDatabaseImpl& d = m_db.impl();
        std::map<std::string, AcDbObjectId> tables = {{"LAYER", d.layerTable},
                                                      {"LTYPE", d.linetypeTable},
                                                      {"STYLE", d.textStyleTable},
                                                      {"APPID", d.regAppTable},
                                                      {"DIMSTYLE", d.dimStyleTable}};
        std::string current;
        for (const Record& raw : m_doc.section("TABLES")) {
            if (raw.type == "TABLE") {
                current = raw.stringValue(2);
                continue;
            }
            if (raw.type == "ENDTAB" || !tables.count(current) || raw.type != current) continue;
            const std::wstring name = m_doc.decode(raw.stringValue(2));
            AcDbSymbolTable* t = AcDbSymbolTable::cast(acdbObjectOf(tables[current]));
            AcDbObjectId existing;
            {
                AcDbObjectAccess::ScopedRead read(t);
                t->getAt(name.c_str(), existing);
            }
            const Record r = hostdb::dxf::withMarkers(raw);
            if (!existing.isNull()) {
                // A record the new drawing has already (layer 0, Standard) takes the file's fields.
                readInto(acdbObjectOf(existing), r);
                noteNewHandle(raw, existing);
                continue;
            }
            AcDbObject* rec = create(r, classOf(r));
            const AcDbObjectId id = addRecord(rec, t->objectId());
            readInto(rec, r);
            noteNewHandle(r, id);
        }
        const hostdb::dxf::Section blocks = m_doc.section("BLOCKS").mended(&hostdb::dxf::withMarkers);
        // Every block record exists before any entity is read: a block may be used before its definition.
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (blocks.type(i) != "BLOCK") continue;
            const Record r = blocks[i];
            const std::wstring name = m_doc.decode(r.stringValue(2));
            if (blockNamed(name)) continue;
            // Named before it joins the table: renaming a record of a database makes every table rebuild
            // its name index.
            auto rec = std::make_unique<AcDbBlockTableRecord>();
            {
                AcDbObjectAccess::ScopedWrite w(rec.get());
                if (rec->setName(name.c_str()) != Acad::eOk) fail(r, "“" + std::string(r.stringValue(2)) + "”不是块名");
            }
            addRecord(rec.release(), d.blockTable);
        }
        readBlocks(blocks, false, [&](const Record& r) { return blockNamed(m_doc.decode(r.stringValue(2))); });
        // Handles of such files name nothing of the new drawing.
        const hostdb::dxf::Section ents = m_doc.section("ENTITIES").mended(&hostdb::dxf::withMarkers);
        for (size_t i = 0; i < ents.size();) {
            i = readEntities(ents, i, d.modelSpace, &d.paperSpace, false);
            ents.forget(i);
        }
        renumberXdataHandles();
        header();
    }

    // Such files' handles are replaced; the references their extended data makes (1005) follow.
    void noteNewHandle(const Record& r, AcDbObjectId id)
    {
        const Tag* h = r.find(5);
        Adesk::UInt64 v = 0;
        if (h == nullptr) return;
        const auto res = std::from_chars(h->value.data(), h->value.data() + h->value.size(), v, 16);
        if (res.ec == std::errc() && res.ptr == h->value.data() + h->value.size()) m_newHandles[v] = id.handle();
    }

    void renumberXdataHandles()
    {
        for (auto& [h, stub] : m_db.impl().stubs) {
            if (stub->obj == nullptr) continue;
            for (hostdb::PackedXData& packed : AcDbObjectAccess::xdata(stub->obj)) {
                if (!packed.has(AcDb::kDxfXdHandle)) continue;
                resbuf* chain = packed.unpack();
                for (resbuf* rb = chain; rb; rb = rb->rbnext) {
                    if (rb->restype != AcDb::kDxfXdHandle || rb->resval.rstring == nullptr) continue;
                    const std::string text = hostsys::toUtf8(rb->resval.rstring);
                    Adesk::UInt64 v = 0;
                    const auto res = std::from_chars(text.data(), text.data() + text.size(), v, 16);
                    const auto it = res.ec == std::errc() && res.ptr == text.data() + text.size() ? m_newHandles.find(v)
                                                                                                  : m_newHandles.end();
                    // A handle that names nothing the file had read names nothing here either.
                    wchar_t renumbered[17] = L"0";
                    if (it != m_newHandles.end()) AcDbHandle(it->second).getIntoAsciiBuffer(renumbered);
                    std::free(rb->resval.rstring);
                    rb->resval.rstring = acutNewString(renumbered);
                }
                packed = hostdb::PackedXData(chain);
                acutRelRb(chain);
            }
        }
    }

    // An entity on a layer the table lacks is put on a new layer of that name (as an audit would), once
    // every handle of the file is placed.
    void noteMissingLayer(const Record& r, AcDbObjectId entity)
    {
        const Tag* t = r.find(8);
        const AcDbSymbolTable* layers = AcDbSymbolTable::cast(acdbObjectOf(m_db.impl().layerTable));
        if (t == nullptr || layers == nullptr || m_knownLayers.find(t->value) != m_knownLayers.end()) return;
        const std::wstring name = m_doc.decode(t->value);
        bool known;
        {
            AcDbObjectAccess::ScopedRead read(layers);
            known = layers->has(name.c_str());
        }
        if (known)
            m_knownLayers.emplace(t->value);
        else
            m_missingLayers[name].append(entity);
    }

    void createMissingLayers()
    {
        AcDbSymbolTable* layers = AcDbSymbolTable::cast(acdbObjectOf(m_db.impl().layerTable));
        for (const auto& [name, entities] : m_missingLayers) {
            auto* rec = new AcDbLayerTableRecord();
            bool named;
            {
                AcDbObjectAccess::ScopedWrite w(rec);
                named = rec->setName(name.c_str()) == Acad::eOk;
            }
            if (!named) {  // a name no layer can have: the entities stay on layer 0
                delete rec;
                continue;
            }
            const AcDbObjectId id = addRecord(rec, layers->objectId());
            for (const AcDbObjectId& e : entities) {
                AcDbEntity* ent = AcDbEntity::cast(acdbObjectOf(e));
                AcDbObjectAccess::ScopedWrite w(ent);
                ent->setLayer(id);
            }
        }
    }

    AcDbBlockTableRecord* blockNamed(const std::wstring& name) const
    {
        const AcDbSymbolTable* t = AcDbSymbolTable::cast(acdbObjectOf(m_db.impl().blockTable));
        if (t == nullptr) return nullptr;
        AcDbObjectAccess::ScopedRead read(t);
        AcDbObjectId id;
        if (t->getAt(name.c_str(), id) != Acad::eOk) return nullptr;
        return AcDbBlockTableRecord::cast(acdbObjectOf(id));
    }

    void setRoot(const std::string& table, AcDbObjectId id)
    {
        AcDbDatabaseImpl& d = m_db.impl();
        if (table == "BLOCK_RECORD")
            d.blockTable = id;
        else if (table == "LAYER")
            d.layerTable = id;
        else if (table == "LTYPE")
            d.linetypeTable = id;
        else if (table == "STYLE")
            d.textStyleTable = id;
        else if (table == "DIMSTYLE")
            d.dimStyleTable = id;
        else if (table == "APPID")
            d.regAppTable = id;
        else if (table == "VPORT")
            d.viewportTable = id;
    }

    void rememberRecord(const AcDbObject* rec, AcDbObjectId id)
    {
        AcDbDatabaseImpl& d = m_db.impl();
        const AcDbSymbolTableRecord* r = AcDbSymbolTableRecord::cast(rec);
        AcDbObjectAccess::ScopedRead read(r);
        const std::wstring name = r->name();
        auto is = [&](const wchar_t* n) { return acdbNamesEqual(name, n); };
        if (AcDbBlockTableRecord::cast(rec)) {
            if (is(ACDB_MODEL_SPACE)) d.modelSpace = id;
            if (is(ACDB_PAPER_SPACE)) d.paperSpace = id;
        } else if (AcDbLayerTableRecord::cast(rec) && is(L"0")) {
            d.layerZero = id;
        } else if (AcDbLinetypeTableRecord::cast(rec)) {
            if (is(L"ByLayer")) d.byLayer = id;
            if (is(L"ByBlock")) d.byBlock = id;
            if (is(L"Continuous")) d.continuous = id;
        }
    }

    // Header variables the database keeps.
    void header()
    {
        AcDbDatabaseImpl& d = m_db.impl();
        auto named = [&](const char* var, AcDbObjectId table, AcDbObjectId& out) {
            const std::string_view* v = m_doc.headerValue(var);
            const AcDbSymbolTable* t = AcDbSymbolTable::cast(acdbObjectOf(table));
            if (v == nullptr || t == nullptr) return;
            AcDbObjectAccess::ScopedRead read(t);
            AcDbObjectId id;
            if (t->getAt(m_doc.decode(*v).c_str(), id) == Acad::eOk) out = id;
        };
        named("$CLAYER", d.layerTable, d.clayer);
        named("$CELTYPE", d.linetypeTable, d.celtype);
        named("$TEXTSTYLE", d.textStyleTable, d.textstyle);
        named("$DIMSTYLE", d.dimStyleTable, d.dimstyle);
        if (d.clayer.isNull()) d.clayer = d.layerZero;
        if (d.celtype.isNull()) d.celtype = d.byLayer;
        // Header values are read as strictly as the records' groups.
        auto first = [&](const char* var) -> const Tag* {
            const std::vector<Tag>* tags = m_doc.headerTags(var);
            return tags && !tags->empty() ? &tags->front() : nullptr;
        };
        auto real = [&](const char* var, double& out) {
            if (const Tag* t = first(var)) out = number(*t);
        };
        auto whole = [&](const char* var, auto& out) {
            if (const Tag* t = first(var)) out = std::remove_reference_t<decltype(out)>(integer(*t));
        };
        auto point = [&](const char* var, AcGePoint3d& out) {
            if (const std::vector<Tag>* tags = m_doc.headerTags(var))
                for (const Tag& t : *tags)
                    if (t.code >= 10 && t.code <= 39) out[t.code / 10 - 1] = number(t);
        };
        real("$LTSCALE", d.ltscale);
        real("$TEXTSIZE", d.textsize);
        real("$PDSIZE", d.pdsize);
        real("$CELTSCALE", d.celtscale);
        long long tilemode = d.tilemode ? 1 : 0;
        whole("$TILEMODE", tilemode);
        d.tilemode = tilemode != 0;
        whole("$PDMODE", d.pdmode);
        whole("$LUPREC", d.luprec);
        point("$INSBASE", d.insbase);
        point("$EXTMIN", d.extmin);
        point("$EXTMAX", d.extmax);
        long long color = d.cecolor.colorIndex(), weight = d.celweight;
        whole("$CECOLOR", color);
        whole("$CELWEIGHT", weight);
        if (color >= 0 && color <= 256) d.cecolor.setColorIndex(Adesk::UInt16(color));
        d.celweight = acdbLineWeightFrom(Adesk::Int16(weight));
        // The rest goes back out as the file had it.
        for (const std::string& var : m_doc.headerNames()) {
            if (hostdb::dxf::isWrittenHeaderVariable(var)) continue;
            AcDbDatabaseImpl::KeptHeaderVariable kept{m_doc.decode(var), {}};
            for (const Tag& t : *m_doc.headerTags(var)) kept.groups.emplace_back(t.code, m_doc.decode(t.value));
            d.keptHeader.push_back(std::move(kept));
        }
    }

    std::wstring m_file;
    const hostdb::dxf::Document& m_doc;
    AcDbDatabase& m_db;
    std::map<std::string, AcRxClass*> m_custom;
    struct ClassEntry {
        std::wstring className, appName;
        int proxyFlags = 0;
    };
    std::map<std::string, ClassEntry> m_classes;
    std::map<std::wstring, AcDbObjectIdArray> m_missingLayers;
    // Layer names as the file has them, of layers the table holds (it gains none while entities are read).
    // Copies: the bytes of records already read are handed back.
    std::set<std::string, std::less<>> m_knownLayers;
    std::map<Adesk::UInt64, Adesk::UInt64> m_newHandles;  // a file's handle to the one its object got
    AcDbObjectId m_keptSequence;  // a POLYLINE kept as a record: its vertices and SEQEND follow as records
    std::map<const AcDbBlockTableRecord*, size_t> m_blockLines;  // of each block's BLOCK record
    // Entities per block in file order, attached once every section is read.
    std::map<AcDbBlockTableRecord*, AcDbObjectIdArray> m_blockEntities;
    hostdb::dxf::RecordFiler m_filer{&m_db};  // reused by every record
    std::vector<char> m_chunk;                // a binary group's bytes, until they are filed
};

}  // namespace

Acad::ErrorStatus hostdb::dxf::readDxf(AcDbDatabase& db, const hostdb::dxf::Document& doc, const std::wstring& fileName)
{
    AcDbDatabase scratch(false, true);
    try {
        Reader(fileName, doc, scratch).run();
    } catch (const ReadError& e) {
        db.impl().fileError = std::wstring(L"\"") + fileName + L"\" 第 " + std::to_wstring(e.line) + L" 行: " +
                              hostsys::fromUtf8(e.what());
        acdbHostHooks().fileError(db.impl().fileError);
        return Acad::eDxfReadAborted;
    }
    // LAYOUT records stay as the file had them until here, where they become layouts (or the defaults).
    hostdb::layouts::addMissingLayouts(scratch);
    db.impl().swapContents(scratch.impl());
    db.impl().fileName = fileName;
    db.impl().fileError.clear();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::dxfIn(const ACHAR* dxfFilename, const ACHAR*)
{
    if (dxfFilename == nullptr || *dxfFilename == 0) return Acad::eInvalidInput;
    std::wstring message;
    hostdb::dxf::Document doc;
    if (!doc.load(dxfFilename, message)) {
        impl().fileError = message;
        acdbHostHooks().fileError(message);
        return doc.failure() == hostdb::dxf::LoadFailure::kNotOpened ? Acad::eFileNotFound : Acad::eDxfReadAborted;
    }
    return hostdb::dxf::readDxf(*this, doc, dxfFilename);
}
