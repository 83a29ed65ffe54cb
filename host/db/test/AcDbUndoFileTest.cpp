#include <gtest/gtest.h>

#include "db/AcDbOpen.h"
#include "db/hostonly/AcDbUndoFile.h"
#include "db/test/TestEntity.h"
#include "testsupport/DbFixture.h"
#include "testsupport/SuiteTest.h"

namespace {

class UndoFileTest : public DbFixture {
protected:
    AcDbUndoFile& undo() { return acdbUndoFile(db()); }
    // Runs the change inside one group on the entity opened for write.
    void inGroup(AcDbObjectId id, void (*change)(DbTestEntity*))
    {
        undo().beginGroup(L"TEST");
        DbTestEntity* ent = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(ent, id, AcDb::kForWrite));
        change(ent);
        ent->close();
        undo().endGroup();
    }
    std::pair<AcGePoint3d, int> stateOf(AcDbObjectId id)
    {
        DbTestEntity* ent = nullptr;
        EXPECT_EQ(Acad::eOk, acdbOpenObject(ent, id, AcDb::kForRead));
        if (ent == nullptr) return {};
        std::pair<AcGePoint3d, int> s{ent->at(), ent->value()};
        ent->close();
        return s;
    }
};

// Partial records play back in reverse order, mixed with the whole state filed at the first full write, and
// what applyPartialUndo records in its turn is what a redo plays back.
TEST_F(UndoFileTest, PartialRecordsGoBackThroughApplyPartialUndoAndComeAgainOnRedo)
{
    const AcDbObjectId id = addToModelSpace(new DbTestEntity(AcGePoint3d(1, 2, 0), 10));
    inGroup(id, [](DbTestEntity* e) {
        e->addToValue(5);
        e->setAt(AcGePoint3d(7, 7, 0));
        e->addToValue(2);
    });
    EXPECT_EQ(17, stateOf(id).second);
    ASSERT_EQ(std::vector<std::wstring>{L"TEST"}, undo().undo(1));
    EXPECT_EQ(AcGePoint3d(1, 2, 0), stateOf(id).first);
    EXPECT_EQ(10, stateOf(id).second);
    ASSERT_TRUE(undo().redo());
    EXPECT_EQ(AcGePoint3d(7, 7, 0), stateOf(id).first);
    EXPECT_EQ(17, stateOf(id).second);
    EXPECT_EQ(1u, undo().undo(1).size());
    EXPECT_EQ(10, stateOf(id).second);
}

// The state is filed once per object and group (its first write), nothing is filed outside a group, and
// the undo file grows with the changes, not with the drawing.
TEST_F(UndoFileTest, EachObjectIsFiledOnceAGroupAndOnlyInAGroup)
{
    std::vector<AcDbObjectId> ids;
    for (int i = 0; i < 50; ++i) ids.push_back(addToModelSpace(new DbTestEntity(AcGePoint3d(i, 0, 0))));
    inGroup(ids[0], [](DbTestEntity* e) { e->setValue(1); });
    const size_t once = undo().size();
    EXPECT_GT(once, 0u);
    undo().beginGroup(L"TEST");
    for (int k = 0; k < 3; ++k) {
        DbTestEntity* ent = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(ent, ids[1], AcDb::kForWrite));
        ent->setValue(k);
        ent->close();
    }
    undo().endGroup();
    EXPECT_EQ(2 * once, undo().size());
    DbTestEntity* ent = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ent, ids[2], AcDb::kForWrite));
    ent->setValue(9);
    ent->close();
    EXPECT_EQ(2 * once, undo().size());
}

TEST_F(UndoFileTest, ADrawingReadIntoTheDatabaseDropsItsUndoFile)
{
    const AcDbObjectId id = addToModelSpace(new DbTestEntity(AcGePoint3d(1, 2, 0), 10));
    const std::string file = testFile("u.dwg").string();
    ASSERT_EQ(Acad::eOk, db()->saveAs(std::wstring(file.begin(), file.end()).c_str()));
    inGroup(id, [](DbTestEntity* e) { e->setValue(3); });
    ASSERT_TRUE(undo().canUndo());
    ASSERT_EQ(Acad::eOk, db()->readDwgFile(std::wstring(file.begin(), file.end()).c_str()));
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(0u, undo().size());
}

}  // namespace
