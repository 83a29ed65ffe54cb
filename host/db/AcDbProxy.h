#pragma once
// Proxies: an object read from a drawing whose class is not registered, or whose reader asked for it
// (eMakeMeProxy), is kept with its raw filed data and written back unchanged. The proxy flags of the
// original class decide what may be done to it.
#include "db/AcDbEntity.h"

#include <memory>
#include <string>

struct AcDbRawItems;

namespace AcDbProxyFlags {
enum {
    kNoOperation = 0,
    kEraseAllowed = 0x1,
    kTransformAllowed = 0x2,
    kColorChangeAllowed = 0x4,
    kLayerChangeAllowed = 0x8,
    kLinetypeChangeAllowed = 0x10,
    kLinetypeScaleChangeAllowed = 0x20,
    kVisibilityChangeAllowed = 0x40,
    kCloningAllowed = 0x80,
    kLineWeightChangeAllowed = 0x100,
    kPlotStyleNameChangeAllowed = 0x200,
    kAllButCloningAllowed = 0x37F,
    kAllAllowedBits = 0x3FF
};
}

// What a proxy remembers of its original class.
struct AcDbProxyClassInfo {
    std::wstring className;
    std::wstring dxfName;
    std::wstring appName;
    int proxyFlags = 0;
    int dwgVersion = 0;
    int maintenanceVersion = 0;
};

class AcDbProxyObject : public AcDbObject {
public:
    AcDbProxyObject();
    ~AcDbProxyObject() override;
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbProxyObject* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();

    bool isAProxy() const override { return true; }
    // Copies keep the original class.
    AcRxObject* clone() const override;
    int proxyFlags() const { return m_info.proxyFlags; }
    const ACHAR* originalClassName() const { return m_info.className.c_str(); }
    const ACHAR* originalDxfName() const { return m_info.dxfName.c_str(); }
    const ACHAR* applicationDescription() const { return m_info.appName.c_str(); }
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // Host-internal.
    void setClassInfo(const AcDbProxyClassInfo& info) { m_info = info; }
    const AcDbProxyClassInfo& classInfo() const { return m_info; }

private:
    AcDbProxyClassInfo m_info;
    std::unique_ptr<AcDbRawItems> m_raw;
};

class AcDbProxyEntity : public AcDbEntity {
public:
    AcDbProxyEntity();
    ~AcDbProxyEntity() override;
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbProxyEntity* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();

    bool isAProxy() const override { return true; }
    // Copies keep the original class.
    AcRxObject* clone() const override;
    int proxyFlags() const { return m_info.proxyFlags; }
    const ACHAR* originalClassName() const { return m_info.className.c_str(); }
    const ACHAR* originalDxfName() const { return m_info.dxfName.c_str(); }
    const ACHAR* applicationDescription() const { return m_info.appName.c_str(); }

    // Refused with eNotAllowedForThisProxy unless the flags allow them.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLayer(const ACHAR* newVal, Adesk::Boolean doSubents = true,
                               bool allowHiddenLayer = false) override;
    Acad::ErrorStatus setLayer(AcDbObjectId newVal, Adesk::Boolean doSubents = true,
                               bool allowHiddenLayer = false) override;
    Acad::ErrorStatus setLinetype(const ACHAR* newVal, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLinetype(AcDbObjectId newVal, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLinetypeScale(double newval, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setVisibility(AcDb::Visibility newVal, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight newVal, Adesk::Boolean doSubents = true) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // Draws the proxy graphics recorded when the entity's class went away (nothing otherwise).
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

    void setClassInfo(const AcDbProxyClassInfo& info) { m_info = info; }
    const AcDbProxyClassInfo& classInfo() const { return m_info; }
    // Host-internal: what the entity drew, in the proxy-graphics format (kept for the session only: the
    // drawing file keeps the original class's record unchanged).
    void setGraphics(std::string data) { m_graphics = std::move(data); }
    const std::string& graphics() const { return m_graphics; }

private:
    bool allows(int flag) const { return (m_info.proxyFlags & flag) != 0; }
    AcDbProxyClassInfo m_info;
    std::unique_ptr<AcDbRawItems> m_raw;
    std::string m_graphics;
};
