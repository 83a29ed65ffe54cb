/*
 * Implements the runtime type system: a descriptor for each registered class, linked to its parent
 * and found by name in the class dictionary. newAcRxClass creates and enters a descriptor,
 * isKindOf walks the parent links from an object's own descriptor, and deleteAcRxClass undoes the
 * registration. Because a child may be registered before its parent, the parent's name is stored
 * beside the pointer and the link is completed later. Conflicting registrations end in acrx_abort,
 * which records a message and throws.
 */
#include "db/AcRxObject.h"

#include "db/AcRxDictionary.h"
#include "db/internal/ClassUnload.h"

#include <cstdarg>
#include <cwchar>
#include <vector>

#include "sys/Utf8.h"

AcRxObject::~AcRxObject() = default;

AcRxClass* AcRxObject::desc()
{
    static AcRxClass* cls = newAcRxClass(ACRX_T("AcRxObject"), nullptr, 0, 0, 0, nullptr, ACRX_T(""), ACRX_T(""));
    return cls;
}
AcRxClass* AcRxObject::isA() const { return AcRxObject::desc(); }

bool AcRxObject::isKindOf(const AcRxClass* aClass) const
{
    const AcRxClass* mine = isA();
    // isA can give null for a class whose rxInit has not run, because the macro-made desc only
    // looks the name up.
    return mine != nullptr && aClass != nullptr && mine->isDerivedFrom(aClass);
}

AcRxObject* AcRxObject::clone() const { return nullptr; }
Acad::ErrorStatus AcRxObject::copyFrom(const AcRxObject*) { return Acad::eNotApplicable; }
// Equality is identity unless a derived class overrides it.
bool AcRxObject::isEqualTo(const AcRxObject* other) const { return other == this; }

// Null texts become empty strings. m_parentName is not set here but by newAcRxClass, so a
// descriptor built directly with a null parent is never linked later.
AcRxClass::AcRxClass(const ACHAR* name, AcRxClass* parent, int dwgVersion, int maintenanceVersion, int proxyFlags,
                     AcRxPseudoConstructor constructor, const ACHAR* dxfName, const ACHAR* appName,
                     AppNameChangeFuncPtr callback)
    : m_name(name ? name : L""), m_parent(parent), m_dwgVersion(dwgVersion), m_maintenanceVersion(maintenanceVersion),
      m_proxyFlags(proxyFlags), m_constructor(constructor), m_dxfName(dxfName ? dxfName : L""),
      m_appName(appName ? appName : L""), m_callback(callback)
{}
AcRxClass::~AcRxClass() = default;

AcRxClass* AcRxClass::desc()
{
    static AcRxClass* cls =
        newAcRxClass(ACRX_T("AcRxClass"), ACRX_T("AcRxObject"), 0, 0, 0, nullptr, ACRX_T(""), ACRX_T(""));
    return cls;
}
AcRxClass* AcRxClass::isA() const { return AcRxClass::desc(); }

bool AcRxClass::isDerivedFrom(const AcRxClass* other) const
{
    // The walk starts at this class, so a class counts as derived from itself. If B was registered
    // before its parent A, the first pass compares B, finds m_parent null, looks up A by name and
    // stores it, and the second pass matches A.
    for (const AcRxClass* c = this; c != nullptr;) {
        if (c == other) return true;
        // The const_cast lets this const method store the link it finds. While the parent is still
        // missing the lookup gives null, the walk ends, and the next call tries again.
        AcRxClass* self = const_cast<AcRxClass*>(c);
        // Parents registered after their children are linked on first use.
        if (self->m_parent == nullptr && !self->m_parentName.empty())
            self->m_parent = hostdb::rx::lookUpClass(self->m_parentName.c_str());
        c = self->m_parent;
    }
    return false;
}

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxyFlags,
                        AcRxPseudoConstructor pseudoConstructor, const ACHAR* dxfName, const ACHAR* appName)
{
    return newAcRxClass(className, parentClassName, 0, 0, proxyFlags, pseudoConstructor, dxfName, appName, nullptr);
}

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int dwgVersion, int maintenanceVersion,
                        int proxyFlags, AcRxPseudoConstructor pseudoConstructor, const ACHAR* dxfName,
                        const ACHAR* appName, AppNameChangeFuncPtr callback)
{
    AcRxDictionary* dict = acrxClassDictionaryPtr();
    // The platform stops here: two different classes under one name would corrupt every drawing.
    if (dict->at(className) != nullptr) acrx_abort(ACRX_T("Class mismatch"));
    AcRxClass* parent = parentClassName ? hostdb::rx::lookUpClass(parentClassName) : nullptr;
    auto* cls = new AcRxClass(className, parent, dwgVersion, maintenanceVersion, proxyFlags, pseudoConstructor, dxfName,
                              appName, callback);
    // The name is kept even when the parent was found, since deleteAcRxClass may clear the pointer
    // and the link is then restored from the name.
    cls->m_parentName = parentClassName ? parentClassName : L"";
    dict->atPut(className, cls);
    return cls;
}

void acrxBuildClassHierarchy()
{
    AcRxDictionary* dict = acrxClassDictionaryPtr();
    std::unique_ptr<AcRxDictionaryIterator> it(dict->newIterator());
    // One pass in any order is enough, because each class needs only its direct parent's
    // descriptor, not a finished chain above it.
    for (; !it->done(); it->next()) {
        auto* cls = static_cast<AcRxClass*>(it->object());
        if (cls->m_parent == nullptr && !cls->m_parentName.empty())
            cls->m_parent = hostdb::rx::lookUpClass(cls->m_parentName.c_str());
    }
}

void deleteAcRxClass(AcRxClass* classObj)
{
    if (classObj == nullptr) return;
    // The class's code leaves with its module: its objects keep their data as proxies.
    acdbProxyInstancesOf(classObj);
    AcRxDictionary* dict = acrxClassDictionaryPtr();
    // The entry is removed only if it is this very descriptor; another class registered under the
    // name stays.
    if (dict->at(classObj->name()) == classObj) dict->remove(classObj->name());
    // Children keep their parent by name and find it again if it is registered anew.
    std::unique_ptr<AcRxDictionaryIterator> it(dict->newIterator());
    for (; !it->done(); it->next()) {
        auto* cls = static_cast<AcRxClass*>(it->object());
        // A child left pointing at the deleted descriptor would send isDerivedFrom into freed
        // memory.
        if (cls->m_parent == classObj) cls->m_parent = nullptr;
    }
    // This comes last because the name and the pointer comparisons above still need the object;
    // the class dictionary does not delete what it gives up.
    delete classObj;
}

namespace {
std::wstring& abortMessage()
{
    // A static local is built on first use, so an abort raised while host classes register at
    // library load already finds it.
    static std::wstring message;
    return message;
}
}  // namespace

void acrx_abort(const ACHAR* format, ...)
{
    std::vector<wchar_t> buffer(1024);
    va_list args;
    va_start(args, format);
    std::vswprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    // The text is stored before the throw, so acrxLastAbortMessage has it in wide form after the
    // exception, which carries UTF-8, has been caught.
    abortMessage() = buffer.data();
    throw AcRxAbortError(hostsys::toUtf8(abortMessage()));
}

// The message stays until it is cleared or the next abort overwrites it; the returned reference
// shows such changes.
const std::wstring& acrxLastAbortMessage() { return abortMessage(); }
void acrxClearAbortMessage() { abortMessage().clear(); }

namespace hostdb::rx {

AcRxClass* lookUpClass(const ACHAR* name)
{
    // The cast relies on the class dictionary holding nothing but AcRxClass objects.
    return name ? static_cast<AcRxClass*>(acrxClassDictionaryPtr()->at(name)) : nullptr;
}

AcRxClass* initClass(AcRxClass* cached, const ACHAR* name, const ACHAR* parent, int dwgVersion, int maintVersion,
                     int proxyFlags, AcRxPseudoConstructor constructor, const ACHAR* dxfName, const ACHAR* appName,
                     AppNameChangeFuncPtr callback)
{
    AcRxClass* present = lookUpClass(name);
    if (present != nullptr) {
        // cached is only compared, never dereferenced. A repeated rxInit finds its own descriptor
        // and changes nothing, while a different one under the name aborts; acrx_abort does not
        // return, so the registration below runs only for a free name.
        if (present == cached) return cached;
        acrx_abort(ACRX_T("Class mismatch"));
    }
    return newAcRxClass(name, parent, dwgVersion, maintVersion, proxyFlags, constructor, dxfName, appName, callback);
}

}  // namespace hostdb::rx
