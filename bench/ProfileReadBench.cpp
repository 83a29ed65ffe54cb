// 1,000 key reads of a 200-key profile in code page 936, as the layer standard is read: each read from
// the parsed copy the host keeps, against each read taking the file in again (the copy dropped first,
// which is what every read cost before the copy was kept).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "sys/Encoding.h"
#include "sys/Profile.h"
#include "sys/WinPath.h"
#include "sys/internal/ProfileCache.h"

namespace {

const int kKeys = 200, kReads = 1000;

struct ProfileFile {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("inibench-" + std::to_string(::getpid()));
    std::filesystem::path file = dir / "LayerConfig.ini";
    std::wstring name;

    ProfileFile()
    {
        std::filesystem::create_directories(dir);
        std::wstring text = L"; 图层标准\r\n";
        for (int s = 0; s < 10; ++s) {
            text += L"[分组" + std::to_wstring(s) + L"]\r\n";
            for (int k = 0; k < kKeys / 10; ++k)
                text += L"图层" + std::to_wstring(k) + L" = 图层名" + std::to_wstring(s * 100 + k) +
                        L" 1 0.30 CONTINUOUS 0 0 0 0\r\n";
        }
        std::string bytes;
        hostsys::toCodePage936(text, bytes);
        std::ofstream(file, std::ios::binary) << bytes;
        name = hostsys::windowsPath(file.string());
        // A copy read in the same clock tick as the file's last change is not kept: let the tick pass.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~ProfileFile() { std::filesystem::remove_all(dir); }
};

const ProfileFile& profile()
{
    static ProfileFile f;
    return f;
}

void ReadKeys(benchmark::State& state, bool keepCopy)
{
    const ProfileFile& p = profile();
    const std::string nativePath = hostsys::mapPath(p.name);
    wchar_t buffer[256];
    for (auto _ : state) {
        size_t total = 0;
        for (int i = 0; i < kReads; ++i) {
            if (!keepCopy) hostsys::forgetProfile(nativePath);
            int s = i % 10, k = (i * 7) % (kKeys / 10);
            std::wstring section = L"分组" + std::to_wstring(s), key = L"图层" + std::to_wstring(k);
            total += GetPrivateProfileString(section.c_str(), key.c_str(), L"", buffer, 256, p.name.c_str());
        }
        if (total == 0) state.SkipWithError("no key was found");
        benchmark::DoNotOptimize(total);
    }
}

void BM_ProfileReadsFromTheKeptCopy(benchmark::State& state) { ReadKeys(state, true); }
void BM_ProfileReadsTakingTheFileInEachTime(benchmark::State& state) { ReadKeys(state, false); }

}  // namespace

BENCHMARK(BM_ProfileReadsFromTheKeptCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfileReadsTakingTheFileInEachTime)->Unit(benchmark::kMillisecond);
