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

// What both proxy classes add to their base: the raw groups, filed after the base's own fields.
template <class Base>
class AcDbDxfProxyOf : public Base {
public:
    bool isAProxy() const override { return true; }
    const AcDbDxfRawGroups& raw() const { return m_raw; }
    AcDbDxfRawGroups& raw() { return m_raw; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        this->assertWriteEnabled();
        Acad::ErrorStatus es = Base::dwgInFields(filer);
        return es != Acad::eOk ? es : m_raw.dwgIn(filer);
    }
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        this->assertReadEnabled();
        Acad::ErrorStatus es = Base::dwgOutFields(filer);
        return es != Acad::eOk ? es : m_raw.dwgOut(filer);
    }
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
    {
        this->assertWriteEnabled();
        Acad::ErrorStatus es = Base::dxfInFields(filer);
        return es != Acad::eOk ? es : m_raw.dxfIn(filer);
    }
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
    {
        this->assertReadEnabled();
        Acad::ErrorStatus es = Base::dxfOutFields(filer);
        return es != Acad::eOk ? es : m_raw.dxfOut(filer);
    }

private:
    AcDbDxfRawGroups m_raw;
};

class AcDbDxfProxyEntity : public AcDbDxfProxyOf<AcDbEntity> {
public:
    // Draws the proxy graphics the record came with (nothing when it had none).
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbDxfProxyEntity* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbDxfProxyEntity();
    ~AcDbDxfProxyEntity() override;
};

class AcDbDxfProxyObject : public AcDbDxfProxyOf<AcDbObject> {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbDxfProxyObject* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbDxfProxyObject();
    ~AcDbDxfProxyObject() override;
};

// The raw groups of a proxy record, or null for any other object.
const AcDbDxfRawGroups* acdbDxfRawGroups(const AcDbObject* obj);
