#include "db/AcDbAds.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/internal/DbImpl.h"

Acad::ErrorStatus acdbGetAdsName(ads_name objName, AcDbObjectId objId)
{
    objName[0] = reinterpret_cast<Adesk::LongPtr>(objId.stub());
    objName[1] = 0;
    return objId.isNull() ? Acad::eNullObjectId : Acad::eOk;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const ads_name objName)
{
    objId = AcDbObjectId(reinterpret_cast<AcDbStub*>(objName[0]));
    return objId.isNull() ? Acad::eNullObjectId : Acad::eOk;
}

namespace {
AcDbDatabase* working() { return acdbHostApplicationServices()->workingDatabase(); }

int answer(AcDbObjectId id, ads_name result)
{
    if (id.isNull()) {
        ads_name_clear(result);
        return RTERROR;
    }
    acdbGetAdsName(result, id);
    return RTNORM;
}
}  // namespace

int acdbEntLast(ads_name result)
{
    AcDbDatabase* db = working();
    return answer(db ? db->lastEntity() : AcDbObjectId(), result);
}

int acdbEntNext(const ads_name ent, ads_name result)
{
    AcDbObjectId after;
    if (ent != nullptr)
        acdbGetObjectId(after, ent);
    AcDbDatabase* db = after.isNull() ? working() : after.database();
    return answer(db ? db->entityAfter(after) : AcDbObjectId(), result);
}

int acdbEntDel(const ads_name ent)
{
    AcDbObjectId id;
    if (acdbGetObjectId(id, ent) != Acad::eOk)
        return RTERROR;
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForWrite, true) != Acad::eOk)
        return RTERROR;
    Acad::ErrorStatus es = e->erase(!e->isErased());
    e->close();
    return es == Acad::eOk ? RTNORM : RTERROR;
}

int acdbHandEnt(const ACHAR* handle, ads_name entres)
{
    AcDbDatabase* db = working();
    AcDbHandle h;
    AcDbObjectId id;
    if (db == nullptr || !h.setFromText(handle) || db->getAcDbObjectId(id, false, h) != Acad::eOk || id.isErased() ||
        !id.isValid())
        return answer(AcDbObjectId(), entres);
    return answer(id, entres);
}

Acad::ErrorStatus acdbRegisterApp(AcDbDatabase* db, const ACHAR* appName)
{
    if (db == nullptr)
        return Acad::eNoDatabase;
    if (appName == nullptr || *appName == 0)
        return Acad::eInvalidInput;
    AcDbRegAppTable* table = nullptr;
    Acad::ErrorStatus es = db->getRegAppTable(table, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    if (table->has(appName)) {
        table->close();
        return Acad::eOk;
    }
    if ((es = table->upgradeOpen()) != Acad::eOk) {
        table->close();
        return es;
    }
    auto* rec = new AcDbRegAppTableRecord();
    es = rec->setName(appName);
    if (es == Acad::eOk)
        es = table->add(rec);
    if (es == Acad::eOk)
        rec->close();
    else
        delete rec;
    table->close();
    return es;
}

int acdbRegApp(const ACHAR* appname) { return acdbRegisterApp(working(), appname) == Acad::eOk ? RTNORM : RTERROR; }
