/*
 * Runs the host program over a script and turns the files it leaves in a folder into results a
 * test can assert on. RunSymbolchooser writes the script, starts the host through Shell and reads
 * the saved drawing back. CheckDxf passes a DXF to a Python checker, so it needs a run that has
 * already written one.
 */
#include "symbolchooser/test/CadhostRun.h"

#include <cstdio>
#include <fstream>

#include "db/AcDbDatabase.h"
#include "sys/WinPath.h"
#include "testsupport/SuiteTest.h"

std::string Shell(const std::string& cmd, int& status) { return suite::RunShell(cmd + " </dev/null 2>&1", status); }

CadhostRun RunSymbolchooser(const std::filesystem::path& folder, const std::string& script)
{
    // The temporary stream is closed at the end of this statement, so the script is on disk before
    // the host starts.
    std::ofstream(folder / "t.scr") << script;
    // A drawing left by an earlier run in this folder would otherwise be read back as the result
    // of this one.
    std::filesystem::remove(folder / "out.dwg");
    const std::string root = suite::InstallRoot().string();
    CadhostRun run;
    run.out = Shell(root + "/bin/cadhost --root " + root + " --load base,symbolchooser --script " +
                        (folder / "t.scr").string() + " --save " + (folder / "out.dwg").string() + " --dxf " +
                        (folder / "out.dxf").string() + " --png " + (folder / "out.png").string(),
                    run.status);
    // False asks for a database without default contents, as readDwgFile needs an empty one to
    // fill.
    auto pDb = std::make_unique<AcDbDatabase>(false, true);
    if (std::filesystem::exists(folder / "out.dwg") &&
        pDb->readDwgFile(hostsys::windowsPath((folder / "out.dwg").string()).c_str()) == Acad::eOk)
        run.drawing = std::move(pDb);
    return run;
}

std::string CheckDxf(const std::filesystem::path& dxf, int& status)
{
    return Shell("/usr/bin/python3 " + (suite::SourceDir() / "symbolchooser" / "test" / "ezdxf_check.py").string() +
                     " " + dxf.string(),
                 status);
}
