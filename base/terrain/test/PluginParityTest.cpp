// The terrain model as the plug-ins carry it: tinforge and base export the same names from the
// same code, and give the same triangles as the library itself.
#include "base/terrain/test/TerrainFixture.h"

#include <algorithm>
#include <dlfcn.h>

#include "ed/AcApDocManager.h"
#include "ed/AcTransactionManager.h"
#include "ed/hostonly/HostScript.h"
#include "ed/acrx.h"
#include "base/terrain/CMyTin.h"
#include "testsupport/SuiteTest.h"

namespace {

using PluginParityTest = TerrainTest;

// Has to match the declaration of Init exactly, since the cast from dlsym checks nothing.
typedef bool (*InitFn)(const AcGePoint3dArray&, const AcArray<DTMSegment>&, AcArray<DTMTriangle>&);
// The mangled name of Init under the Itanium C++ ABI. It encodes the parameter types, so a change
// to the signature has to be made here as well or the lookup returns null.
const char* const kInitSymbol = "_Z4InitRK7AcArrayI11AcGePoint3dERKS_I10DTMSegmentERS_I11DTMTriangleE";

// Exact and position by position: the same triangles in another order, or starting at another
// corner, count as different.
bool sameTriangles(const AcArray<DTMTriangle>& a, const AcArray<DTMTriangle>& b)
{
    if (a.length() != b.length()) return false;
    for (int i = 0; i < a.length(); ++i)
        for (int k = 0; k < 3; ++k)
            if (a[i][k].x != b[i][k].x || a[i][k].y != b[i][k].y || a[i][k].z != b[i][k].z) return false;
    return true;
}

TEST_F(PluginParityTest, PluginsGiveTheLibrarysTrianglesInTheSameOrder)
{
    AcGePoint3dArray spots = planeSpots(2000, 300.0, 17);
    AcArray<DTMSegment> breakLines;
    for (int i = 0; i < 30; ++i)
        breakLines.append(DTMSegment(AcGePoint3d(10 + 9 * i, 20, 5), AcGePoint3d(14 + 9 * i, 280, 6)));
    breakLines.append(DTMSegment(AcGePoint3d(0, 150, 1), AcGePoint3d(300, 150, 1)));  // crosses them all
    AcArray<DTMTriangle> expected;
    ASSERT_TRUE(Init(spots, breakLines, expected));
    // Makes sure the comparison covers a large network and not a nearly empty result.
    ASSERT_GT(expected.length(), 3000);

    for (const char* plugin : {"tinforge.arx", "base.arx"}) {
        std::filesystem::path file = suite::InstallRoot() / "bin" / plugin;
        // RTLD_NOW makes an unresolved symbol fail here instead of at the first call, and
        // RTLD_LOCAL keeps the module's names out of later lookups by other modules.
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        auto init = reinterpret_cast<InitFn>(dlsym(module, kInitSymbol));
        ASSERT_NE(init, nullptr) << plugin;
        // If the lookup led back to the function linked into the test, the comparison below would
        // check Init against itself.
        EXPECT_NE(reinterpret_cast<void*>(init), reinterpret_cast<void*>(&Init)) << "the plug-in's own copy";
        AcArray<DTMTriangle> triangles;
        EXPECT_TRUE(init(spots, breakLines, triangles)) << plugin;
        EXPECT_TRUE(sameTriangles(triangles, expected)) << plugin;
        dlclose(module);
    }
}

TEST_F(PluginParityTest, LoadingAndUnloadingTinforgePrintsNothing)
{
    acrxDynamicLinker->setModuleFolder((suite::InstallRoot() / "bin").wstring());
    // Empties the transcript, so the last check sees only what loading and unloading print.
    hostscript::takeTranscript();
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"tinforge.arx", true)) << acrxDynamicLinker->lastError();
    EXPECT_FALSE(acrxDynamicLinker->isApplicationLocked(L"tinforge.arx"));
    EXPECT_TRUE(acrxDynamicLinker->unloadModule(L"tinforge.arx", true)) << acrxDynamicLinker->lastError();
    EXPECT_EQ(hostscript::takeTranscript(), L"");
}

TEST(TerrainDefaultHost, TheBuildPrintsOnTheHostsCommandLineInATransactionOfTheDocument)
{
    // The build's progress is printed inside its own transaction, nested in the one open here, and
    // that transaction has ended when the build returns.
    AcTransactionManager* transactions = acDocManager->curDocument()->transactionManager();
    transactions->startTransaction();
    hostscript::takeTranscript();
    int deepest = 0;
    // Samples the number of open transactions at each output and keeps the highest: 2 is the outer
    // one plus the build's own.
    hostscript::setOutputSink(
        [&](const std::wstring&) { deepest = std::max(deepest, transactions->numActiveTransactions()); });
    AcArray<DTMTriangle> triangles;
    EXPECT_TRUE(Init(AcGePoint3dArray({AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0)}),
                     AcArray<DTMSegment>(), triangles));
    // The sink refers to local variables, so it must be gone before they are.
    hostscript::setOutputSink(nullptr);
    EXPECT_EQ(deepest, 2);
    EXPECT_EQ(transactions->numActiveTransactions(), 1);
    EXPECT_EQ(transactions->endTransaction(), Acad::eOk);
    // Position 0 means that the transcript starts with this heading.
    EXPECT_EQ(hostscript::takeTranscript().find(L"\n正在构建设计三角网..."), 0u);

    acDocManager->closeDocument(acDocManager->curDocument());  // no document: no transaction
    ASSERT_EQ(acDocManager->curDocument(), nullptr);
    EXPECT_TRUE(Init(AcGePoint3dArray(), AcArray<DTMSegment>(), triangles));
    acDocManager->reset();
}

}  // namespace
