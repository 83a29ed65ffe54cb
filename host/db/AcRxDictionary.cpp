/*
 * Maps names to runtime objects and builds the process-wide registries on top of that map. The
 * system registry is created on first request and holds two nested dictionaries, one for classes
 * and one for services, which the accessor functions fetch once and cache. Whether a dictionary
 * owns its entries depends on m_deletesObjects, and this decides who must delete an object that is
 * replaced or removed.
 */
#include "db/AcRxDictionary.h"

AcRxDictionary::~AcRxDictionary()
{
    if (m_deletesObjects)
        for (auto& [key, object] : m_entries) delete object;
}

AcRxClass* AcRxDictionary::desc()
{
    // The static local registers the class once, on the first call; a second newAcRxClass under
    // the same name would abort.
    static AcRxClass* cls =
        newAcRxClass(ACRX_T("AcRxDictionary"), ACRX_T("AcRxObject"), 0, 0, 0, nullptr, ACRX_T(""), ACRX_T(""));
    return cls;
}
AcRxClass* AcRxDictionary::isA() const { return AcRxDictionary::desc(); }

AcRxObject* AcRxDictionary::at(const ACHAR* key) const
{
    // A std::wstring key cannot be built from a null pointer, so null is answered before the
    // lookup.
    if (key == nullptr) return nullptr;
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : it->second;
}

AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* object)
{
    // operator[] enters a null slot for a new key, so old is null then and deleting it does
    // nothing.
    AcRxObject*& slot = m_entries[key];
    AcRxObject* old = slot;
    slot = object;
    // Putting the same object again must not delete it, since the slot still points to it.
    if (m_deletesObjects && old != object) {
        delete old;
        return nullptr;
    }
    return old;
}

AcRxObject* AcRxDictionary::remove(const ACHAR* key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return nullptr;
    AcRxObject* old = it->second;
    m_entries.erase(it);
    if (m_deletesObjects) {
        delete old;
        // An owning dictionary returns null here just as for a missing key, because the object is
        // already gone.
        return nullptr;
    }
    return old;
}

AcRxDictionaryIterator* AcRxDictionary::newIterator() const { return new AcRxDictionaryIterator(*this); }

// Walks the entries in key order. The dictionary must outlive the iterator, and the current entry
// must not be removed during the walk, as erasing it invalidates m_it.
AcRxDictionaryIterator::AcRxDictionaryIterator(const AcRxDictionary& dict) : m_dict(dict), m_it(dict.m_entries.begin())
{}
bool AcRxDictionaryIterator::done() const { return m_it == m_dict.m_entries.end(); }
bool AcRxDictionaryIterator::next()
{
    if (!done()) ++m_it;
    return !done();
}
const ACHAR* AcRxDictionaryIterator::key() const { return done() ? nullptr : m_it->first.c_str(); }
AcRxObject* AcRxDictionaryIterator::object() const { return done() ? nullptr : m_it->second; }

// The registries are built on first use so that classes registering at library load find them.
AcRxDictionary* acrxSysRegistry()
{
    static AcRxDictionary* registry = [] {
        auto* reg = new AcRxDictionary();
        reg->atPut(ACRX_CLASS_DICTIONARY, new AcRxDictionary());
        auto* services = new AcRxDictionary();
        // Services are owned by their dictionary. The class dictionary keeps the default of false,
        // as deleteAcRxClass deletes the class itself after taking it out.
        services->setDeletesObjects(true);
        reg->atPut(ACRX_SERVICE_DICTIONARY, services);
        return reg;
    }();
    return registry;
}

AcRxDictionary* acrxClassDictionaryPtr()
{
    static AcRxDictionary* dict = static_cast<AcRxDictionary*>(acrxSysRegistry()->at(ACRX_CLASS_DICTIONARY));
    return dict;
}

AcRxDictionary* acrxServiceDictionaryPtr()
{
    static AcRxDictionary* dict = static_cast<AcRxDictionary*>(acrxSysRegistry()->at(ACRX_SERVICE_DICTIONARY));
    return dict;
}

AcRxClass* AcRxService::desc()
{
    static AcRxClass* cls =
        newAcRxClass(ACRX_T("AcRxService"), ACRX_T("AcRxObject"), 0, 0, 0, nullptr, ACRX_T(""), ACRX_T(""));
    return cls;
}
AcRxClass* AcRxService::isA() const { return AcRxService::desc(); }

AcRxObject* acrxRegisterService(const ACHAR* serviceName)
{
    AcRxDictionary* services = acrxServiceDictionaryPtr();
    // Registering a name twice gives the first service back, so atPut never replaces and deletes
    // one that others may hold.
    if (AcRxObject* existing = services->at(serviceName)) return existing;
    auto* service = new AcRxService();
    services->atPut(serviceName, service);
    return service;
}

bool acrxServiceIsRegistered(const ACHAR* serviceName) { return acrxServiceDictionaryPtr()->has(serviceName); }
