/*
 * Starts and stops base inside the test process by making the calls the host would make: module
 * registration, DllMain, then the init message, with unload and unregistration at the end. SetUp
 * first builds a small installation tree in the test's folder. Tests then feed script lines
 * through Run and read the result from Transcript or the drawing. Script input and the document
 * manager are shared by the process, so both ends of a test reset them.
 */
#include "base/testing/BaseSession.h"

#include <fstream>

#include "base/app/BaseApp.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbSymbolTables.h"
#include "ed/AcApDocManager.h"
#include "ed/hostonly/HostScript.h"
#include "sys/Module.h"
#include "testsupport/SuiteTest.h"

namespace {

// No loaded module stands behind this handle; it ties registration, DllMain and unregistration
// together and must not be dereferenced.
HINSTANCE const kTestModule = reinterpret_cast<HINSTANCE>(0x7e57);

}  // namespace

void BaseSession::SetUp()
{
    hostscript::clearInput();
    hostscript::resetScriptError();
    m_root = suite::TestDir();
    std::filesystem::create_directories(m_root / "bin");
    std::filesystem::create_directories(m_root / "Sys");
    std::filesystem::copy_file(suite::InstallRoot() / "Sys" / "Customer.lin", m_root / "Sys" / "Customer.lin");
    // The path has to be registered before base starts, because it places base.arx in the bin
    // folder under m_root and not in the real installation.
    hostRegisterModule(kTestModule, (m_root / "bin" / "base.arx").wstring());
    DllMain(kTestModule, DLL_PROCESS_ATTACH, nullptr);
    acDocManager->reset();
    ASSERT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    // Throws away what start-up printed, so the first Transcript of a test holds only the test's
    // own output.
    hostscript::takeTranscript();
}

void BaseSession::TearDown()
{
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    hostUnregisterModule(kTestModule);
    hostscript::clearInput();
    hostscript::resetScriptError();
    acDocManager->reset();
}

void BaseSession::WriteLayerConfig(const std::string& text)
{
    // The three bytes are the UTF-8 byte order mark, and binary mode keeps line ends as given. An
    // earlier file is replaced.
    std::ofstream(m_root / "Sys" / "LayerConfig.ini", std::ios::binary) << "\xEF\xBB\xBF" << text;
}

bool BaseSession::Run(const std::vector<std::wstring>& lines)
{
    hostscript::feed(lines);
    return hostscript::runScript();
}

std::wstring BaseSession::Transcript() { return hostscript::takeTranscript(); }

AcDbObjectId AddLine(double x1, double y1, double x2, double y2, const wchar_t* layer)
{
    AcDbLine* pLine = new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0));
    pLine->setDatabaseDefaults();
    if (layer) pLine->setLayer(layer);
    AcDbObjectId id;
    // EXPECT and not ASSERT, since ASSERT needs a function returning void. After a failure the id
    // is still returned.
    EXPECT_EQ(AddEntToDb(pLine, id), 1);
    return id;
}

AcDbObjectId AddLayer(const wchar_t* name, bool off, bool frozen, bool locked)
{
    AcDbLayerTable* pTable = nullptr;
    AcDbObjectId id;
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase()->getLayerTable(pTable, AcDb::kForWrite), Acad::eOk);
    AcDbLayerTableRecord* pLayer = new AcDbLayerTableRecord();
    pLayer->setName(name);
    pLayer->setIsOff(off);
    pLayer->setIsFrozen(frozen);
    pLayer->setIsLocked(locked);
    EXPECT_EQ(pTable->add(id, pLayer), Acad::eOk);
    pLayer->close();
    pTable->close();
    return id;
}
