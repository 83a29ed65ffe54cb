// `make demo-files`, the run behind `make demo`, on this build tree into a fresh folder: it must end well and
// write the drawing, the DXF, the SVG, the picture and the large picture of the whole site. Another DXF
// library's forgiving reader takes the DXF with nothing to audit, finds every pattern hatch with its lines and
// every curve and hatch inside the header's extents (texts and custom entities it measures by its own metrics).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testsupport/CadhostRunner.h"
#include "testsupport/SuiteTest.h"

TEST(Demo, TheMakefilesDemoRunWritesItsFiles)
{
    const std::filesystem::path out = suite::TestDir() / "out";
    const std::filesystem::path build = std::filesystem::absolute(suite::InstallRoot()).parent_path();
    // A make running this test would hand its job server and level to the inner make: start it clean. Under
    // the sanitizers the picture's fonts keep caches that are not ours to free.
    int status = -1;
    const std::string log =
        suite::Shell("env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL " + suite::LeakSuppressions() + "make -s -C " +
                         suite::SourceDir().string() + " demo-files BUILD=" + build.string() + " OUT=" + out.string(),
                     status);
    ASSERT_EQ(status, 0) << log;
    for (const char* name : {"demo.dwg", "demo.dxf", "demo.svg", "demo.png", "demo-site.png"}) {
        ASSERT_TRUE(std::filesystem::exists(out / name)) << name << "\n" << log;
        EXPECT_GT(std::filesystem::file_size(out / name), 1000u) << name;
    }
    const std::string check = suite::Shell(
        "/usr/bin/python3 -c 'import sys, ezdxf.recover\n"
        "from ezdxf import bbox\n"
        "doc, auditor = ezdxf.recover.readfile(sys.argv[1])\n"
        "msp = doc.modelspace()\n"
        "print(\"errors=%d\" % len(doc.audit().errors))\n"
        "print(\"bare=%d\" % sum(1 for h in msp.query(\"HATCH\") if not h.dxf.solid_fill and not h.pattern.lines))\n"
        "lo, hi, outside = doc.header[\"$EXTMIN\"], doc.header[\"$EXTMAX\"], 0\n"
        "for e in msp.query(\"LINE LWPOLYLINE POLYLINE CIRCLE ARC ELLIPSE SPLINE HATCH POINT\"):\n"
        "    box = bbox.extents([e])\n"
        "    outside += not all(lo[i] - 1e-6 <= box.extmin[i] and box.extmax[i] <= hi[i] + 1e-6 for i in (0, 1))\n"
        "print(\"outside=%d\" % outside)\n"
        "' " +
            (out / "demo.dxf").string(),
        status);
    EXPECT_EQ(status, 0) << check;
    EXPECT_EQ(check, "errors=0\nbare=0\noutside=0\n");
}
