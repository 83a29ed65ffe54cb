// A module that deletes its runtime class at unload takes the class's code with it. Every live object of
// the class (or of a class derived from it) in every open database therefore becomes a proxy holding the
// object's filed data first, so the drawing can still be saved unchanged; read again with the module
// loaded, the records are real objects again.
#include "db/AcDbProxy.h"

#include "db/AcDbDwgMemoryFiler.h"
#include "db/dxf/internal/ProxyGraphics.h"
#include "db/internal/ClassUnload.h"
#include "db/internal/DbImpl.h"

namespace {

AcDbProxyClassInfo infoOf(const AcRxClass* cls)
{
    AcDbProxyClassInfo info;
    info.className = cls->name();
    info.dxfName = cls->dxfName();
    info.appName = cls->appName();
    info.proxyFlags = cls->proxyFlags();
    int maint = 0;
    info.dwgVersion = cls->getClassVersion(maint);
    info.maintenanceVersion = maint;
    return info;
}

// The object filed out and read into a proxy of its own class; null when its filing fails.
AcDbObject* proxyFor(AcDbObject* obj, AcDbDatabase* db)
{
    AcDbDwgMemoryFiler out(AcDb::kFileFiler, db, AcDbDwgMemoryFiler::kSessionIds);
    {
        AcDbObjectAccess::ScopedRead read(obj);
        if (obj->dwgOutFields(&out) != Acad::eOk || out.filerStatus() != Acad::eOk) return nullptr;
    }
    const AcDbProxyClassInfo info = infoOf(obj->isA());
    AcDbObject* proxy = nullptr;
    if (auto* ent = AcDbEntity::cast(obj)) {
        auto* p = new AcDbProxyEntity();
        p->setClassInfo(info);
        // What it draws is recorded while its class's code is still there, so that it stays visible.
        AcDbObjectAccess::ScopedRead read(obj);
        p->setGraphics(hostdb::dxf::proxyGraphicsOf(ent, db));
        proxy = p;
    } else {
        auto* p = new AcDbProxyObject();
        p->setClassInfo(info);
        proxy = p;
    }
    AcDbDwgMemoryFiler in(out.buffer().data(), out.buffer().size(), AcDb::kFileFiler, db,
                          AcDbDwgMemoryFiler::kSessionIds);
    AcDbObjectAccess::ScopedWrite write(proxy);
    if (proxy->dwgInFields(&in) != Acad::eOk) {
        delete proxy;
        return nullptr;
    }
    return proxy;
}

}  // namespace

void acdbProxyInstancesOf(const AcRxClass* cls)
{
    for (AcDbDatabaseImpl* d : acdbLiveDatabases()) {
        for (auto& [handle, stub] : d->stubs) {
            AcDbObject* obj = stub->obj;
            if (obj == nullptr || obj->isAProxy() || !obj->isA() || !obj->isA()->isDerivedFrom(cls)) continue;
            // An object still open belongs to the module's running code; it is left alone.
            if (AcDbObjectAccess::isOpen(obj)) continue;
            AcDbObject* proxy = proxyFor(obj, d->self);
            if (proxy == nullptr) continue;
            stub->obj = nullptr;
            delete obj;
            AcDbObjectAccess::attach(proxy, stub.get());
            AcDbObjectAccess::clearModified(proxy);
        }
    }
}
