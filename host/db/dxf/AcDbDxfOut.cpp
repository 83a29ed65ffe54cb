// Writing a database as ASCII DXF R2018 (UTF-8): header variables, classes of custom objects, tables, block
// definitions, entities and objects, every object under its handle with its owner, extended data after each
// object's own groups. Sub-entities (attributes, vertices) and the block delimiters get handles above the
// database's handle seed, which the header then gives.
#include "db/AcDb3dSolid.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbProxy.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTableRecords.h"
#include "db/AcDbXrecord.h"
#include "db/dxf/internal/DxfFile.h"
#include "db/dxf/internal/DxfProxy.h"
#include "db/dxf/internal/DxfTextWriter.h"
#include "db/dxf/internal/DxfXrecord.h"
#include "db/dxf/internal/ProxyGraphics.h"
#include "db/internal/DbImpl.h"
#include "sys/FileApi.h"
#include "sys/Utf8.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

// One export run. The sections share the writer's text buffer and the handle counter m_next, so
// the order in which run() calls them decides which handles the added records get. Errors are not
// checked on the way: they gather in the writer and are asked for once through status().
class Writer {
public:
    explicit Writer(AcDbDatabase* db) : m_db(db), m_impl(db->impl()), m_w(db), m_next(db->impl().handseed) {}

    // The sections after the header, then the header, which gives the next handle once they are written:
    // each in the writer's one buffer in turn.
    void run(std::string& head, std::string& body)
    {
        // A reference to the writer's own buffer, so the swaps below empty or fill what the next
        // section writes into.
        std::string& text = m_w.text();
        // Room for typical records (growing the buffer copies all that is written so far), up to 256 MB.
        const size_t room = m_impl.stubs.size() * 512, most = size_t(1) << 28;
        // 1,000 stubs reserve 512,000 bytes; from 524,288 stubs on the cap of 268,435,456 applies.
        // This is only a reservation, and longer text still grows the buffer.
        text.reserve(room < most ? room : most);
        section("CLASSES", [&] { classes(); });
        section("TABLES", [&] { tables(); });
        section("BLOCKS", [&] { blocks(); });
        section("ENTITIES", [&] { entities(m_impl.modelSpace); });
        section("OBJECTS", [&] { objects(); });
        text += "  0\nEOF\n";
        // The swap leaves the buffer with what body held, so the caller must pass empty strings;
        // otherwise that old text would stand in front of the header section.
        body.swap(text);
        section("HEADER", [&] { header(); });
        head.swap(text);
    }

    Acad::ErrorStatus status() const { return m_w.filerStatus(); }

private:
    template <class F>
    void section(const char* name, F fill)
    {
        m_w.group(0, "SECTION");
        m_w.group(2, name);
        fill();
        m_w.group(0, "ENDSEC");
    }

    // Gives out the present value and then steps on, so m_next is a handle not yet used. With a
    // seed of 0x200 the first call answers 0x200 and leaves 0x201.
    Adesk::UInt64 fresh() { return m_next++; }

    void header()
    {
        auto var = [&](const char* name) { m_w.group(9, name); };
        var("$ACADVER");
        m_w.group(1, "AC1032");
        // Texts are UTF-8 from R2007 on; the code page still names the drawing's language for older readers.
        var("$DWGCODEPAGE");
        m_w.group(3, hostdb::dxf::kChineseCodePage);
        var("$INSBASE");
        m_w.writePoint3d(AcDb::kDxfXCoord, m_impl.insbase);
        // The extents of what model space holds (those kept when nothing there has any).
        AcDbExtents extents = modelSpaceExtents();
        var("$EXTMIN");
        m_w.writePoint3d(AcDb::kDxfXCoord, extents.isValid() ? extents.minPoint() : m_impl.extmin);
        var("$EXTMAX");
        m_w.writePoint3d(AcDb::kDxfXCoord, extents.isValid() ? extents.maxPoint() : m_impl.extmax);
        var("$LTSCALE");
        m_w.writeDouble(AcDb::kDxfReal, m_impl.ltscale);
        var("$TEXTSIZE");
        m_w.writeDouble(AcDb::kDxfReal, m_impl.textsize);
        var("$TILEMODE");
        m_w.writeInt16(AcDb::kDxfInt16, m_impl.tilemode ? 1 : 0);
        var("$PDMODE");
        m_w.writeInt16(AcDb::kDxfInt16, m_impl.pdmode);
        var("$PDSIZE");
        m_w.writeDouble(AcDb::kDxfReal, m_impl.pdsize);
        var("$LUPREC");
        m_w.writeInt16(AcDb::kDxfInt16, m_impl.luprec);
        var("$CELTSCALE");
        m_w.writeDouble(AcDb::kDxfReal, m_impl.celtscale);
        var("$CECOLOR");
        // Only the colour index is written, narrowed to 16 bits for group 62.
        m_w.writeInt16(AcDb::DxfCode(62), Adesk::Int16(m_impl.cecolor.colorIndex()));
        var("$CELWEIGHT");
        m_w.writeInt16(AcDb::kDxfInt16, Adesk::Int16(m_impl.celweight));
        // Writes a variable that refers to a table record by name. An id that leads to no symbol
        // table record gives the fallback name, so the variable still has a value.
        auto name = [&](const char* v, AcDbObjectId id, int code, const wchar_t* fallback) {
            const AcDbSymbolTableRecord* rec = AcDbSymbolTableRecord::cast(acdbObjectOf(id));
            var(v);
            if (rec == nullptr) {
                m_w.writeString(AcDb::DxfCode(code), fallback);
                return;
            }
            AcDbObjectAccess::ScopedRead read(rec);
            m_w.writeString(AcDb::DxfCode(code), rec->name());
        };
        name("$CLAYER", m_impl.clayer, 8, L"0");
        name("$CELTYPE", m_impl.celtype, 6, L"ByLayer");
        name("$TEXTSTYLE", m_impl.textstyle, 7, L"Standard");
        name("$DIMSTYLE", m_impl.dimstyle, 2, L"Standard");
        // Kept variables go out as they stand, with no check against those above. The list must
        // hold none of the names written here, or the variable would appear twice.
        for (const auto& kept : m_impl.keptHeader) {
            m_w.group(9, hostsys::toUtf8(kept.name));
            for (const auto& [code, value] : kept.groups) m_w.group(code, hostsys::toUtf8(value));
        }
        var("$HANDSEED");
        // This must be read after the tables, blocks and entities have drawn their handles; taken
        // earlier, the value would be one that a sub-entity or delimiter already has.
        m_w.groupHandle(5, m_next);
    }

    // Classes of objects that are not the host's own: their DXF names tell readers what the records are.
    void classes()
    {
        // Keyed by class name, so each class gets one entry however many objects it has, and the
        // entries come out in name order rather than in the order of the handles.
        std::map<std::wstring, std::pair<const AcRxClass*, int>> used;
        std::set<std::wstring> proxies;
        for (auto& [h, stub] : m_impl.stubs) {
            const AcDbObject* obj = stub->obj;
            if (obj == nullptr || stub->erased) continue;
            // The class name is tested before the insert, so a record without one does not take up
            // its DXF name: a later record with the same DXF name and a class name still brings
            // the entry.
            if (const AcDbDxfRawGroups* raw = acdbDxfRawGroups(obj)) {
                // A kept record goes back with the class entry it came with.
                if (!raw->className.empty() && proxies.insert(raw->dxfName).second) {
                    m_w.group(0, "CLASS");
                    m_w.writeString(AcDb::kDxfText, raw->dxfName.c_str());
                    m_w.writeString(AcDb::kDxfShapeName, raw->className.c_str());
                    m_w.writeString(AcDb::DxfCode(3), raw->appName.c_str());
                    m_w.writeInt32(AcDb::kDxfInt32, raw->proxyFlags);
                    m_w.writeInt32(AcDb::DxfCode(91), 0);
                    m_w.writeInt16(AcDb::DxfCode(280), 1);
                    m_w.writeInt16(AcDb::DxfCode(281), AcDbEntity::cast(obj) ? 1 : 0);
                }
                continue;
            }
            const AcRxClass* cls = obj->isA();
            // Classes without a DXF name count as host classes too, which keeps entries with an
            // empty name out of the section.
            if (hostdb::dxf::isHostClass(cls)) continue;
            // The first access creates the entry with a count of zero. Three live objects of a
            // class thus end with 3 in group 91; erased ones were passed over above.
            auto& entry = used[cls->name()];
            entry.first = cls;
            ++entry.second;
        }
        // The counts are complete only after the whole pass over the stubs, so these entries
        // follow those of the kept records.
        for (auto& [name, info] : used) {
            const AcRxClass* cls = info.first;
            m_w.group(0, "CLASS");
            m_w.writeString(AcDb::kDxfText, cls->dxfName());
            m_w.writeString(AcDb::kDxfShapeName, cls->name());
            m_w.writeString(AcDb::DxfCode(3), *cls->appName() ? cls->appName() : L"ObjectDBX Classes");
            m_w.writeInt32(AcDb::kDxfInt32, cls->proxyFlags());
            m_w.writeInt32(AcDb::DxfCode(91), info.second);
            m_w.writeInt16(AcDb::DxfCode(280), 0);
            m_w.writeInt16(AcDb::DxfCode(281), cls->isDerivedFrom(AcDbEntity::desc()) ? 1 : 0);
        }
    }

    // A kept record goes under the name it was read with, other objects under that of their class.
    // The pointer belongs to the object or its class and must not be freed; the name may be empty,
    // which objects() tests for.
    static const ACHAR* dxfNameOf(const AcDbObject* obj)
    {
        const AcDbDxfRawGroups* raw = acdbDxfRawGroups(obj);
        return raw ? raw->dxfName.c_str() : obj->isA()->dxfName();
    }

    void record(const AcDbObject* obj)
    {
        AcDbObjectAccess::ScopedRead read(obj);
        // An offset and not a pointer, since the buffer may move while the fields are written.
        const size_t start = m_w.text().size();
        m_w.writeString(AcDb::kDxfStart, dxfNameOf(obj));
        if (const AcDbXrecord* xrecord = AcDbXrecord::cast(obj))
            hostdb::dxf::writeXrecord(xrecord, &m_w);
        else
            obj->dxfOutFields(&m_w);
        const AcDbEntity* ent = AcDbEntity::cast(obj);
        // Kept records are left out, as their groups go back as they came. A proxy entity is let
        // in even if its class counts as the host's own.
        if (ent && !acdbDxfRawGroups(obj) && (!hostdb::dxf::isHostClass(obj->isA()) || AcDbProxyEntity::cast(ent)))
            proxyGraphics(const_cast<AcDbEntity*>(ent), start);
        xdata(obj);
    }

    // A custom entity carries what it draws in its common entity data, so that readers without its class
    // show it: the groups go in before the subclass marker that follows "AcDbEntity".
    void proxyGraphics(AcDbEntity* ent, size_t recordStart)
    {
        const std::string data = hostdb::dxf::proxyGraphicsOf(ent, m_db);
        if (data.empty()) return;
        std::string& text = m_w.text();
        // If no marker follows "AcDbEntity", the insertion point stays at the end of the record.
        size_t at = recordStart, insertAt = text.size();
        bool inEntity = false;
        while (at < text.size()) {
            // The text is walked in pairs of lines, a code and its value; a pair without its
            // closing line break ends the walk.
            const size_t codeEnd = text.find('\n', at);
            const size_t valueEnd = codeEnd == std::string::npos ? std::string::npos : text.find('\n', codeEnd + 1);
            if (valueEnd == std::string::npos) break;
            const int code = std::atoi(text.c_str() + at);
            const std::string value = text.substr(codeEnd + 1, valueEnd - codeEnd - 1);
            // Tested before inEntity is set, so the "AcDbEntity" marker does not stop the walk
            // itself. With 100 AcDbEntity, 8 0, 100 AcDbCircle the groups go in between the layer
            // and AcDbCircle. Extended data (codes from 1000) stops it as well.
            if (inEntity && (code == 100 || code >= 1000)) {
                insertAt = at;
                break;
            }
            if (code == 100 && value == "AcDbEntity") inEntity = true;
            at = valueEnd + 1;
        }
        // The groups are first written at the end, to get the writer's own formatting, then cut
        // off and moved. The insertion point is never beyond this end, so it is still valid after
        // the cut.
        const size_t end = text.size();
        // The count is the size of the data in bytes before it is split into chunks, not the
        // number of chunks.
        m_w.group(hostdb::dxf::kProxyGraphicsCount, std::to_string(data.size()));
        for (const std::string& chunk : hostdb::dxf::proxyGraphicsChunks(data))
            m_w.group(hostdb::dxf::kProxyGraphicsChunk, chunk);
        const std::string groups = text.substr(end);
        text.resize(end);
        text.insert(insertAt, groups);
    }

    void xdata(const AcDbObject* obj)
    {
        for (const hostdb::PackedXData& packed : AcDbObjectAccess::xdata(obj)) {
            // Unpacking builds a resbuf chain that belongs to this loop, so it is released once
            // its items are written.
            resbuf* chain = packed.unpack();
            for (const resbuf* rb = chain; rb; rb = rb->rbnext) m_w.writeItem(*rb);
            acutRelRb(chain);
        }
    }

    void table(const char* name, AcDbObjectId tableId, bool dimStyles = false)
    {
        const AcDbSymbolTable* t = AcDbSymbolTable::cast(acdbObjectOf(tableId));
        m_w.group(0, "TABLE");
        m_w.group(2, name);
        // The handle drawn here comes from the same counter as those of the sub-entities, so each
        // empty table moves the later handles on by one.
        if (t == nullptr) {
            // A table the database does not keep (views, coordinate systems): empty, as readers expect it.
            m_w.groupHandle(5, fresh());
            m_w.groupHandle(330, 0);
            m_w.group(100, "AcDbSymbolTable");
            m_w.writeInt16(AcDb::kDxfInt16, 0);
            m_w.group(0, "ENDTAB");
            return;
        }
        {
            AcDbObjectAccess::ScopedRead read(t);
            t->dxfOutFields(&m_w);
            // Has to stand after the table's own groups and before its first record.
            if (dimStyles) m_w.group(100, "AcDbDimStyleTable");
        }
        for (const AcDbObjectId& id : t->recordIds()) {
            const AcDbObject* rec = acdbObjectOf(id);
            if (rec == nullptr || id.isErased()) continue;
            // Dimension style records carry their handle under group 105.
            if (dimStyles) m_w.renameCode(5, 105);
            record(rec);
            // Ends the renaming with the record: -1000 is no group code in use, so handles written
            // afterwards keep group 5.
            m_w.renameCode(-1000, 0);
        }
        m_w.group(0, "ENDTAB");
    }

    void tables()
    {
        table("VPORT", m_impl.viewportTable);
        table("LTYPE", m_impl.linetypeTable);
        table("LAYER", m_impl.layerTable);
        table("STYLE", m_impl.textStyleTable);
        // A null id leads table() to its empty branch. With a seed of 0x200 and the other tables
        // present, VIEW gets 0x200, UCS 0x201 and the first BLOCK 0x202.
        table("VIEW", AcDbObjectId::kNull);
        table("UCS", AcDbObjectId::kNull);
        table("APPID", m_impl.regAppTable);
        table("DIMSTYLE", m_impl.dimStyleTable, true);
        table("BLOCK_RECORD", m_impl.blockTable);
    }

    // A solid goes out as its faces, each a 3DFACE of the solid's owner under a handle of its own.
    void solidFaces(const AcDb3dSolid* solid)
    {
        AcDbObjectAccess::ScopedRead read(solid);
        AcDbVoidPtrArray faces;
        solid->explode(faces);
        // The owner is that of the solid, so the faces stand beside each other in the block. The
        // solid's own handle and extended data are not written.
        const Adesk::UInt64 owner = solid->ownerId().handle();
        for (void* p : faces) {
            const AcDbEntity* face = static_cast<AcDbEntity*>(p);
            hostdb::dxf::SubEntityFiler f(m_w, fresh(), owner);
            // The type name goes through the plain writer and not through f, which puts the handle
            // before the first string it gets; group 5 would then stand in front of group 0.
            m_w.writeString(AcDb::kDxfStart, face->isA()->dxfName());
            face->dxfOutFields(&f);
            // The exploded faces are in no database and belong to this loop.
            delete face;
        }
    }

    void entity(const AcDbEntity* ent)
    {
        // Must come before record(), or the solid would be written under its own type as well as
        // by its faces.
        if (const auto* solid = AcDb3dSolid::cast(ent)) {
            solidFaces(solid);
            return;
        }
        record(ent);
        AcDbObjectAccess::ScopedRead read(ent);
        std::vector<AcDbEntity*> subs;
        if (const auto* ref = AcDbBlockReference::cast(ent)) subs = ref->subEntities();
        const auto* heavy = AcDbHeavyPolylineBase::cast(ent);
        if (heavy) subs = heavy->subEntities();
        // A heavy polyline gets its SEQEND even without vertices, while a block reference without
        // attributes ends with its own record.
        if (subs.empty() && !heavy) return;
        const Adesk::UInt64 owner = ent->objectId().handle();
        const std::string layer = hostsys::toUtf8(hostdb::dxf::layerName(ent));
        for (const AcDbEntity* sub : subs) {
            // The sub-entity has no handle of its own: give it one and its owner's.
            hostdb::dxf::SubEntityFiler f(m_w, fresh(), owner);
            AcDbObjectAccess::ScopedRead read(sub);
            m_w.writeString(AcDb::kDxfStart, sub->isA()->dxfName());
            sub->dxfOutFields(&f);
            xdata(sub);
        }
        // The end marker draws a handle too: a block reference with two attributes uses three, two
        // for the attributes and one here.
        m_w.group(0, "SEQEND");
        m_w.groupHandle(5, fresh());
        m_w.groupHandle(330, owner);
        m_w.group(100, "AcDbEntity");
        m_w.group(8, layer);
    }

    AcDbExtents modelSpaceExtents() const
    {
        AcDbExtents all;
        const AcDbBlockTableRecord* rec = AcDbBlockTableRecord::cast(acdbObjectOf(m_impl.modelSpace));
        if (rec == nullptr) return all;
        for (const AcDbObjectId& id : rec->entityIds()) {
            const AcDbEntity* ent = AcDbEntity::cast(acdbObjectOf(id));
            if (ent == nullptr || id.isErased()) continue;
            AcDbObjectAccess::ScopedRead read(ent);
            AcDbExtents e;
            // Entities that cannot give extents are passed over. If none can, the result stays
            // invalid and the header falls back on the stored values.
            if (ent->getGeomExtents(e) == Acad::eOk) all.addExt(e);
        }
        return all;
    }

    void entities(AcDbObjectId block)
    {
        const AcDbBlockTableRecord* rec = AcDbBlockTableRecord::cast(acdbObjectOf(block));
        if (rec == nullptr) return;
        for (const AcDbObjectId& id : rec->entityIds()) {
            const AcDbEntity* ent = AcDbEntity::cast(acdbObjectOf(id));
            if (ent && !id.isErased()) entity(ent);
        }
    }

    void blocks()
    {
        const AcDbSymbolTable* t = AcDbSymbolTable::cast(acdbObjectOf(m_impl.blockTable));
        if (t == nullptr) return;
        for (const AcDbObjectId& id : t->recordIds()) {
            const AcDbBlockTableRecord* rec = AcDbBlockTableRecord::cast(acdbObjectOf(id));
            if (rec == nullptr || id.isErased()) continue;
            AcDbObjectAccess::ScopedRead read(rec);
            const std::string name = hostsys::toUtf8(rec->name());
            m_w.group(0, "BLOCK");
            m_w.groupHandle(5, fresh());
            // Both delimiters name the block's table record as owner, tying the definition to its
            // entry in the BLOCK_RECORD table.
            m_w.groupHandle(330, id.handle());
            m_w.group(100, "AcDbEntity");
            m_w.group(8, "0");
            m_w.group(100, "AcDbBlockBegin");
            m_w.group(2, name);
            m_w.writeInt16(AcDb::kDxfInt16, rec->isAnonymous() ? 1 : 0);
            m_w.writePoint3d(AcDb::kDxfXCoord, rec->origin());
            m_w.group(3, name);
            m_w.group(1, "");
            // Model space goes to the entities section.
            if (id != m_impl.modelSpace) entities(id);
            // Model space gets its delimiters as well, so its definition is there but empty.
            m_w.group(0, "ENDBLK");
            m_w.groupHandle(5, fresh());
            m_w.groupHandle(330, id.handle());
            m_w.group(100, "AcDbEntity");
            m_w.group(8, "0");
            m_w.group(100, "AcDbBlockEnd");
        }
    }

    // The named object dictionary first (readers take the first object as the root), then every other object
    // that is neither an entity nor part of a table.
    void objects()
    {
        if (const AcDbObject* nod = acdbObjectOf(m_impl.namedObjects)) record(nod);
        for (auto& [h, stub] : m_impl.stubs) {
            const AcDbObject* obj = stub->obj;
            // The root dictionary was written above, and a second record would repeat its handle.
            if (obj == nullptr || stub->erased || AcDbObjectId(stub.get()) == m_impl.namedObjects) continue;
            // Entities were reached through their blocks and table records through their tables.
            if (AcDbEntity::cast(obj) || AcDbSymbolTable::cast(obj) || AcDbSymbolTableRecord::cast(obj)) continue;
            // Without a DXF name there is nothing to put in group 0, so such an object is left
            // out.
            if (*dxfNameOf(obj) == 0) continue;
            record(obj);
        }
    }

    AcDbDatabase* m_db;
    AcDbDatabaseImpl& m_impl;
    AcDbDxfTextWriter m_w;
    // A copy of the database's seed, which the export itself does not advance.
    Adesk::UInt64 m_next;
};

}  // namespace

// The unnamed parameters have no effect: precision and version asked for do not change the output.
Acad::ErrorStatus AcDbDatabase::dxfOut(const ACHAR* fileName, int, AcDb::AcDbDwgVersion, bool)
{
    if (fileName == nullptr || *fileName == 0) return Acad::eInvalidInput;
    Writer w(this);
    std::string header, body;
    w.run(header, body);
    // Tested before the file is touched, so a failed export leaves an existing file as it was.
    if (w.status() != Acad::eOk) return w.status();
    std::wstring message;
    // The header was built last but goes first; the body already ends with the EOF group.
    if (!hostdb::dxf::writeFileAtomically(fileName, {header, body}, message)) {
        impl().fileError = message;
        return Acad::eFileAccessErr;
    }
    return Acad::eOk;
}
