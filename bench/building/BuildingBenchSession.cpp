/*
 * Brings the base module up once per process: it lays out a root folder in the temp directory,
 * registers the module under a path in it, and then runs the module's load and init entry points.
 * The configuration files are copied before the module starts.
 */
#include "BuildingBenchSession.h"

#include <filesystem>

#include "base/app/BaseApp.h"
#include "ed/AcApDocManager.h"
#include "streetnet/entities/Zph_Road.h"
#include "sys/Module.h"

namespace {

HINSTANCE const kBenchModule = reinterpret_cast<HINSTANCE>(0xbe7c);

}  // namespace

void StartBase()
{
    static bool started = false;
    if (started) return;
    started = true;
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "bench_building_session";
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "Sys");
    for (const char* file : {"LayerConfig.ini", "Customer.lin"})
        std::filesystem::copy_file(std::filesystem::path(SUITE_ROOT) / "Sys" / file, root / "Sys" / file,
                                   std::filesystem::copy_options::overwrite_existing);
    // The handle registered here must be the one passed to DllMain, as it ties the module to its
    // path.
    hostRegisterModule(kBenchModule, (root / "bin" / "base.arx").wstring());
    DllMain(kBenchModule, DLL_PROCESS_ATTACH, nullptr);
    acDocManager->reset();
    acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
    Zph_Road::rxInit();
    // Class registration takes effect with this call, so it has to follow rxInit.
    acrxBuildClassHierarchy();
}
