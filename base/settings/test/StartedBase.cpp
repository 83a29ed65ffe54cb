/*
 * Runs base inside the test process over a folder chosen by the test, and offers the file and text
 * helpers the settings tests share. Construction resets g_Optbook, registers the module path and
 * then sends the load messages; destruction sends the unload message, removes the registration and
 * resets again. Both g_Optbook and the module handle are shared by the process, so two StartedBase
 * objects must not be alive together.
 */
#include "base/settings/test/StartedBase.h"

#include <fstream>
#include <iterator>
#include <new>

#include "base/app/BaseApp.h"
#include "sys/Encoding.h"
#include "sys/Module.h"
#include "sys/WinPath.h"

namespace settingstest {

namespace {
// A handle no loader hands out; base's load handler asks the host for its file by it.
HINSTANCE const kModule = reinterpret_cast<HINSTANCE>(0x6b37);
}  // namespace

void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes can be read back
    // as soon as the function returns.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Gbk(const std::wstring& text)
{
    std::string bytes;
    hostsys::toCodePage936(text, bytes);
    return bytes;
}

CString WinPath(const std::filesystem::path& path)
{
    return CString(hostsys::windowsPath(std::filesystem::absolute(path).lexically_normal().u8string()).c_str());
}

void ResetOptbook()
{
    // Destroying and rebuilding the object in place keeps its address, so references to g_Optbook
    // stay usable across a reset.
    g_Optbook.~CDistOptbook();
    new (&g_Optbook) CDistOptbook();
}

StartedBase::StartedBase(const std::filesystem::path& root)
{
    ResetOptbook();
    std::filesystem::create_directories(root / "bin");
    // The registration has to come before the load messages, because the load derives its root
    // from this path. The file base.arx itself is not created here.
    hostRegisterModule(kModule, (std::filesystem::absolute(root) / "bin" / "base.arx").wstring());
    DllMain(kModule, DLL_PROCESS_ATTACH, nullptr);
    acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
}

StartedBase::~StartedBase()
{
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    hostUnregisterModule(kModule);
    ResetOptbook();
}

}  // namespace settingstest
