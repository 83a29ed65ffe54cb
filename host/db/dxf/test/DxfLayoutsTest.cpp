// Layouts and viewports through DXF: an outside reader finds the layouts with their blocks and viewports and has
// nothing to audit; the host reads its own file back with the same layouts and viewports.
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbEntities.h"
#include "db/AcDbLayout.h"
#include "db/AcDbOpen.h"
#include "db/AcDbViewport.h"
#include "sys/Utf8.h"
#include "testsupport/DbFixture.h"
#include "testsupport/SuiteTest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Builds a drawing with an added layout of two viewports and a line, a circle in the default paper
// space and a line in model space, then checks what DXF makes of it. One path writes the file and
// compares the report a Python script prints about it. The other reads the file into a second
// database and inspects that through the layout manager. The manager serves several databases, so
// lookups in the second one name it explicitly.
AcDbLayoutManager* manager() { return acdbHostApplicationServices()->layoutManager(); }

class DxfLayouts : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        AcDbObjectId layout, block;
        ASSERT_EQ(Acad::eOk, manager()->createLayout(L"总平面图", layout, block));
        // The report and the read-back expect the order of appending used here: the viewport 400
        // wide, the one 80 wide, then the line.
        addViewport(block, AcGePoint3d(210, 148.5, 0), 400, 280, AcGePoint2d(500, 300), 0.5);
        addViewport(block, AcGePoint3d(100, 60, 0), 80, 50, AcGePoint2d(-20, 40), 0.002);
        append(block, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(420, 0, 0)));
        // Lands in the block of Layout1, so the report lists the circle under that layout and not
        // under the added one.
        append(db()->paperSpaceId(), new AcDbCircle(AcGePoint3d(10, 10, 0), AcGeVector3d::kZAxis, 5));
        addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 100, 0)));
    }

    void append(AcDbObjectId blockId, AcDbEntity* ent)
    {
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
        ASSERT_EQ(Acad::eOk, block->appendAcDbEntity(ent));
        // Appending leaves the entity open for write; it must be closed before the database is
        // written or the entity is opened again.
        ent->close();
    }

    // The scale is paper height over model height, so the view height is h / scale: 280 / 0.5 =
    // 560 and 50 / 0.002 = 25000, the last figures of the expected VIEWPORT lines.
    void addViewport(AcDbObjectId blockId, const AcGePoint3d& centre, double w, double h, const AcGePoint2d& view,
                     double scale)
    {
        auto* vp = new AcDbViewport();
        vp->setCenterPoint(centre);
        vp->setWidth(w);
        vp->setHeight(h);
        vp->setViewCenter(view);
        vp->setCustomScale(scale);
        // append also closes the viewport, so its properties are set before this call.
        append(blockId, vp);
    }

    std::wstring file(const std::string& name) const { return hostsys::fromUtf8(testFile(name).string()); }

    // What the outside reader says of the file.
    std::string outside(const std::string& name) const
    {
        const std::string out = testFile(name + ".txt").string();
        const std::string cmd = std::string("/usr/bin/python3 ") + DXF_TEST_SCRIPT_DIR + "/ezdxf_layouts.py '" +
                                testFile(name).string() + "' > '" + out + "' 2>&1";
        // A fatal gtest check cannot be used in a function that returns a value, so a failed run
        // is recorded with the script's output and the test goes on.
        EXPECT_EQ(0, std::system(cmd.c_str())) << std::ifstream(out).rdbuf();
        std::stringstream text;
        text << std::ifstream(out).rdbuf();
        return text.str();
    }
};

TEST_F(DxfLayouts, AnOutsideReaderFindsTheLayoutsTheirBlocksAndViewports)
{
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("layouts.dxf").c_str()));
    // The whole report is compared, so an extra, missing or reordered entry fails too. A VIEWPORT
    // line gives centre, width, height, view centre and view height.
    EXPECT_EQ("AUDIT errors=0 fixes=0\n"
              "LAYOUT Model tab=0 block=*Model_Space plot=none_device paper=420\n"
              "LAYOUT Layout1 tab=1 block=*Paper_Space plot=none_device paper=420\n"
              "ENTITY CIRCLE\n"
              "LAYOUT 总平面图 tab=2 block=*Paper_Space0 plot=none_device paper=420\n"
              "VIEWPORT 210,148.5 400 280 500,300 560\n"
              "VIEWPORT 100,60 80 50 -20,40 25000\n"
              "ENTITY LINE\n",
              outside("layouts.dxf"));
}

TEST_F(DxfLayouts, TheHostReadsItsOwnFileBackWithTheSameLayoutsAndViewports)
{
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("layouts.dxf").c_str()));
    // The first argument leaves out the default drawing, since dxfIn fills an empty database; the
    // second keeps it free of any document.
    AcDbDatabase in(false, true);
    ASSERT_EQ(Acad::eOk, in.dxfIn(file("layouts.dxf").c_str())) << suite::Utf8(in.fileErrorMessage());
    EXPECT_EQ(3, manager()->countLayouts(&in));
    const AcDbObjectId layoutId = manager()->findLayoutNamed(L"总平面图", &in);
    AcDbObjectPointer<AcDbLayout> layout(layoutId, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, layout.openStatus());
    EXPECT_EQ(2, layout->getTabOrder());
    AcDbObjectPointer<AcDbBlockTableRecord> block(layout->getBlockTableRecordId(), AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, block.openStatus());
    EXPECT_STREQ(L"*Paper_Space0", block->name());
    std::vector<std::string> kinds;
    for (AcDbObjectId id : block->entityIds()) {
        AcDbEntity* ent = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(ent, id, AcDb::kForRead));
        kinds.push_back(hostsys::toUtf8(ent->isA()->name()));
        // The width tells the two viewports apart: 80 is the second one, whose view centre has a
        // negative coordinate and whose scale is very small.
        if (auto* vp = AcDbViewport::cast(ent); vp && vp->width() == 80) {
            EXPECT_EQ(AcGePoint3d(100, 60, 0), vp->centerPoint());
            EXPECT_EQ(AcGePoint2d(-20, 40), vp->viewCenter());
            EXPECT_DOUBLE_EQ(0.002, vp->customScale());
        }
        ent->close();
    }
    EXPECT_EQ((std::vector<std::string>{"AcDbViewport", "AcDbViewport", "AcDbLine"}), kinds);
    EXPECT_TRUE(DatabaseIsSound(&in));
}

// The plot settings another program gave a layout are not modelled, but go back out as they came, through the
// drawing file too.
TEST_F(DxfLayouts, PlotSettingsOfAFileAreWrittenBack)
{
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("layouts.dxf").c_str()));
    std::stringstream text;
    text << std::ifstream(testFile("layouts.dxf")).rdbuf();
    std::string dxf = text.str();
    // The searched text is 12 characters with its newline. The replacement does not contain it, so
    // searching again from the same position moves on to the next layout. It also brings a group
    // 44 of 594, which the report shows as paper=594.
    for (size_t at = 0; (at = dxf.find("none_device\n", at)) != std::string::npos;)
        dxf.replace(at, 12, "DWG To PDF.pc3\n 44\n594.0\n");
    std::ofstream(testFile("given.dxf")) << dxf;
    {
        // The scope ends this database before the drawing file is read, so the settings can reach
        // the second one through the file alone.
        AcDbDatabase in(false, true);
        ASSERT_EQ(Acad::eOk, in.dxfIn(file("given.dxf").c_str())) << suite::Utf8(in.fileErrorMessage());
        ASSERT_EQ(Acad::eOk, in.saveAs(file("given.dwg").c_str()));
    }
    AcDbDatabase again(false, true);
    ASSERT_EQ(Acad::eOk, again.readDwgFile(file("given.dwg").c_str())) << suite::Utf8(again.fileErrorMessage());
    ASSERT_EQ(Acad::eOk, again.dxfOut(file("again.dxf").c_str()));
    const std::string said = outside("again.dxf");
    EXPECT_NE(std::string::npos, said.find("AUDIT errors=0 fixes=0\n")) << said;
    EXPECT_NE(std::string::npos, said.find("LAYOUT 总平面图 tab=2 block=*Paper_Space0 plot=DWG To PDF.pc3 paper=594\n"))
        << said;
    EXPECT_NE(std::string::npos, said.find("LAYOUT Model tab=0 block=*Model_Space plot=DWG To PDF.pc3 paper=594\n"))
        << said;
}

TEST_F(DxfLayouts, AFileWithoutLayoutsGetsTheDefaults)
{
    // A bare ENTITIES section with one line: no header, tables or objects, hence nothing from
    // which layouts could be read.
    std::ofstream(testFile("r12.dxf"))
        << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n"
           "  0\nENDSEC\n  0\nEOF\n";
    AcDbDatabase in(false, true);
    ASSERT_EQ(Acad::eOk, in.dxfIn(file("r12.dxf").c_str())) << suite::Utf8(in.fileErrorMessage());
    EXPECT_EQ(2, manager()->countLayouts(&in));
    // The capitals differ from the spelling Layout1 in the report above; the lookup has to match
    // regardless of case.
    AcDbObjectPointer<AcDbLayout> layout(manager()->findLayoutNamed(L"LAYOUT1", &in), AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, layout.openStatus());
    EXPECT_EQ(in.paperSpaceId(), layout->getBlockTableRecordId());
}

}  // namespace
