#pragma once
// Named registries of runtime objects: the system registry holds "ClassDictionary" (every AcRxClass by name)
// and "ServiceDictionary" (services plug-ins register so others can find them).
#include "db/AcRxObject.h"

#include <map>
#include <memory>
#include <string>

class AcRxDictionaryIterator;

class AcRxDictionary : public AcRxObject {
public:
    AcRxDictionary() = default;
    ~AcRxDictionary() override;
    static AcRxClass* desc();
    AcRxClass* isA() const override;

    AcRxObject* at(const ACHAR* key) const;
    // Enters the object and returns what was there before (the caller owns it), or null.
    AcRxObject* atPut(const ACHAR* key, AcRxObject* object);
    bool has(const ACHAR* key) const { return at(key) != nullptr; }
    // Takes the entry out and returns it (the caller owns it), or null.
    AcRxObject* remove(const ACHAR* key);
    unsigned int numEntries() const { return static_cast<unsigned int>(m_entries.size()); }
    // Whether removing or replacing deletes the old object (the system registry's dictionaries do not).
    void setDeletesObjects(bool deletes) { m_deletesObjects = deletes; }
    AcRxDictionaryIterator* newIterator() const;

private:
    friend class AcRxDictionaryIterator;
    std::map<std::wstring, AcRxObject*> m_entries;
    bool m_deletesObjects = false;
};

class AcRxDictionaryIterator {
public:
    explicit AcRxDictionaryIterator(const AcRxDictionary& dict);
    bool done() const;
    bool next();
    const ACHAR* key() const;
    AcRxObject* object() const;

private:
    const AcRxDictionary& m_dict;
    std::map<std::wstring, AcRxObject*>::const_iterator m_it;
};

#define ACRX_CLASS_DICTIONARY ACRX_T("ClassDictionary")
#define ACRX_SERVICE_DICTIONARY ACRX_T("ServiceDictionary")

AcRxDictionary* acrxSysRegistry();
AcRxDictionary* acrxClassDictionaryPtr();
AcRxDictionary* acrxServiceDictionaryPtr();
#define acrxClassDictionary acrxClassDictionaryPtr()
#define acrxServiceDictionary acrxServiceDictionaryPtr()

// A service is a named marker object; its presence tells other plug-ins that a module is loaded.
class AcRxService : public AcRxObject {
public:
    static AcRxClass* desc();
    AcRxClass* isA() const override;
};

// Registers a new service under the name and returns it, or the existing one when the name is taken.
AcRxObject* acrxRegisterService(const ACHAR* serviceName);
bool acrxServiceIsRegistered(const ACHAR* serviceName);
