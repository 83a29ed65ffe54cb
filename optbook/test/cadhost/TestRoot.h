#pragma once
// cadhost run over an installation root of the test's own (suite::PrivateRoot), so that a test may change
// and inspect its files.
#include <filesystem>
#include <string>

#include "testsupport/CadhostRunner.h"

class TestRoot {
public:
    TestRoot();
    const std::filesystem::path& Path() const { return m_root; }
    // A file below the root, read as bytes; written from UTF-8 text in code page 936 with CR LF.
    std::string Read(const std::string& relative) const;
    void WriteGbk(const std::string& relative, const std::string& utf8) const;
    // The file below the root converted from code page 936 to UTF-8.
    std::string ReadUtf8(const std::string& relative) const;
    // Runs cadhost loading base, optbook and the test plug-in on the script; extra options appended.
    suite::CadhostResult Run(const std::string& script, const std::string& extra = "") const;

private:
    std::filesystem::path m_root;
};

// The number of times the text occurs.
int Count(const std::string& text, const std::string& part);
