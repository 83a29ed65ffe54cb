/*
 * Starts and stops the landform module around each test and offers small helpers for adding and
 * reading entities. SetUp builds on the base session, puts the support files under the test's
 * root, gives the module handle a path and only then sends the load message. TearDown undoes this
 * in reverse, the base session last.
 */
#include "landform/test/LandformSession.h"

#include <filesystem>

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "landform/module/LandformModule.h"
#include "sys/Module.h"
#include "testsupport/SuiteTest.h"
#include "win/hostonly/DialogScript.h"

int g_testDecimals = 3;

// Reads the global at each call, so a test can change the decimals between two commands.
extern "C" void GetBzWs(int& decimals) { decimals = g_testDecimals; }

namespace {

// Serves only as a key for the path registered in SetUp; no module is loaded at this address.
HINSTANCE const kLandformModule = reinterpret_cast<HINSTANCE>(0x1a4d);

}  // namespace

void LandformSession::SetUp()
{
    BaseSession::SetUp();
    for (const char* name : {"LayerConfig.ini", "LsdFileConfig.ini", "DgxToolBar.bmp"})
        std::filesystem::copy_file(suite::InstallRoot() / "Sys" / name, m_root / "Sys" / name,
                                   std::filesystem::copy_options::overwrite_existing);
    g_testDecimals = 3;
    // Must precede On_kInitAppMsg, which returns kRetError when the handle has no registered path.
    hostRegisterModule(kLandformModule, (m_root / "bin" / "landform.arx").wstring());
    landformmodule::Instance() = kLandformModule;
    ASSERT_EQ(m_app.On_kInitAppMsg(nullptr), AcRx::kRetOK);
}

void LandformSession::TearDown()
{
    // EXPECT rather than ASSERT, so that a failure here still lets the unloading below run.
    EXPECT_EQ(win::DialogScript::Pending(), 0u) << "dialog actions left unused";
    win::DialogScript::Clear();
    m_app.On_kUnloadAppMsg(nullptr);
    hostUnregisterModule(kLandformModule);
    BaseSession::TearDown();
}

std::wstring Pick(AcDbObjectId id)
{
    ACHAR buffer[32];
    id.handle().getIntoAsciiBuffer(buffer);
    return L"<handle " + std::wstring(buffer) + L">";
}

AcDbObjectId AddPoint(const AcGePoint3d& p, const wchar_t* layer)
{
    AcDbPoint* pPoint = new AcDbPoint(p);
    pPoint->setDatabaseDefaults();
    // A null layer leaves the point on the layer that setDatabaseDefaults gave it.
    if (layer) pPoint->setLayer(layer);
    AcDbObjectId id;
    EXPECT_EQ(AddEntToDb(pPoint, id), 1);
    return id;
}

AcGePoint3d PointOf(AcDbObjectId id)
{
    AcDbPoint* pPoint = nullptr;
    // NAN equals nothing, itself included, so a point that can't be opened fails any comparison of
    // coordinates for equality.
    if (acdbOpenObject(pPoint, id, AcDb::kForRead) != Acad::eOk) return AcGePoint3d(NAN, NAN, NAN);
    const AcGePoint3d p = pPoint->position();
    pPoint->close();
    return p;
}

CString LayerOf(const wchar_t* group, const wchar_t* key)
{
    LayerParam param;
    GetLayerParam(group, key, param);
    return param.layerName;
}
