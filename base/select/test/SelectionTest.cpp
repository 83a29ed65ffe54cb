/*
 * Runs the selection functions against small drawings built by each test, with scripted input in
 * place of a user. Answers are queued with hostscript::feed before the call, because the function
 * under test consumes them while it runs. Tests that may leave answers over call clearInput so
 * that the next call starts with an empty queue. Results are checked through return codes, ids,
 * geometry and, for prompts, the transcript.
 */
#include "base/entity/EntityOps.h"
#include "base/select/Selection.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/hostonly/HostScript.h"
#include "ed/acedads.h"

namespace {

class Selection : public BaseSession {};

// Builds the script line that answers an entity pick by handle, so the pick does not depend on
// coordinates or on what lies nearby.
std::wstring Handle(AcDbObjectId id)
{
    ACHAR buffer[32];
    id.handle().getIntoAsciiBuffer(buffer);
    return L"<handle " + std::wstring(buffer) + L">";
}

// Draws a straight two-point polyline away from the lines the tests add near the origin; the zero
// bulges keep it straight. A null layer leaves it on the layer it was drawn on.
AcDbObjectId AddPline(const wchar_t* layer)
{
    AcGePoint2dArray points;
    points.append(AcGePoint2d(50, 50));
    points.append(AcGePoint2d(60, 50));
    AcGeDoubleArray bulges;
    bulges.append(0);
    bulges.append(0);
    AcDbObjectId id;
    DrawPolyline(points, bulges, id);
    if (layer) ChangeEntLayer(id, layer);
    return id;
}

// Each row: the filters, then picks in order; the result names the pick that passes (-1 none).
TEST_F(Selection, SelectEntAsksAgainUntilBothListsPass)
{
    AddLayer(L"道路");
    AcDbObjectId line = AddLine(0, 0, 10, 0);
    AcDbObjectId pline = AddPline(nullptr);
    AcDbObjectId roadLine = AddLine(0, 20, 10, 20, L"道路");
    struct Row {
        const wchar_t* classes;
        const wchar_t* layers;
        std::vector<AcDbObjectId> picks;
        int passing;
    };
    // The third row needs trimming to pass, and the fourth fails on letter case alone. In the
    // fifth, the first line has the wrong layer and the polyline the wrong class, so pick 2
    // passes. In the last, the road line has a listed layer but the wrong class, so pick 1 passes.
    const Row rows[] = {
        {L"LINE,ARC", L"", {pline, line}, 1},
        {L"", L"", {pline}, 0},
        {L"ARC , LINE ", L"", {line}, 0},
        {L"line,arc", L"", {line, roadLine}, -1},
        {L"LINE", L"道路", {line, pline, roadLine}, 2},
        {L"LWPOLYLINE", L"0, 道路", {roadLine, pline}, 1},
    };
    for (const Row& row : rows) {
        std::vector<std::wstring> lines;
        for (AcDbObjectId id : row.picks) lines.push_back(Handle(id));
        // The escape ends the loop for a row where no pick passes; without it the function would
        // keep asking after the picks run out.
        lines.push_back(L"<esc>");
        hostscript::feed(lines);
        AcDbObjectId id;
        int rc = SelectEnt(id, _T(""), row.classes, row.layers);
        // A row that passes leaves its escape, and perhaps later picks, unread. They would
        // otherwise answer the next row's prompt.
        hostscript::clearInput();
        if (row.passing < 0) {
            EXPECT_EQ(rc, RTCAN) << row.classes;
        } else {
            EXPECT_EQ(rc, RTNORM) << row.classes << "|" << row.layers;
            EXPECT_EQ(id, row.picks[row.passing]) << row.classes << "|" << row.layers;
        }
    }
    // The rows pass an empty prompt, so the built-in one must have been shown.
    EXPECT_NE(Transcript().find(L"\n选择实体"), std::wstring::npos);
}

TEST_F(Selection, EnterAndMissesAtAPick)
{
    AcDbObjectId line = AddLine(0, 0, 10, 0);
    hostscript::feed(std::vector<std::wstring>{L"<pick 500,500>", L""});
    AcDbObjectId id;
    EXPECT_EQ(SelectEnt(id, _T("\n选线"), _T("LINE"), _T("")), RTKWORD) << "a miss asks again, Enter ends";
    // A miss never reaches the point where the id is written, so it is still null.
    EXPECT_TRUE(id.isNull());
    // The buffer starts with "x" so that an empty result proves acedGetInput wrote to it.
    ACHAR keyword[64] = L"x";
    acedGetInput(keyword);
    EXPECT_STREQ(keyword, L"");

    AcGePoint3d picked;
    hostscript::feed(std::vector<std::wstring>{L"<pick 5,0>"});
    EXPECT_EQ(SelectEnt1(id, _T("\n选线"), picked, _T("LINE"), _T("")), RTNORM);
    EXPECT_EQ(id, line);
    EXPECT_EQ(picked, AcGePoint3d(5, 0, 0));
}

TEST_F(Selection, TheCallersKeywordsAreAnsweredAtEveryAsk)
{
    AddLine(0, 0, 10, 0);
    // A polyline asked for: the line, a miss and Enter ask again, "d" is the keyword.
    hostscript::feed(std::vector<std::wstring>{L"<pick 5,0>", L"<pick 500,500>", L"", L"d"});
    AcDbObjectId id;
    EXPECT_EQ(SelectEnt(id, _T("\n选线[绘制(D)]"), _T("LWPOLYLINE"), _T(""), _T("D")), RTKWORD);
    ACHAR keyword[64] = L"";
    acedGetInput(keyword);
    // The scripted "d" comes back in the form it was armed with, "D".
    EXPECT_STREQ(keyword, L"D");
    // All four answers must be used up, which shows that the wrong class, the miss and Enter each
    // led to another ask.
    EXPECT_EQ(0u, hostscript::pendingInputs());
}

TEST_F(Selection, SingleSelectionUsesTheHostFilter)
{
    AddLayer(L"道路");
    AcDbObjectId roadLine = AddLine(0, 20, 10, 20, L"道路");
    AddLine(0, 0, 10, 0);
    AcDbObjectId id;
    // This pick hits the line outside the road layer, which the "道*" filter turns away; the empty
    // answer then ends the selection.
    hostscript::feed(std::vector<std::wstring>{L"<pick 5,0>", L""});
    EXPECT_EQ(g_SelectSglEntity(id, _T("\n选择道路"), _T("LINE"), _T("道*")), 0);
    hostscript::clearInput();
    hostscript::feed(std::vector<std::wstring>{L"<pick 5,20>"});
    EXPECT_EQ(g_SelectSglEntity(id, _T("\n选择道路"), _T("LINE"), _T("道*")), 1);
    EXPECT_EQ(id, roadLine);
    EXPECT_NE(Transcript().find(L"\n选择道路"), std::wstring::npos);
}

TEST_F(Selection, PolygonAndFence)
{
    AcDbObjectId inside = AddLine(1, 1, 2, 2);
    AcDbObjectId crossing = AddLine(5, 5, 15, 5);
    AddLine(20, 20, 30, 30);
    AcGePoint3dArray polygon;
    AcDbObjectIdArray in, cross;
    polygon.append(AcGePoint3d(0, 0, 0));
    polygon.append(AcGePoint3d(10, 0, 0));
    // Two points are below the minimum of three, so both arrays must stay empty.
    GetInsideAndCrossEnts(polygon, in, cross);
    EXPECT_TRUE(in.isEmpty());
    EXPECT_TRUE(cross.isEmpty());
    polygon.append(AcGePoint3d(10, 10, 0));
    polygon.append(AcGePoint3d(0, 10, 0));
    GetInsideAndCrossEnts(polygon, in, cross);
    // The polygon is now the square from (0,0) to (10,10). It takes the line within it and the one
    // leaving through x = 10, but not the one starting at (20,20).
    EXPECT_EQ(in.length(), 2);
    EXPECT_TRUE(in.contains(inside));
    EXPECT_TRUE(in.contains(crossing));
    // The inner line touches no edge, so the fence finds just the line that crosses the right-hand
    // side.
    ASSERT_EQ(cross.length(), 1);
    EXPECT_EQ(cross[0], crossing);
}

TEST_F(Selection, DraggenMovesTheSetByThePickLessTheBase)
{
    AcDbObjectId line = AddLine(0, 0, 1, 0);
    AcDbObjectIdArray ids;
    ids.append(line);
    AcGePoint3d base(0, 0, 0);
    // The first entry moves the cursor during the drag and the second is the final pick. The line
    // must end up shifted by (10,5), not by (13,8), which shows the preview leaves the entity
    // itself alone.
    hostscript::feed(std::vector<std::wstring>{L"<drag 3,3>", L"10,5"});
    EXPECT_EQ(Draggen(L"\n指定位置", ids, base), RTNORM);
    EXPECT_EQ(base, AcGePoint3d(10, 5, 0));
    AcGePoint3d maxPoint, minPoint;
    GetEntExt(line, maxPoint, minPoint);
    EXPECT_EQ(minPoint, AcGePoint3d(10, 5, 0));

    // A cancelled drag must change neither the base point nor the line, so both keep the values
    // from the first drag.
    hostscript::feed(std::vector<std::wstring>{L"<esc>"});
    EXPECT_EQ(Draggen(L"\n指定位置", ids, base), RTCAN);
    EXPECT_EQ(base, AcGePoint3d(10, 5, 0));
    GetEntExt(line, maxPoint, minPoint);
    EXPECT_EQ(minPoint, AcGePoint3d(10, 5, 0));
}

TEST_F(Selection, BoundaryAtAPoint)
{
    DrawRect(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
    AcDbObjectId id;
    // No outline surrounds (50,50), so no entity is added and the id stays null.
    EXPECT_EQ(GetEntByPoint(AcGePoint3d(50, 50, 0), id), 0);
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(GetEntByPoint(AcGePoint3d(5, 5, 0), id), 1);
    // The area identifies the result: the 10 by 10 rectangle around (5,5) gives 100.
    double area = 0;
    EXPECT_EQ(GetCurveArea(id, area), 1);
    EXPECT_DOUBLE_EQ(area, 100);
}

}  // namespace
