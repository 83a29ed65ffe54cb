#pragma once
// cadhost run by a test as the user runs it: a root (the installed one, or one of the test's own), the
// plug-ins it loads, a script, further options (--save, --dxf, --png, ...) and the start of the shell line
// (a memory limit, variables). Under the sanitizers the leaks of the font library (not ours) are suppressed
// through host/testsupport/lsan.supp.
//
//     const suite::CadhostResult r = suite::Cadhost().Load("base,green").Script(text).Options("--dxf " + dxf).Run();
//     EXPECT_EQ(r.status, 0) << r.out;
#include <filesystem>
#include <memory>
#include <string>

class AcDbDatabase;

namespace suite {

struct CadhostResult {
    int status = -1;  // cadhost's exit status, -1 when it did not exit
    std::string out;  // what it printed, standard error included
};

class Cadhost {
public:
    // The installation root (default: the installed one).
    Cadhost& Root(const std::filesystem::path& root);
    // The plug-ins loaded, comma-separated ("base,symbolchooser,green"); none when empty.
    Cadhost& Load(const std::string& plugins);
    // The script text, written to <folder>/t.scr (folder: the test's folder unless In() says otherwise).
    Cadhost& Script(const std::string& text);
    Cadhost& In(const std::filesystem::path& folder);
    // A script file as it is, instead of a text.
    Cadhost& ScriptFile(const std::filesystem::path& file);
    // What follows the script on the command line, as written.
    Cadhost& Options(const std::string& options);
    // What starts the shell line, as written: suite::MemoryLimit(...), "VAR=value ".
    Cadhost& Prefix(const std::string& prefix);

    // Runs cadhost with no input.
    CadhostResult Run() const;

private:
    std::filesystem::path m_root;
    std::string m_load, m_script, m_options, m_prefix;
    bool m_hasScript = false;
    std::filesystem::path m_folder, m_scriptFile;
};

// An installation root of the test's own, <test folder>/<name>: bin/ a folder of links to the installed
// modules (a test may add files there), Sys/ and the root's own files copies, so that a test may change them.
std::filesystem::path PrivateRoot(const std::string& name = "root");

// What starts a shell line whose programs run cadhost: the sanitizers' leak suppressions ("LSAN_OPTIONS=... ").
std::string LeakSuppressions();

// A shell command line run with no input: its output, standard error included, and its exit status.
std::string Shell(const std::string& commandLine, int& status);

// The drawing file read into a database of its own; null when it is missing or cannot be read.
std::unique_ptr<AcDbDatabase> ReadDrawing(const std::filesystem::path& dwg);

}  // namespace suite
