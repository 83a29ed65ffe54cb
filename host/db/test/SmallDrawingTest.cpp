// The standard small drawing holds what its header promises, and survives the drawing file.
#include "testsupport/SmallDrawing.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"
#include "testsupport/SuiteTest.h"

namespace {

class SmallDrawingTest : public SmallDrawingFixture {};

// Saves the drawing, reopens it, and looks up a polyline, a text and a block reference again to
// compare their contents. The soundness check runs on both sides of the save, so a failure tells
// whether the drawing was built wrongly or damaged by the file.
TEST_F(SmallDrawingTest, HoldsItsLayersAndEntitiesAndSurvivesTheDrawingFile)
{
    ASSERT_TRUE(DatabaseIsSound(db()));
    // Handles are taken before the save because the ids in the drawing description belong to the
    // database that is about to close.
    const AcDbHandle outline = drawing.outline.handle(), text = drawing.text.handle(), tree = drawing.tree.handle();
    saveAndReopen();
    ASSERT_TRUE(DatabaseIsSound(db()));

    AcDbObjectId id;
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(id, false, outline));
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, pl.openStatus());
    EXPECT_EQ(4u, pl->numVerts());
    EXPECT_TRUE(pl->isClosed());
    double bulge = 0;
    // Vertices count from 0, so index 3 is the last of four and its bulge curves the segment that
    // closes the outline. 0.5 is exact in binary, so it can be compared without a tolerance.
    pl->getBulgeAt(3, bulge);
    EXPECT_EQ(0.5, bulge);
    // The layer is reached through the reopened polyline, so this also checks that its reference
    // to the layer was restored.
    AcDbObjectPointer<AcDbLayerTableRecord> layer(pl->layerId(), AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, layer.openStatus());
    const ACHAR* name = nullptr;
    layer->getName(name);
    EXPECT_STREQ(L"地块", name) << suite::Utf8(name);

    // The id variable can be reused, since the pointer above holds its opened object and not the
    // variable.
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(id, false, text));
    AcDbObjectPointer<AcDbText> label(id, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, label.openStatus());
    EXPECT_STREQ(L"地块A", label->textStringConst()) << suite::Utf8(label->textStringConst());

    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(id, false, tree));
    AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, ref.openStatus());
    EXPECT_EQ(AcGePoint3d(30, 60, 0), ref->position());
}

}  // namespace
