#pragma once
// Records of classes the host does not know, kept as the file had them: the object (and entity) level is
// read as usual, the rest of the groups stays raw (references as ids, so handles stay right when written
// back) together with the class entry the file gave. They file through the drawing file too.
#include "db/AcDbEntity.h"

#include <string>
#include <vector>

struct AcDbDxfRawGroups {
    struct Group {
        int code;
        std::wstring text;  // the value as written, for every group that is not a reference
        AcDbObjectId id;    // for the reference groups (320 to 369)
    };
    std::wstring dxfName, className, appName;
    int proxyFlags = 0;
    std::vector<Group> groups;

    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
    Acad::ErrorStatus dxfOut(AcDbDxfFiler* filer) const;
    // Takes every remaining group of the filer.
    Acad::ErrorStatus dxfIn(AcDbDxfFiler* filer);
};

class AcDbDxfProxyEntity : public AcDbEntity {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbDxfProxyEntity* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbDxfProxyEntity();
    ~AcDbDxfProxyEntity() override;
    bool isAProxy() const override { return true; }
    const AcDbDxfRawGroups& raw() const { return m_raw; }
    AcDbDxfRawGroups& raw() { return m_raw; }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    AcDbDxfRawGroups m_raw;
};

class AcDbDxfProxyObject : public AcDbObject {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbDxfProxyObject* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbDxfProxyObject();
    ~AcDbDxfProxyObject() override;
    bool isAProxy() const override { return true; }
    const AcDbDxfRawGroups& raw() const { return m_raw; }
    AcDbDxfRawGroups& raw() { return m_raw; }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    AcDbDxfRawGroups m_raw;
};

// The raw groups of a proxy record, or null for any other object.
const AcDbDxfRawGroups* acdbDxfRawGroups(const AcDbObject* obj);
