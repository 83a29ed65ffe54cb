/*
 * Gives a test a private installation folder, access to the files in it and a way to run scripts
 * against it. The constructor makes the folder, and Run uses it both as the installation root and
 * as the working folder. Files pass through code page 936 on the way in and out.
 */
#include "optbook/test/cadhost/TestRoot.h"

#include <fstream>
#include <iterator>

#include "sys/Encoding.h"
#include "sys/Utf8.h"

namespace fs = std::filesystem;

namespace {
// Numbers the roots, so two in one process never share a folder name.
int g_roots = 0;
}  // namespace

// Each root of a test has a folder of its own.
TestRoot::TestRoot() : m_root(suite::PrivateRoot("root" + std::to_string(++g_roots))) {}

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
    for (char c : utf8) {
        // Expects bare LF in the text; an existing CR LF would come out with two CRs.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    std::string bytes;
    hostsys::toCodePage936(hostsys::fromUtf8(crlf), bytes);
    std::ofstream(m_root / fs::u8path(relative), std::ios::binary) << bytes;
}

suite::CadhostResult TestRoot::Run(const std::string& script, const std::string& extra) const
{
    return suite::Cadhost()
        .Root(m_root)
        .Load("base,optbook,optbooktest")
        .In(m_root)
        .Script(script)
        .Options(extra)
        .Run();
}

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    // Moves on by the whole part, so overlapping matches count once; the part must not be empty or
    // the search would never advance.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}
