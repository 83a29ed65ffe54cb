#pragma once
// A drawing: every object of it (tables, dictionaries, entities) by id and handle, the header variables, and
// the drawing file. The database owns its objects; callers reach them through ids and the open functions.
#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "db/AcRxObject.h"
#include "db/AcadErrorStatus.h"
#include "ge/AcGePoint.h"

#include <memory>
#include <string>

class AcDbObject;
class AcDbEntity;
class AcDbDatabaseReactor;
class AcDbIdMapping;
class AcDbSymbolTable;
class AcDbBlockTable;
class AcDbLayerTable;
class AcDbLinetypeTable;
class AcDbTextStyleTable;
class AcDbDimStyleTable;
class AcDbRegAppTable;
class AcDbViewportTable;
class AcDbDictionary;
class AcDbLayoutManager;
class AcCmColor;
class AcGeMatrix3d;
struct AcDbDatabaseImpl;

class AcDbDatabase : public AcRxObject {
public:
    // buildDefaultDrawing: the tables, *Model_Space, *Paper_Space, layer "0", linetypes ByBlock, ByLayer and
    // Continuous, text and dimension style "Standard", application "ACAD", viewport "*Active" and the named
    // object dictionary with "ACAD_GROUP" and "ACAD_LAYOUT" (layouts "Model" and "Layout1"). Without it the database is empty until readDwgFile fills it.
    explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
    ~AcDbDatabase() override;
    static AcRxClass* desc();
    AcRxClass* isA() const override;
    AcDbDatabase(const AcDbDatabase&) = delete;
    AcDbDatabase& operator=(const AcDbDatabase&) = delete;

    // Adds a new object (owner set by the caller), gives it a handle and leaves it open for write.
    Acad::ErrorStatus addAcDbObject(AcDbObject* pObj);
    Acad::ErrorStatus addAcDbObject(AcDbObjectId& objId, AcDbObject* pObj);

    // Tables and dictionaries.
    Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& pTable, AcDb::OpenMode mode);
    Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& pTable, AcDb::OpenMode mode);
    Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& pTable, AcDb::OpenMode mode);
    Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& pTable, AcDb::OpenMode mode);
    Acad::ErrorStatus getSymbolTable(AcDbDimStyleTable*& pTable, AcDb::OpenMode mode);
    Acad::ErrorStatus getSymbolTable(AcDbRegAppTable*& pTable, AcDb::OpenMode mode);
    Acad::ErrorStatus getSymbolTable(AcDbViewportTable*& pTable, AcDb::OpenMode mode);
    Acad::ErrorStatus getBlockTable(AcDbBlockTable*& pTable, AcDb::OpenMode mode)
    {
        return getSymbolTable(pTable, mode);
    }
    Acad::ErrorStatus getLayerTable(AcDbLayerTable*& pTable, AcDb::OpenMode mode)
    {
        return getSymbolTable(pTable, mode);
    }
    Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& pTable, AcDb::OpenMode mode)
    {
        return getSymbolTable(pTable, mode);
    }
    Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& pTable, AcDb::OpenMode mode)
    {
        return getSymbolTable(pTable, mode);
    }
    Acad::ErrorStatus getDimStyleTable(AcDbDimStyleTable*& pTable, AcDb::OpenMode mode)
    {
        return getSymbolTable(pTable, mode);
    }
    Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& pTable, AcDb::OpenMode mode)
    {
        return getSymbolTable(pTable, mode);
    }
    Acad::ErrorStatus getViewportTable(AcDbViewportTable*& pTable, AcDb::OpenMode mode)
    {
        return getSymbolTable(pTable, mode);
    }
    AcDbObjectId blockTableId() const;
    AcDbObjectId layerTableId() const;
    AcDbObjectId linetypeTableId() const;
    AcDbObjectId textStyleTableId() const;
    AcDbObjectId dimStyleTableId() const;
    AcDbObjectId regAppTableId() const;
    AcDbObjectId viewportTableId() const;
    Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& pDict, AcDb::OpenMode mode);
    AcDbObjectId namedObjectsDictionaryId() const;
    Acad::ErrorStatus getGroupDictionary(AcDbDictionary*& pDict, AcDb::OpenMode mode);
    AcDbObjectId groupDictionaryId() const;
    // "ACAD_LAYOUT" of the named-object dictionary (AcDbLayout.h).
    Acad::ErrorStatus getLayoutDictionary(AcDbDictionary*& pDict, AcDb::OpenMode mode);
    AcDbObjectId layoutDictionaryId() const;

    // Spaces: the current one is model space while TILEMODE is 1, else paper space.
    AcDbObjectId currentSpaceId() const;
    AcDbObjectId modelSpaceId() const;
    AcDbObjectId paperSpaceId() const;

    // Handles. With createIfNotFound an unknown handle is reserved for an object added later (filing).
    Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& retId, bool createIfNotFound, const AcDbHandle& objHandle,
                                      Adesk::UInt32 xRefId = 0);
    AcDbHandle handseed() const;

    // Creation order of the entities of model space and paper space (acdbEntNext/acdbEntLast, "X" selection).
    AcDbObjectId entityAfter(AcDbObjectId id) const;
    AcDbObjectId lastEntity() const;

    // Header variables.
    AcDbObjectId clayer() const;
    // Refuses a null id, an id that is not a layer of this database, and a frozen layer.
    Acad::ErrorStatus setClayer(AcDbObjectId objId);
    AcDbObjectId celtype() const;
    Acad::ErrorStatus setCeltype(AcDbObjectId objId);
    AcCmColor cecolor() const;
    Acad::ErrorStatus setCecolor(const AcCmColor& color);
    AcDb::LineWeight celweight() const;
    Acad::ErrorStatus setCelweight(AcDb::LineWeight weight);
    double celtscale() const;
    Acad::ErrorStatus setCeltscale(double scale);
    double ltscale() const;
    Acad::ErrorStatus setLtscale(double scale);
    AcDbObjectId textstyle() const;
    Acad::ErrorStatus setTextstyle(AcDbObjectId objId);
    AcDbObjectId dimstyle() const;
    Acad::ErrorStatus setDimstyle(AcDbObjectId objId);
    double textsize() const;
    Acad::ErrorStatus setTextsize(double size);
    bool tilemode() const;
    Acad::ErrorStatus setTilemode(bool mode);
    AcGePoint3d extmin() const;
    AcGePoint3d extmax() const;
    Acad::ErrorStatus setExtmin(const AcGePoint3d& pt);
    Acad::ErrorStatus setExtmax(const AcGePoint3d& pt);
    // Recomputes EXTMIN/EXTMAX from the entities of the current space (bestFit is accepted for compatibility).
    Acad::ErrorStatus updateExt(bool bestFit = false);
    AcGePoint3d insbase() const;
    Acad::ErrorStatus setInsbase(const AcGePoint3d& pt);
    Adesk::Int16 pdmode() const;
    Acad::ErrorStatus setPdmode(Adesk::Int16 mode);
    double pdsize() const;
    Acad::ErrorStatus setPdsize(double size);
    Adesk::Int16 luprec() const;
    Acad::ErrorStatus setLuprec(Adesk::Int16 prec);
    AcDbObjectId layerZero() const;
    AcDbObjectId byLayerLinetype() const;
    AcDbObjectId byBlockLinetype() const;
    AcDbObjectId continuousLinetype() const;

    // Reactors (the caller owns them; they get goodbye when the database is destroyed).
    void addReactor(AcDbDatabaseReactor* pReactor) const;
    void removeReactor(AcDbDatabaseReactor* pReactor) const;

    // The drawing file (the host's own format). A failed read changes nothing in memory and answers a status;
    // fileErrorMessage() then names the file and the problem.
    Acad::ErrorStatus readDwgFile(const ACHAR* fileName, int shmode = 0x20, bool bAllowCPConversion = false,
                                  const wchar_t* wszPassword = nullptr);
    // Writes a temporary file beside the target and renames it over; with bBakAndRename an existing file is
    // kept as <name>.bak. A failed save leaves the old file untouched.
    Acad::ErrorStatus saveAs(const ACHAR* fileName, bool bBakAndRename = true,
                             AcDb::AcDbDwgVersion dwgVer = AcDb::kDHL_CURRENT, const void* pSecParams = nullptr);
    Acad::ErrorStatus save();
    Acad::ErrorStatus getFilename(const ACHAR*& pOutput) const;
    const ACHAR* fileErrorMessage() const;
    bool isDwgReadComplete() const { return true; }
    Acad::ErrorStatus closeInput(bool bCloseFile = true) { return Acad::eOk; }

    // The exchange format: ASCII DXF R2018 in UTF-8 out (written to a temporary file and renamed over); in, ASCII
    // DXF R12 to R2018 (older files' texts decoded from their code page). A refused file changes nothing in
    // memory; fileErrorMessage() then names the file and the line where it broke.
    Acad::ErrorStatus dxfOut(const ACHAR* fileName, int precision = 16,
                             AcDb::AcDbDwgVersion dwgVer = AcDb::kDHL_CURRENT, bool saveThumbnailImage = false);
    Acad::ErrorStatus dxfIn(const ACHAR* dxfFilename, const ACHAR* logFilename = nullptr);

    // Copies into a new database (the caller owns it): the whole drawing, one block's contents as model space,
    // or the given entities with the base point as INSBASE.
    Acad::ErrorStatus wblock(AcDbDatabase*& pOutputDb);
    Acad::ErrorStatus wblock(AcDbDatabase*& pOutputDb, AcDbObjectId blockId);
    Acad::ErrorStatus wblock(AcDbDatabase*& pOutputDb, const AcDbObjectIdArray& outObjIds,
                             const AcGePoint3d& basePoint);
    // Copies the source's model space into a block definition of that name (redefining an existing one),
    // with the tables records and objects it refers to (existing records of the same name are kept).
    Acad::ErrorStatus insert(AcDbObjectId& blockId, const ACHAR* pBlockName, AcDbDatabase* pDb,
                             bool preserveSourceDatabase = true);
    Acad::ErrorStatus insert(AcDbObjectId& blockId, const ACHAR* pSourceBlockName, const ACHAR* pDestinationBlockName,
                             AcDbDatabase* pDb, bool preserveSourceDatabase = true);
    // Copies the source's model space into this model space, transformed.
    Acad::ErrorStatus insert(const AcGeMatrix3d& xform, AcDbDatabase* pDb, bool preserveSourceDatabase = true);
    // Copies within this database: the objects (and what they own) get the owner; references among the copies
    // are translated through idMap.
    Acad::ErrorStatus deepCloneObjects(const AcDbObjectIdArray& objectIds, const AcDbObjectId& owner,
                                       AcDbIdMapping& idMap, bool deferXlation = false);
    // Copies into this database from another one; duplicate symbol table records follow drc.
    Acad::ErrorStatus wblockCloneObjects(const AcDbObjectIdArray& objectIds, const AcDbObjectId& owner,
                                         AcDbIdMapping& idMap, AcDb::DuplicateRecordCloning drc,
                                         bool deferXlation = false);

    // Linetype definitions from a .lin file; a linetype already present keeps its definition.
    Acad::ErrorStatus loadLineTypeFile(const ACHAR* ltn, const ACHAR* filename);

    // Host-internal state (objects, stubs, handle map).
    AcDbDatabaseImpl& impl() const { return *m_impl; }

private:
    std::unique_ptr<AcDbDatabaseImpl> m_impl;
};

// The application services: the working database the open functions and new entities default to.
class AcDbHostApplicationServices {
public:
    virtual ~AcDbHostApplicationServices() = default;
    AcDbDatabase* workingDatabase() const { return m_workingDb; }
    void setWorkingDatabase(AcDbDatabase* pDatabase) { m_workingDb = pDatabase; }
    // Layouts by name (AcDbLayout.h).
    AcDbLayoutManager* layoutManager() const;

private:
    AcDbDatabase* m_workingDb = nullptr;
};

AcDbHostApplicationServices* acdbHostApplicationServices();
// The document layer may install its own services object (the previous one is returned, not deleted).
AcDbHostApplicationServices* acdbSetHostApplicationServices(AcDbHostApplicationServices* services);
// Module-level form of loadLineTypeFile on the working database.
Acad::ErrorStatus acdbLoadLineTypeFile(const ACHAR* ltname, const ACHAR* fname, AcDbDatabase* pDb = nullptr);
