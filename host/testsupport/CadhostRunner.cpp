/*
 * Runs the installed cadhost for tests and prepares what it works on. The setters only store their
 * argument and return the object for chaining; Run alone writes the script, joins the shell line
 * and hands it to Shell. The free functions give a test a root it may change and read a resulting
 * drawing back.
 */
#include "testsupport/CadhostRunner.h"

#include <fstream>

#include "db/AcDbDatabase.h"
#include "sys/WinPath.h"
#include "testsupport/SuiteTest.h"

namespace fs = std::filesystem;

namespace suite {

Cadhost& Cadhost::Root(const fs::path& root)
{
    m_root = root;
    return *this;
}

Cadhost& Cadhost::Load(const std::string& plugins)
{
    m_load = plugins;
    return *this;
}

Cadhost& Cadhost::Script(const std::string& text)
{
    m_script = text;
    // Kept apart from the text so that an empty script still counts as one. ScriptFile clears it,
    // so the later of the two calls decides.
    m_hasScript = true;
    return *this;
}

Cadhost& Cadhost::In(const fs::path& folder)
{
    m_folder = folder;
    return *this;
}

Cadhost& Cadhost::ScriptFile(const fs::path& file)
{
    m_scriptFile = file;
    m_hasScript = false;
    return *this;
}

Cadhost& Cadhost::Options(const std::string& options)
{
    m_options = options;
    return *this;
}

Cadhost& Cadhost::Prefix(const std::string& prefix)
{
    m_prefix = prefix;
    return *this;
}

CadhostResult Cadhost::Run() const
{
    fs::path script = m_scriptFile;
    if (m_hasScript) {
        script = (m_folder.empty() ? TestDir() : m_folder) / "t.scr";
        // The stream closes with this statement, so the script is complete before cadhost opens
        // it. The folder must already exist.
        std::ofstream(script, std::ios::binary) << m_script;
    }
    const fs::path root = m_root.empty() ? InstallRoot() : m_root;
    // The program comes from the installed root even when --root names another. Variables must
    // stand before the program, and a prefix has to bring its own closing blank.
    std::string line =
        m_prefix + LeakSuppressions() + (InstallRoot() / "bin" / "cadhost").string() + " --root " + root.string();
    if (!m_load.empty()) line += " --load " + m_load;
    if (!script.empty()) line += " --script " + script.string();
    if (!m_options.empty()) line += " " + m_options;
    CadhostResult result;
    result.out = Shell(line, result.status);
    return result;
}

fs::path PrivateRoot(const std::string& name)
{
    const fs::path root = TestDir() / name;
    fs::create_directories(root / "bin");
    // Link targets are made absolute, since a relative one would be looked up from the new bin
    // folder.
    for (const auto& entry : fs::directory_iterator(InstallRoot() / "bin"))
        fs::create_symlink(fs::absolute(entry.path()), root / "bin" / entry.path().filename());
    CopyInstalledSys(root / "Sys");
    for (const auto& entry : fs::directory_iterator(InstallRoot()))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), root / entry.path().filename());
    return root;
}

std::string LeakSuppressions()
{
    return "LSAN_OPTIONS=suppressions=" + (SourceDir() / "host" / "testsupport" / "lsan.supp").string() + " ";
}

std::string Shell(const std::string& commandLine, int& status)
{
    // With empty input a program that asks a question meets the end of input instead of waiting.
    return RunShell(commandLine + " </dev/null 2>&1", status);
}

std::unique_ptr<AcDbDatabase> ReadDrawing(const fs::path& dwg)
{
    if (!fs::exists(dwg)) return nullptr;
    // Built without default contents, as readDwgFile needs, and without a document.
    auto db = std::make_unique<AcDbDatabase>(false, true);
    if (db->readDwgFile(hostsys::windowsPath(dwg.string()).c_str()) != Acad::eOk) return nullptr;
    return db;
}

}  // namespace suite
