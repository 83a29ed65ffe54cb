#pragma once
// Runtime class system: every host and plug-in class describes itself by an AcRxClass registered by name in the
// class dictionary, so objects can be created from a stored class name and tested with isKindOf/cast.
#include "db/AcadErrorStatus.h"
#include "sys/Tchar.h"

#include <stdexcept>
#include <string>

class AcRxClass;

class AcRxObject {
public:
    virtual ~AcRxObject();
    static AcRxClass* desc();
    static AcRxObject* cast(const AcRxObject* inPtr) { return const_cast<AcRxObject*>(inPtr); }
    virtual AcRxClass* isA() const;

    bool isKindOf(const AcRxClass* aClass) const;
    // A new object of the same class holding a copy of this one (null when the class cannot copy).
    virtual AcRxObject* clone() const;
    virtual Acad::ErrorStatus copyFrom(const AcRxObject* other);
    virtual bool isEqualTo(const AcRxObject* other) const;
};

typedef AcRxObject* (*AcRxPseudoConstructor)();
typedef void (*AppNameChangeFuncPtr)(const AcRxClass* classObj, ACHAR*& newAppName, int saveVer);

class AcRxClass : public AcRxObject {
public:
    AcRxClass(const ACHAR* name, AcRxClass* parent, int dwgVersion, int maintenanceVersion, int proxyFlags,
              AcRxPseudoConstructor constructor, const ACHAR* dxfName, const ACHAR* appName,
              AppNameChangeFuncPtr callback);
    ~AcRxClass() override;
    static AcRxClass* desc();
    AcRxClass* isA() const override;

    const ACHAR* name() const { return m_name.c_str(); }
    const ACHAR* dxfName() const { return m_dxfName.c_str(); }
    const ACHAR* appName() const { return m_appName.c_str(); }
    AcRxClass* myParent() const { return m_parent; }
    bool isDerivedFrom(const AcRxClass* other) const;
    // A new default instance, or null for an abstract class.
    AcRxObject* create() const { return m_constructor ? m_constructor() : nullptr; }
    int getClassVersion(int& maintenanceVersion) const
    {
        maintenanceVersion = m_maintenanceVersion;
        return m_dwgVersion;
    }
    int proxyFlags() const { return m_proxyFlags; }
    AppNameChangeFuncPtr appNameCallbackPtr() const { return m_callback; }

private:
    friend void acrxBuildClassHierarchy();
    friend void deleteAcRxClass(AcRxClass*);
    friend AcRxClass* newAcRxClass(const ACHAR*, const ACHAR*, int, int, int, AcRxPseudoConstructor, const ACHAR*,
                                   const ACHAR*, AppNameChangeFuncPtr);
    std::wstring m_name;
    std::wstring m_parentName;
    AcRxClass* m_parent;
    int m_dwgVersion;
    int m_maintenanceVersion;
    int m_proxyFlags;
    AcRxPseudoConstructor m_constructor;
    std::wstring m_dxfName;
    std::wstring m_appName;
    AppNameChangeFuncPtr m_callback;
};

// Creates the class object and enters it in the class dictionary under its name. The parent is looked up by name
// (null when missing: the class then hangs at the root until acrxBuildClassHierarchy finds it).
AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxyFlags = 0,
                        AcRxPseudoConstructor pseudoConstructor = nullptr, const ACHAR* dxfName = nullptr,
                        const ACHAR* appName = nullptr);
AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int dwgVersion, int maintenanceVersion,
                        int proxyFlags, AcRxPseudoConstructor pseudoConstructor, const ACHAR* dxfName,
                        const ACHAR* appName, AppNameChangeFuncPtr callback = nullptr);
// Resolves parents given by name; classes registered before their parent are linked here.
void acrxBuildClassHierarchy();
// Removes the class from the class dictionary and deletes it. Live objects of the class and of classes
// derived from it in open databases become proxies holding their filed data (written back unchanged).
void deleteAcRxClass(AcRxClass* classObj);

// The host's fatal-error routine. The stand-in records the message (see acrxAbortMessages) and throws
// AcRxAbortError instead of ending the process, so tests can see "Class mismatch" and similar aborts.
struct AcRxAbortError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void acrx_abort(const ACHAR* format, ...);
const std::wstring& acrxLastAbortMessage();
void acrxClearAbortMessage();

// Declares the runtime class members of a class: desc, cast, isA, the cached descriptor gpDesc and rxInit.
#define ACRX_DECLARE_MEMBERS(CLASS_NAME)                                                                               \
public:                                                                                                                \
    static AcRxClass* gpDesc;                                                                                          \
    static AcRxClass* desc();                                                                                          \
    static CLASS_NAME* cast(const AcRxObject* inPtr)                                                                   \
    {                                                                                                                  \
        return (inPtr == nullptr || !inPtr->isKindOf(CLASS_NAME::desc()))                                              \
                   ? nullptr                                                                                           \
                   : static_cast<CLASS_NAME*>(const_cast<AcRxObject*>(inPtr));                                         \
    }                                                                                                                  \
    AcRxClass* isA() const override;                                                                                   \
    static void rxInit();                                                                                              \
    static void rxInit(AppNameChangeFuncPtr callback)

// Helpers the definition macros expand to (not for direct use).
namespace hostdb::rx {
AcRxClass* lookUpClass(const ACHAR* name);
// rxInit body: nothing when the dictionary already holds cached, "Class mismatch" when it holds another class,
// otherwise registers a new class and returns it.
AcRxClass* initClass(AcRxClass* cached, const ACHAR* name, const ACHAR* parent, int dwgVersion, int maintVersion,
                     int proxyFlags, AcRxPseudoConstructor constructor, const ACHAR* dxfName, const ACHAR* appName,
                     AppNameChangeFuncPtr callback);
}  // namespace hostdb::rx

#define ACRX_DEFINE_MEMBERS_DETAIL(CLASS_NAME, PARENT_CLASS, DWG_VERSION, MAINT_VERSION, PROXY_FLAGS, CONSTRUCTOR,     \
                                   DXF_NAME, APP_NAME)                                                                 \
    AcRxClass* CLASS_NAME::gpDesc = nullptr;                                                                           \
    AcRxClass* CLASS_NAME::desc()                                                                                      \
    {                                                                                                                  \
        if (gpDesc == nullptr) gpDesc = hostdb::rx::lookUpClass(ACRX_T(#CLASS_NAME));                                  \
        return gpDesc;                                                                                                 \
    }                                                                                                                  \
    AcRxClass* CLASS_NAME::isA() const { return CLASS_NAME::desc(); }                                                  \
    void CLASS_NAME::rxInit() { rxInit(nullptr); }                                                                     \
    void CLASS_NAME::rxInit(AppNameChangeFuncPtr callback)                                                             \
    {                                                                                                                  \
        gpDesc = hostdb::rx::initClass(gpDesc, ACRX_T(#CLASS_NAME), ACRX_T(#PARENT_CLASS), DWG_VERSION, MAINT_VERSION, \
                                       PROXY_FLAGS, CONSTRUCTOR, DXF_NAME, APP_NAME, callback);                        \
    }

// A class whose objects can be created by class name (filing, cloning): the pseudo-constructor news a default one.
#define ACRX_DXF_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DWG_VERSION, MAINT_VERSION, PROXY_FLAGS, DXF_NAME, APP)      \
    static AcRxObject* CLASS_NAME##_pseudoConstructor() { return new CLASS_NAME(); }                                   \
    ACRX_DEFINE_MEMBERS_DETAIL(CLASS_NAME, PARENT_CLASS, DWG_VERSION, MAINT_VERSION, PROXY_FLAGS,                      \
                               CLASS_NAME##_pseudoConstructor, ACRX_T(#DXF_NAME), ACRX_T(#APP))

// An abstract class or one never created by name.
#define ACRX_NO_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS)                                                          \
    ACRX_DEFINE_MEMBERS_DETAIL(CLASS_NAME, PARENT_CLASS, 0, 0, 0, nullptr, ACRX_T(""), ACRX_T(""))

// Host classes register themselves when libhost is loaded, so the class dictionary always knows them.
namespace hostdb::rx {
struct HostClassRegistrar {
    explicit HostClassRegistrar(void (*init)()) { init(); }
};
}  // namespace hostdb::rx
#define ACRX_HOST_REGISTER(CLASS_NAME)                                                                                 \
    static const hostdb::rx::HostClassRegistrar CLASS_NAME##_registrar(&CLASS_NAME::rxInit)
