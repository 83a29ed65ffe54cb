// Layouts and paper-space viewports: the default layouts, the layout manager, and both through the drawing file
// (old files without layouts get the defaults).
#include "db/AcDbDictionary.h"
#include "db/AcDbLayout.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbViewport.h"
#include "testsupport/DbFixture.h"
#include "testsupport/SuiteTest.h"

#include <string>

namespace {

// Checks that each layout stays paired with its block, tab and name while layouts are created,
// refused, saved and rebuilt from files that have none. The tests look a layout up by name through
// the layout manager, and infoOf() reduces it to plain values that can be compared after its
// objects are closed. addViewport() puts viewports into a layout's block. Ids belong to the open
// database, so after a reopen the tests look layouts up again by name and a viewport by its
// handle.
struct LayoutInfo {
    std::wstring name;
    int tab = -1;
    std::wstring block;
};

// Follows a layout to its block and checks on the way that the block points back to the same
// layout.
LayoutInfo infoOf(AcDbObjectId layoutId)
{
    LayoutInfo info;
    AcDbObjectPointer<AcDbLayout> layout(layoutId, AcDb::kForRead);
    // A null or unopenable id gives the defaults, an empty name and tab -1. No expected layout has
    // these, so a failed lookup shows up as a failed comparison and the test goes on.
    if (layout.openStatus() != Acad::eOk) return info;
    const ACHAR* name = nullptr;
    layout->getLayoutName(name);
    // The name is copied into the string while the layout is still open, as the pointer belongs to
    // the layout.
    info.name = name;
    info.tab = layout->getTabOrder();
    AcDbObjectPointer<AcDbBlockTableRecord> block(layout->getBlockTableRecordId(), AcDb::kForRead);
    if (block.openStatus() == Acad::eOk) {
        info.block = block->name();
        EXPECT_EQ(layoutId, block->getLayoutId());
    }
    return info;
}

AcDbLayoutManager* manager() { return acdbHostApplicationServices()->layoutManager(); }

class Layouts : public DbFixture {
protected:
    // A viewport appended to the block; answers its id.
    AcDbObjectId addViewport(AcDbObjectId blockId, const AcGePoint3d& centre, double w, double h,
                             const AcGePoint2d& viewCentre, double scale)
    {
        // Once appended, the viewport belongs to the block and is still open, which is why it is
        // closed at the end and not deleted.
        auto* vp = new AcDbViewport();
        vp->setCenterPoint(centre);
        vp->setWidth(w);
        vp->setHeight(h);
        vp->setViewCenter(viewCentre);
        // The target takes the x and y of the view centre at height zero, so the two can be
        // compared separately after a reopen.
        vp->setViewTarget(AcGePoint3d(viewCentre.x, viewCentre.y, 0.0));
        vp->setCustomScale(scale);
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
        AcDbObjectId id;
        EXPECT_EQ(Acad::eOk, block->appendAcDbEntity(id, vp));
        vp->close();
        return id;
    }
};

TEST_F(Layouts, ANewDrawingHasModelAndLayout1AndTheManagerFindsThemIgnoringCase)
{
    EXPECT_EQ(2, manager()->countLayouts());
    const AcDbObjectId model = manager()->findLayoutNamed(L"Model");
    // The lookup is made once with the default database and once with the fixture's own. Both have
    // to reach the same drawing.
    const AcDbObjectId paper = manager()->findLayoutNamed(L"layout1", db());
    ASSERT_FALSE(model.isNull());
    ASSERT_FALSE(paper.isNull());
    const LayoutInfo m = infoOf(model), p = infoOf(paper);
    EXPECT_EQ(L"Model", m.name);
    EXPECT_EQ(0, m.tab);
    EXPECT_EQ(L"*Model_Space", m.block);
    EXPECT_EQ(L"Layout1", p.name);
    EXPECT_EQ(1, p.tab);
    EXPECT_EQ(L"*Paper_Space", p.block);
    EXPECT_TRUE(manager()->layoutExists(L"MODEL"));
    // Names are matched whole apart from case: the trailing space in the last one is enough to
    // make it a different name.
    for (const wchar_t* missing : {L"Layout2", L"", L"Layout1 "})
        EXPECT_TRUE(manager()->findLayoutNamed(missing).isNull());
    EXPECT_TRUE(manager()->findLayoutNamed(nullptr).isNull());

    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(Acad::eOk, db()->getLayoutDictionary(dict, AcDb::kForRead));
    // The model tab is an entry of the dictionary like the paper layouts, hence two.
    EXPECT_EQ(2u, dict->numEntries());
    EXPECT_EQ(db()->namedObjectsDictionaryId(), dict->ownerId());
    dict->close();
    EXPECT_TRUE(DatabaseIsSound(db()));
}

TEST_F(Layouts, NewLayoutsTakeTheNextPaperSpaceAndTabAndNamesInUseAreRefused)
{
    AcDbObjectId layout, block;
    ASSERT_EQ(Acad::eOk, manager()->createLayout(L"总平面图", layout, block));
    EXPECT_EQ(layout, manager()->findLayoutNamed(L"总平面图"));
    LayoutInfo info = infoOf(layout);
    EXPECT_EQ(2, info.tab);
    // Layout1 already holds the unnumbered *Paper_Space, so added layouts count their blocks from
    // 0 while their tabs go on from 2. The next one gets tab 3 and *Paper_Space1.
    EXPECT_EQ(L"*Paper_Space0", info.block);
    ASSERT_EQ(Acad::eOk, manager()->createLayout(L"竖向", layout, block));
    info = infoOf(layout);
    EXPECT_EQ(3, info.tab);
    EXPECT_EQ(L"*Paper_Space1", info.block);
    {
        AcDbObjectPointer<AcDbBlockTableRecord> rec(block, AcDb::kForRead);
        EXPECT_TRUE(rec->isLayout());
        // The leading asterisk does not make a paper space anonymous; it is a layout block.
        EXPECT_FALSE(rec->isAnonymous());
    }
    // LAYOUT1 clashes with Layout1 once case is ignored, the second name was taken just above, and
    // the third is empty.
    for (const wchar_t* bad : {L"LAYOUT1", L"竖向", L""}) {
        SCOPED_TRACE(suite::Utf8(bad));
        EXPECT_NE(Acad::eOk, manager()->createLayout(bad, layout, block));
        // The variable held a valid id before the loop, so null here shows that a refused call
        // clears its output.
        EXPECT_TRUE(layout.isNull());
    }
    // Two defaults and two successful creations. The three refusals left nothing behind.
    EXPECT_EQ(4, manager()->countLayouts(db()));
    EXPECT_TRUE(DatabaseIsSound(db()));
}

TEST_F(Layouts, ViewportsKeepTheirViewAndScaleAndLayoutsSurviveTheDrawingFile)
{
    AcDbObjectId layout, block;
    ASSERT_EQ(Acad::eOk, manager()->createLayout(L"总平面图", layout, block));
    // A second viewport of different size and scale shares the block, so mixed-up values in the
    // file would show.
    addViewport(block, AcGePoint3d(210, 148.5, 0), 400, 280, AcGePoint2d(500, 300), 0.5);
    const AcDbObjectId vp = addViewport(block, AcGePoint3d(100, 60, 0), 80, 50, AcGePoint2d(-20, 40), 0.002);
    {
        AcDbObjectPointer<AcDbViewport> v(vp, AcDb::kForRead);
        // The view height is the paper height divided by the scale: 50 / 0.002 = 25000 drawing
        // units.
        EXPECT_DOUBLE_EQ(25000.0, v->viewHeight());
        EXPECT_DOUBLE_EQ(0.002, v->customScale());
        // A zero scale would make that division meaningless, so it is refused.
        EXPECT_EQ(Acad::eInvalidInput, AcDbViewport().setCustomScale(0.0));
    }
    // The handle is stored in the drawing and survives the reopen, which the object id does not.
    const AcDbHandle vpHandle = vp.handle();
    saveAndReopen();

    const AcDbObjectId again = manager()->findLayoutNamed(L"总平面图");
    const LayoutInfo info = infoOf(again);
    EXPECT_EQ(2, info.tab);
    EXPECT_EQ(L"*Paper_Space0", info.block);
    // The default layout must keep its own block: the file has to store which layout goes with
    // which paper space.
    EXPECT_EQ(L"*Paper_Space", infoOf(manager()->findLayoutNamed(L"Layout1")).block);
    EXPECT_EQ(3, manager()->countLayouts());
    AcDbObjectId vpId;
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(vpId, false, vpHandle));
    AcDbObjectPointer<AcDbViewport> v(vpId, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, v.openStatus());
    EXPECT_EQ(AcGePoint3d(100, 60, 0), v->centerPoint());
    EXPECT_DOUBLE_EQ(80.0, v->width());
    EXPECT_DOUBLE_EQ(50.0, v->height());
    EXPECT_EQ(AcGePoint2d(-20, 40), v->viewCenter());
    EXPECT_EQ(AcGePoint3d(-20, 40, 0), v->viewTarget());
    EXPECT_DOUBLE_EQ(0.002, v->customScale());
    AcDbObjectPointer<AcDbLayout> l(again, AcDb::kForRead);
    // The viewport has to return to the block of its own layout, not merely to some paper space.
    EXPECT_EQ(l->getBlockTableRecordId(), v->ownerId());
}

// A file without layouts opens with the defaults; one written before layouts were read from DXF (its layouts
// kept as raw records) opens with them as layouts.
TEST_F(Layouts, DrawingFilesWithoutLayoutsOpenWithTheDefaults)
{
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(Acad::eOk, db()->getNamedObjectsDictionary(nod, AcDb::kForWrite));
    AcDbObjectId dictId;
    // Taking the entry out only unlinks the dictionary. The object still exists, so its id is kept
    // here in order to erase it below.
    ASSERT_EQ(Acad::eOk, nod->remove(L"ACAD_LAYOUT", dictId));
    nod->close();
    AcDbObject* dict = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(dict, dictId, AcDb::kForWrite));
    dict->erase();
    dict->close();
    EXPECT_TRUE(db()->layoutDictionaryId().isNull());
    // With the dictionary gone the manager finds nothing. This proves that the layouts after the
    // reopen were made anew.
    EXPECT_TRUE(manager()->findLayoutNamed(L"Model").isNull());
    saveAndReopen();
    EXPECT_EQ(L"*Model_Space", infoOf(manager()->findLayoutNamed(L"Model")).block);
    EXPECT_EQ(L"*Paper_Space", infoOf(manager()->findLayoutNamed(L"Layout1")).block);

    // The old drawing is copied into the test's own folder first, so the test works on the copy.
    std::filesystem::copy_file(suite::SourceDir() / "host/db/test/data/format1.dwg", testFile("format1.dwg"));
    reopen("format1.dwg");
    // The count shows that the layouts of the old file and the defaults do not pile up: one model
    // tab and one paper tab come out.
    EXPECT_EQ(2, manager()->countLayouts());
    const LayoutInfo paper = infoOf(manager()->findLayoutNamed(L"Layout1"));
    EXPECT_EQ(L"*Paper_Space", paper.block);
    EXPECT_EQ(1, paper.tab);
    EXPECT_EQ(0, infoOf(manager()->findLayoutNamed(L"Model")).tab);
    EXPECT_TRUE(DatabaseIsSound(db()));
}

}  // namespace
