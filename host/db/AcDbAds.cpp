/*
 * Converts between entity names and object ids and builds the function-level calls on that. A name
 * holds the id's stub pointer as an integer in its first slot and zero in its second, so the
 * all-zero name and the null id stand for each other. The calls that hand back an entity end in
 * answer(), which turns a null id into a cleared name and RTERROR. Application registration opens
 * the table of the given database, while the line intersection is plain geometry and needs no
 * database.
 */
#include "db/AcDbAds.h"

#include "ge/AcGePoint.h"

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
    // The status is ignored because a null id is a valid start: a null pointer and a zero name
    // both ask for the first entity.
    if (ent != nullptr) acdbGetObjectId(after, ent);
    // A given entity is followed in its own database, which need not be the working one.
    AcDbDatabase* db = after.isNull() ? working() : after.database();
    return answer(db ? db->entityAfter(after) : AcDbObjectId(), result);
}

int acdbEntDel(const ads_name ent)
{
    AcDbObjectId id;
    if (acdbGetObjectId(id, ent) != Acad::eOk) return RTERROR;
    AcDbEntity* e = nullptr;
    // Erased entities must open too, since the next step toggles the erased state and may have to
    // bring one back.
    if (acdbOpenAcDbEntity(e, id, AcDb::kForWrite, true) != Acad::eOk) return RTERROR;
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
    if (db == nullptr) return Acad::eNoDatabase;
    if (appName == nullptr || *appName == 0) return Acad::eInvalidInput;
    AcDbRegAppTable* table = nullptr;
    Acad::ErrorStatus es = db->getRegAppTable(table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    if (table->has(appName)) {
        table->close();
        return Acad::eOk;
    }
    // The table is opened for read first and upgraded only when the name is missing, so
    // registering a known name needs no write access.
    if ((es = table->upgradeOpen()) != Acad::eOk) {
        table->close();
        return es;
    }
    auto* rec = new AcDbRegAppTableRecord();
    es = rec->setName(appName);
    if (es == Acad::eOk) es = table->add(rec);
    // Once added, the record belongs to the table and is only closed; before that it is still
    // owned here and must be deleted.
    if (es == Acad::eOk)
        rec->close();
    else
        delete rec;
    table->close();
    return es;
}

int acdbRegApp(const ACHAR* appname) { return acdbRegisterApp(working(), appname) == Acad::eOk ? RTNORM : RTERROR; }

int acdbInters(const ads_point from1, const ads_point to1, const ads_point from2, const ads_point to2, int teston,
               ads_point result)
{
    const AcGePoint3d p(from1[0], from1[1], from1[2]), q(from2[0], from2[1], from2[2]);
    const AcGeVector3d u = AcGePoint3d(to1[0], to1[1], to1[2]) - p, v = AcGePoint3d(to2[0], to2[1], to2[2]) - q;
    const AcGeVector3d n = u.crossProduct(v);
    const double nn = n.dotProduct(n);
    const double tol = AcGeContext::gTol.equalPoint();
    // nn equals |u|²|v|² times the squared sine of the angle, so this relative test rejects sines
    // up to 1e-10 whatever the lengths, and keeps the divisions below away from zero.
    if (u.length() <= tol || v.length() <= tol || nn <= 1e-20 * u.dotProduct(u) * v.dotProduct(v)) return RTNONE;
    // Parameters of the closest points of the two lines; they meet when those points coincide.
    const AcGeVector3d w = q - p;
    // With p (0,0,0), u (2,0,0), q (1,-1,0), v (0,4,0): n is (0,0,8), nn 64, s = 32/64 = 0.5 and t
    // = 16/64 = 0.25, both giving the point (1,0,0).
    const double s = w.crossProduct(v).dotProduct(n) / nn;
    const double t = w.crossProduct(u).dotProduct(n) / nn;
    const AcGePoint3d a = p + u * s, b = q + v * t;
    if (a.distanceTo(b) > tol) return RTNONE;
    // Dividing by the length turns the distance tolerance into a parameter tolerance, so both
    // segments may be overshot by the same distance.
    const double su = tol / u.length(), tv = tol / v.length();
    if (teston && (s < -su || s > 1 + su || t < -tv || t > 1 + tv)) return RTNONE;
    result[0] = a.x;
    result[1] = a.y;
    result[2] = a.z;
    return RTNORM;
}
