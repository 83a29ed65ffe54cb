// LIST: the host's common listing of each entity (type, layer, space, handle, colour, linetype), then its own
// fields; a custom curve that lists its common part and then a host curve it holds shows both.
#include <gtest/gtest.h>

#include "EdFixture.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/AcApDocManager.h"

#include <memory>

namespace {

// A custom curve over a line it holds, listing as the suite's analysis line does.
class HeldLine : public AcDbCurve {
public:
    HeldLine() : m_line(AcGePoint3d(1, 2, 0), AcGePoint3d(4, 6, 0)) {}
    void subList() const override
    {
        AcDbCurve::subList();
        m_line.list();
    }

private:
    AcDbLine m_line;
};

class ListTest : public EdTest {
protected:
    void SetUp() override
    {
        EdTest::SetUp();
        acDocManager->reset();
    }
    AcDbDatabase* db() { return acdbHostApplicationServices()->workingDatabase(); }
    std::wstring listOf(AcDbEntity* ent)
    {
        ent->setDatabaseDefaults(db());
        AcDbBlockTableRecord* space = nullptr;
        acdbOpenObject(space, db()->currentSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        space->appendAcDbEntity(id, ent);
        space->close();
        ent->close();
        ACHAR buffer[32];
        id.handle().getIntoAsciiBuffer(buffer);
        transcript();
        EXPECT_TRUE(run({L"LIST", L"<handle " + std::wstring(buffer) + L">", L""}));
        return transcript();
    }
};

TEST_F(ListTest, EachEntityListsTheCommonPartThenItsOwnFields)
{
    auto* square = new AcDbPolyline();
    for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(4, 4), AcGePoint2d(0, 4)})
        square->addVertexAt(square->numVerts(), p);
    square->setClosed(true);
    auto* text = new AcDbText(AcGePoint3d(1, 1, 0), L"道路", AcDbObjectId::kNull, 2.5, 0);
    struct Case {
        AcDbEntity* ent;
        std::vector<std::wstring> lines;
    } cases[] = {
        {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)),
         {L"LINE    图层: \"0\"", L"空间: 模型空间", L"句柄 = ", L"颜色: BYLAYER    线型: \"ByLayer\"",
          L"起点, X=0.0000  Y=0.0000  Z=0.0000", L"端点, X=10.0000  Y=0.0000  Z=0.0000", L"长度 = 10.0000"}},
        {new AcDbCircle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 2),
         {L"CIRCLE    图层: \"0\"", L"半径 = 2.0000", L"面积 = 12.5664"}},
        {square, {L"LWPOLYLINE    图层: \"0\"", L"顶点, X=4.0000  Y=4.0000", L"闭合 = 是", L"面积 = 16.0000"}},
        {text, {L"TEXT    图层: \"0\"", L"文字: \"道路\"", L"高度 = 2.5000"}},
        // The custom curve's common part, then the held line's listing with its fields.
        {new HeldLine(), {L"空间: 模型空间", L"LINE    图层: \"0\"", L"起点, X=1.0000  Y=2.0000", L"长度 = 5.0000"}},
    };
    for (const Case& c : cases) {
        const std::wstring out = listOf(c.ent);
        for (const std::wstring& line : c.lines) EXPECT_NE(std::wstring::npos, out.find(line)) << out;
    }
}

}  // namespace
