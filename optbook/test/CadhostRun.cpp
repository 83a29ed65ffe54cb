/*
 * Gives each test an installation folder of its own, reads and writes files in it, and runs the
 * host there on a script, returning output and status. The entries of bin are linked, while the
 * loose files are copied so that a test can change them without touching the shared installation.
 */
#include "optbook/test/CadhostRun.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

#include "sys/Encoding.h"
#include "sys/Utf8.h"
#include "testsupport/SuiteTest.h"

namespace fs = std::filesystem;

namespace {
// Is never reset, so the roots of one process get distinct names: root1, root2 and so on.
int g_roots = 0;
}  // namespace

// Each root of a test has a folder of its own.
TestRoot::TestRoot() : m_root(suite::TestDir() / ("root" + std::to_string(++g_roots)))
{
    fs::create_directories(m_root / "bin");
    // The link target has to be absolute, because a relative one would be resolved from the folder
    // of the link.
    for (const auto& entry : fs::directory_iterator(suite::InstallRoot() / "bin"))
        fs::create_symlink(fs::absolute(entry.path()), m_root / "bin" / entry.path().filename());
    suite::CopyInstalledSys(m_root / "Sys");
    for (const auto& entry : fs::directory_iterator(suite::InstallRoot()))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), m_root / entry.path().filename());
}

std::string TestRoot::Read(const std::string& relative) const
{
    std::ifstream file(m_root / fs::u8path(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string TestRoot::ReadUtf8(const std::string& relative) const
{
    return hostsys::toUtf8(hostsys::fromCodePage936(Read(relative)));
}

void TestRoot::WriteGbk(const std::string& relative, const std::string& utf8) const
{
    std::string crlf;
    // The text is expected with bare newlines: "a\nb" becomes "a\r\nb", but an existing "\r\n"
    // would become "\r\r\n".
    for (char c : utf8) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    std::string bytes;
    hostsys::toCodePage936(hostsys::fromUtf8(crlf), bytes);
    std::ofstream(m_root / fs::u8path(relative), std::ios::binary) << bytes;
}

CadhostRun TestRoot::Run(const std::string& script, const std::string& extra) const
{
    const fs::path scriptPath = m_root / "t.scr";
    std::ofstream(scriptPath, std::ios::binary) << script;
    // Input from /dev/null keeps the host from waiting at a prompt, and error output lands in the
    // same text. `extra` is appended directly to the script path, so it must begin with a blank.
    const std::string cmd = (m_root / "bin" / "cadhost").string() + " --root " + m_root.string() +
                            " --load base,optbook,optbooktest --script " + scriptPath.string() + extra +
                            " </dev/null 2>&1";
    CadhostRun r;
    r.out = suite::RunShell(cmd, r.status);
    return r;
}

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search resumes behind each match, so overlaps are not counted: "aa" occurs once in
    // "aaa". The part must not be empty, or the position would never advance.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}
