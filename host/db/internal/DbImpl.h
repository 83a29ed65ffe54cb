#pragma once
// The database's inside: stubs (what an id points at), the handle map and the header variables.
#include "db/AcCmColor.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "db/internal/ReferenceIndex.h"
#include "db/internal/SpaceEntityIndex.h"
#include "db/internal/SpatialIndex.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AcDbBoundaryTracer;
class AcDbUndoFile;

// One per object of a database, alive as long as the database: the id is its address.
class AcDbStub {
public:
    AcDbDatabase* db = nullptr;
    AcDbObject* obj = nullptr;
    AcDbHandle handle;
    bool erased = false;
    bool reached = false;      // scratch mark of the drawing-file writer's walk from the roots
    std::uint32_t writes = 0;  // writes of the object (and, for an entity, of the entities it owns) so far
    bool unappended = false;   // its creation was undone: gone until a redo
    std::uint64_t undoGroup = 0;  // the undo group that last recorded the object
};

struct AcDbDatabaseImpl {
    explicit AcDbDatabaseImpl(AcDbDatabase* owner);
    ~AcDbDatabaseImpl();

    AcDbDatabase* self;
    std::map<Adesk::UInt64, std::unique_ptr<AcDbStub>> stubs;  // by handle, so in creation order
    Adesk::UInt64 handseed = 1;
    mutable std::vector<AcDbDatabaseReactor*> reactors;
    std::wstring fileName;
    std::wstring fileError;

    // Roots.
    AcDbObjectId blockTable, layerTable, linetypeTable, textStyleTable, dimStyleTable, regAppTable, viewportTable;
    AcDbObjectId namedObjects, groups, modelSpace, paperSpace, layerZero, byLayer, byBlock, continuous;

    // Header variables.
    AcDbObjectId clayer, celtype, textstyle, dimstyle;
    AcCmColor cecolor;
    AcDb::LineWeight celweight = AcDb::kLnWtByLayer;
    double celtscale = 1.0, ltscale = 1.0, textsize = 2.5, pdsize = 0.0;
    bool tilemode = true;
    AcGePoint3d extmin{1e20, 1e20, 1e20}, extmax{-1e20, -1e20, -1e20}, insbase;
    Adesk::Int16 pdmode = 0, luprec = 4;
    // Header variables of a DXF file that the database does not use ($INSUNITS, ...), kept as the file had
    // them so that they are written back: the name, then each group's code and value.
    struct KeptHeaderVariable {
        std::wstring name;
        std::vector<std::pair<int, std::wstring>> groups;
    };
    std::vector<KeptHeaderVariable> keptHeader;

    hostdb::ReferenceIndex referenceIndex;
    hostdb::SpatialIndex spatialIndex;
    hostdb::SpaceEntityIndex spaceEntityIndex;
    // Moves with every write that can change what other entities show: an entity of a block, a block, a
    // text or dimension style.
    std::uint64_t sharedGeometryWrites = 0;
    // The boundary tracer of the last boundary pick, kept while its set and their geometry stay the same.
    std::shared_ptr<AcDbBoundaryTracer> boundaryTracer;
    // The document's undo file (its records name this database's stubs).
    std::unique_ptr<AcDbUndoFile> undoFile;

    // After an object of the database was written (closed or downgraded from write): the writes counts and
    // the picks' index follow.
    void objectWritten(AcDbObject* obj);

    AcDbStub* newStub(Adesk::UInt64 handle);
    AcDbStub* stubFor(Adesk::UInt64 handle) const;
    // Adds a new object under a given handle (readers of files that carry handles): the stub reserved for the
    // handle, or a new one. The object is left open for write. Refused when the handle holds an object.
    Acad::ErrorStatus adopt(AcDbObject* obj, Adesk::UInt64 handle, AcDbObjectId& id);
    // Swaps the whole contents with another database (reading into a scratch database, then taking it over).
    void swapContents(AcDbDatabaseImpl& other);
    void deleteObjects();
};

// Every live database (for the open-object check).
std::vector<AcDbDatabaseImpl*>& acdbLiveDatabases();

// Access to an object's bookkeeping for the database's own work (filing, cloning, notifications).
struct AcDbObjectAccess {
    static AcDbStub* stub(const AcDbObject* obj) { return obj->m_stub; }
    static void attach(AcDbObject* obj, AcDbStub* stub)
    {
        obj->m_stub = stub;
        stub->obj = obj;
    }
    static void setNew(AcDbObject* obj, bool isNew) { obj->m_newObject = isNew; }
    static void setOwnerRaw(AcDbObject* obj, AcDbObjectId owner) { obj->m_ownerId = owner; }
    static hostdb::OpenCount& writers(AcDbObject* obj) { return obj->m_writers; }
    static bool isOpen(const AcDbObject* obj) { return obj->m_readers + obj->m_writers + obj->m_notifiers > 0; }
    static std::wstring openDescription(const AcDbObject* obj);
    // The open protocol behind acdbOpenObject (the class check is the caller's).
    static Acad::ErrorStatus open(AcDbObject* obj, AcDb::OpenMode mode, bool openErased);
    // Close-time notifications of a write: database reactors, transient and persistent object reactors.
    static void notifyAfterWrite(AcDbObject* obj, bool appended, bool erasedChanged, bool erasing, bool modified,
                                 bool xdataModified);
    // An undo took the object's creation back (unappended) or a redo made it again.
    static void notifyAppendUndone(AcDbObject* obj, bool unappended);
    // Lets the database write into an object without opening it (filing, cloning); no notification. In an
    // undo group the object's state is filed first.
    static void fileForUndo(AcDbObject* obj);
    struct ScopedWrite {
        explicit ScopedWrite(AcDbObject* o) : obj(o)
        {
            ++obj->m_writers;
            fileForUndo(obj);
        }
        ~ScopedWrite() { --obj->m_writers; }
        AcDbObject* obj;
    };
    struct ScopedRead {
        explicit ScopedRead(const AcDbObject* o) : obj(const_cast<AcDbObject*>(o)) { ++obj->m_readers; }
        ~ScopedRead() { --obj->m_readers; }
        AcDbObject* obj;
    };
    static const std::vector<hostdb::PackedXData>& xdata(const AcDbObject* obj) { return obj->m_xdata; }
    static std::vector<hostdb::PackedXData>& xdata(AcDbObject* obj) { return obj->m_xdata; }
    static void clearModified(AcDbObject* obj)
    {
        obj->m_modified = false;
        obj->m_modifiedXData = false;
    }
};

// The object behind an id without the open protocol (null for null or dangling ids).
inline AcDbObject* acdbObjectOf(AcDbObjectId id) { return id.stub() ? id.stub()->obj : nullptr; }

// Records a failed open-mode assertion (shown by acdbAssertionFailures).
void acdbRecordAssertionFailure(const std::wstring& what);

// Case-insensitive key comparison of tables and dictionaries.
bool acdbNamesEqual(const std::wstring& a, const ACHAR* b);
