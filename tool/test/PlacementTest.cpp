// The placement jigs driven by scripted cursor samples, K37_HDCZ, the functions for labels along curves and
// for moving texts, and the text history file.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/AcEdCommandStack.h"
#include "ed/acedads.h"
#include "sys/Utf8.h"
#include "tool/commands/TextPlace.h"
#include "tool/entities/AsdkDczEntity.h"
#include "tool/entities/AsdkTmDimEntity.h"
#include "tool/entities/PlacementJigs.h"
#include "tool/entities/VOText.h"
#include "tool/test/AnnotationTestSupport.h"
#include "tool/ui/AreaLabelJig.h"
#include "tool/ui/TcmjDlg.h"
#include "tool/ui/TextHistory.h"
#include "tool/ui/ToolResources.h"
#include "win/Resources.h"

namespace {

// What the test command runs.
std::function<void()>& Body()
{
    // A command callback is a plain function without arguments, so the test's closure reaches it
    // through this static. The body stays stored after a run, and a later Run with "TJIG" repeats
    // it.
    static std::function<void()> body;
    return body;
}
// Calling an empty std::function throws, so RunJig must have stored a body before TJIG runs for
// the first time.
void RunBody() { Body()(); }

// Lets a test run a jig inside a real command, TJIG, so that scripted points, drags and Escape
// reach it the way user input would. Created and CountOf then show what the run left in the
// drawing.
class Placement : public AnnotationSession {
protected:
    void SetUp() override
    {
        AnnotationSession::SetUp();
        acedRegCmds->addCommand(L"TOOLTEST", L"_TJIG", L"TJIG", ACRX_CMD_MODAL, RunBody);
    }
    void TearDown() override
    {
        // Removing the group takes TJIG with it, so the next SetUp can register the same name
        // again.
        acedRegCmds->removeGroup(L"TOOLTEST");
        AnnotationSession::TearDown();
    }
    // Runs the body as a command with the inputs that follow it.
    bool RunJig(std::function<void()> body, std::vector<std::wstring> inputs)
    {
        // The bodies capture the test's locals by reference, so a stored body may only run while
        // that test function is still active.
        Body() = std::move(body);
        inputs.insert(inputs.begin(), L"TJIG");
        return Run(inputs);
    }
    // The entities of model space of the class, in order.
    template <class T>
    int CountOf()
    {
        int n = 0;
        for (AcDbObjectId id : Created()) {
            AcDbEntity* pEnt = nullptr;
            if (acdbOpenObject(pEnt, id, AcDb::kForRead) != Acad::eOk) continue;
            // T::cast gives null for an entity of another class and accepts derived classes, so
            // those count as T as well.
            n += T::cast(pEnt) ? 1 : 0;
            pEnt->close();
        }
        return n;
    }
    std::vector<AcDbObjectId> Created()
    {
        std::vector<AcDbObjectId> ids;
        ads_name name;
        // A null name starts at the first entity. Passing name as both input and result then steps
        // on until the code is no longer RTNORM. Deleted entities are not returned.
        for (int rc = acdbEntNext(nullptr, name); rc == RTNORM; rc = acdbEntNext(name, name)) {
            AcDbObjectId id;
            acdbGetObjectId(id, name);
            ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(Placement, TextJigAppendsOnAPickAndDeletesOnCancel)
{
    int placed = -1, updates = -1;
    AcGePoint3d at;
    auto body = [&] {
        AsdkTextJig jig(AcGePoint3d(0, 0, 0), L"标注", 0.5, 4, 3.0, 2.0, AcDbObjectId::kNull, 1);
        jig.doIt();
        placed = jig.m_placed;
        updates = jig.updateCount();
        at = jig.m_current;
    };
    // Of the four cursor positions (5,0), (8,1) and the pick at (20,10) each cause an update.
    // (5.19,0) is only 0.19 away from the last drawn point, so the count is 3.
    ASSERT_TRUE(RunJig(body, {L"<drag 5,0>", L"<drag 5.19,0>", L"<drag 8,1>", L"20,10"}));
    EXPECT_EQ(1, placed);
    EXPECT_EQ(3, updates) << "the move of 0.19 redraws nothing";
    EXPECT_TRUE(at.isEqualTo(AcGePoint3d(20, 10, 0)));
    ASSERT_EQ(1, CountOf<VOText>());
    VOText* pText = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pText, Created().back(), AcDb::kForRead));
    AcGePoint3d a;
    pText->getAlignmentPoint(a);
    const double scale = pText->getScale();
    pText->close();
    EXPECT_TRUE(a.isEqualTo(AcGePoint3d(20, 10, 0)));
    EXPECT_DOUBLE_EQ(2.0, scale);

    // Repeats the body stored by RunJig. placed was 1 before, so finding 0 also proves that the
    // body ran again.
    Run({L"TJIG", L"<drag 5,0>", L"<esc>"});
    EXPECT_EQ(0, placed);
    EXPECT_EQ(1, CountOf<VOText>()) << "cancel adds nothing";
}

TEST_F(Placement, AreaLabelFollowsTheAreaDialog)
{
    int placed = -1, updates = -1;
    auto body = [&] {
        AsdkAreaLabelJig jig(1234.567, 2.0, AcDbObjectId::kNull);
        jig.doIt();
        placed = jig.m_placed;
        updates = jig.updateCount();
    };
    // The dialog has no window yet, so the jig works from these members. With one decimal the area
    // 1234.567 becomes 1234.6, and the height 2.5 times the scale 2.0 gives 5.0.
    CTcmjDlg* pDlg = AreaDialog();
    pDlg->m_height = L"2.5";
    pDlg->m_decimals = 1;
    pDlg->m_prefix = L"A=";
    // (5.1,0) lies 0.1 from the sample before it, which leaves two updates: (5,0) and the pick.
    ASSERT_TRUE(RunJig(body, {L"<drag 5,0>", L"<drag 5.1,0>", L"30,40"}));
    EXPECT_EQ(1, placed);
    EXPECT_EQ(2, updates) << "the move of 0.1 redraws nothing";
    ASSERT_EQ(1u, Created().size()) << "only the label's text is added";
    AcDbText* pText = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pText, Created().back(), AcDb::kForRead));
    std::unique_ptr<ACHAR, decltype(&free)> text(pText->textString(), &free);
    const AcGePoint3d at = pText->position();
    const double height = pText->height();
    pText->close();
    EXPECT_STREQ(L"A=1234.6m²", text.get());
    EXPECT_TRUE(at.isEqualTo(AcGePoint3d(30, 40, 0)));
    EXPECT_DOUBLE_EQ(5.0, height) << "plotted height times the scale";

    // Shown, the dialog's fields count: the label takes what they hold at every update.
    RegisterToolResources(nullptr);
    // Create needs the dialog template, so the resources must be registered first. From here on
    // the window's fields decide and no longer the members alone.
    ASSERT_TRUE(pDlg->Create(CTcmjDlg::IDD));
    // Without decimals 1234.567 rounds up to 1235. The prefix "A=" is not set again and still
    // appears in the label.
    pDlg->SetDlgItemText(CTcmjDlg::IDC_DECIMALS, L"0");
    pDlg->SetDlgItemText(CTcmjDlg::IDC_SUFFIX, L"平方米");
    ASSERT_TRUE(RunJig(body, {L"<drag 5,0>", L"0,0"}));
    EXPECT_EQ(L"平方米", std::wstring(pDlg->m_suffix));
    ASSERT_EQ(2u, Created().size());
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pText, Created().back(), AcDb::kForRead));
    // reset frees the first label's string with free before it takes over the new one.
    text.reset(pText->textString());
    pText->close();
    EXPECT_STREQ(L"A=1235平方米", text.get());

    Run({L"TJIG", L"<drag 5,0>", L"<esc>"});
    EXPECT_EQ(0, placed);
    EXPECT_EQ(2u, Created().size()) << "cancel adds nothing";

    // A height beyond the range of numbers is refused and the field shows the last height again.
    pDlg->SetDlgItemText(CTcmjDlg::IDC_HEIGHT, L"1e400");
    Transcript();
    // 1e400 exceeds the largest double, about 1.8e308. The refusal does not stop the command: the
    // label is still placed with the last good height, 2.5 times 2.0.
    ASSERT_TRUE(RunJig(body, {L"<drag 5,0>", L"0,0"}));
    EXPECT_NE(Transcript().find(L"文字高度 \"1e400\" 不是有限的数值"), std::wstring::npos);
    CString shown;
    pDlg->GetDlgItemText(CTcmjDlg::IDC_HEIGHT, shown);
    EXPECT_EQ(CString(L"2.5"), shown);
    ASSERT_EQ(3u, Created().size());
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pText, Created().back(), AcDb::kForRead));
    EXPECT_DOUBLE_EQ(5.0, pText->height());
    pText->close();
    // The window goes before the resources it was created from, the reverse of the order in which
    // they were set up.
    DestroyAreaDialog();
    win::UnregisterResources(nullptr);
}

TEST_F(Placement, TitleAndAxisJigs)
{
    int placed = -1;
    auto title = [&] {
        // The closing arguments 1 and 0 come back below as the dimension type and the show-scale
        // switch, and 100.0 as the scale.
        AsdkTmDimJig jig(AcGePoint3d(0, 0, 0), L"总平面图", L"1:500", 5.0, 100.0, 3.0, AcDbObjectId::kNull,
                         AcDbObjectId::kNull, 1, 0);
        jig.doIt();
        placed = jig.m_placed;
    };
    ASSERT_TRUE(RunJig(title, {L"<drag 10,10>", L"30,40"}));
    EXPECT_EQ(1, placed);
    AsdkTmDimEntity* pTitle = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pTitle, Created().back(), AcDb::kForRead));
    EXPECT_TRUE(pTitle->getPosition().isEqualTo(AcGePoint3d(30, 40, 0)));
    EXPECT_EQ(1, pTitle->getDimType());
    EXPECT_EQ(0, pTitle->getShowScale());
    EXPECT_DOUBLE_EQ(100.0, pTitle->getScale());
    EXPECT_EQ(CString(L"1:500"), pTitle->getScaleContent());
    pTitle->close();
    Run({L"TJIG", L"<drag 10,10>", L"<esc>"});
    EXPECT_EQ(0, placed);
    EXPECT_EQ(1, CountOf<AsdkTmDimEntity>()) << "cancel adds nothing";

    auto axis = [&] {
        AsdkDczJig jig(AcGePoint3d(0, 0, 0), 2.0);
        jig.doIt();
        placed = jig.m_placed;
    };
    ASSERT_TRUE(RunJig(axis, {L"<drag 50,0>", L"80,0"}));
    EXPECT_EQ(1, placed);
    // Escape comes before any cursor sample here, so the jig must also end without an entity when
    // it has never been updated.
    Run({L"TJIG", L"<esc>"});
    EXPECT_EQ(1, CountOf<AsdkDczEntity>());
}

TEST_F(Placement, SymmetryAxisCommandFromAReferencePoint)
{
    g_Optbook.drawScale = L"2";
    // R asks for a reference point first. "@10,0" is then taken relative to (100,100), which puts
    // the start at (110,100), and the pick after the drag gives the end at (200,100).
    ASSERT_TRUE(Run({L"K37_HDCZ", L"R", L"100,100", L"@10,0", L"<drag 150,100>", L"200,100"}))
        << hostsys::toUtf8(Transcript());
    ASSERT_EQ(1, CountOf<AsdkDczEntity>());
    AsdkDczEntity* pAxis = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pAxis, Created().back(), AcDb::kForRead));
    EXPECT_TRUE(pAxis->getStartPoint().isEqualTo(AcGePoint3d(110, 100, 0)));
    EXPECT_TRUE(pAxis->getEndPoint().isEqualTo(AcGePoint3d(200, 100, 0)));
    EXPECT_DOUBLE_EQ(2.0, pAxis->getScale()) << "the drawing scale";
    pAxis->close();
    // Escape at the second point must not leave a half-made axis behind, so the count stays at the
    // one from the first run.
    ASSERT_TRUE(Run({L"K37_HDCZ", L"0,0", L"<esc>"}));
    EXPECT_EQ(1, CountOf<AsdkDczEntity>());
}

TEST_F(Placement, ViewportOutline)
{
    // The size is multiplied by the scale: 100 by 50 at 2 gives 200 by 100. From the corner
    // (10,20) the outline therefore reaches x 210 and y 120. The frame lives on the stack and is
    // drawn without being in a drawing.
    AsdkViewportFrameEntity frame(AcGePoint3d(10, 20, 0), 100, 50, 2);
    const std::vector<AcGiPrimitive> drawn = Drawn(&frame);
    ASSERT_EQ(1u, drawn.size());
    std::vector<AcGePoint3d> corners(drawn[0].points.begin(), drawn[0].points.end());
    // At least four points are asked for, not exactly four, since an outline may repeat its first
    // corner to close itself. Only the first four are compared.
    ASSERT_GE(corners.size(), 4u);
    EXPECT_TRUE(corners[0].isEqualTo(AcGePoint3d(10, 20, 0)));
    EXPECT_TRUE(corners[1].isEqualTo(AcGePoint3d(210, 20, 0)));
    EXPECT_TRUE(corners[2].isEqualTo(AcGePoint3d(210, 120, 0)));
    EXPECT_TRUE(corners[3].isEqualTo(AcGePoint3d(10, 120, 0)));
    AcGiRecorder shaded(kAcGiHideOrShadeCommand);
    shaded.drawTop(&frame);
    EXPECT_TRUE(shaded.primitives().empty()) << "not for hidden-line or shaded regeneration";

    int done = -1;
    AcGePoint3d corner;
    auto body = [&] {
        AsdkViewportJig jig(100, 50, 2);
        jig.doIt();
        done = jig.m_done;
        corner = jig.m_corner;
    };
    // The empty input is Enter. It counts as done and gives the origin, although the cursor was
    // last at (30,30).
    ASSERT_TRUE(RunJig(body, {L"<drag 30,30>", L""}));
    EXPECT_EQ(1, done);
    EXPECT_TRUE(corner.isEqualTo(AcGePoint3d::kOrigin)) << "Enter: the origin";
    ASSERT_TRUE(RunJig(body, {L"<drag 30,30>", L"40,50"}));
    EXPECT_EQ(1, done);
    EXPECT_TRUE(corner.isEqualTo(AcGePoint3d(40, 50, 0)));
    Run({L"TJIG", L"<drag 30,30>", L"<esc>"});
    EXPECT_EQ(0, done);
    // Holds for all three runs together, because the drawing had no entities at the start of the
    // test.
    EXPECT_TRUE(Created().empty()) << "the outline is never appended";
}

// Appends a square of side 10 that runs from (0,0) through (10,0) and (10,10) to (0,10). Closed,
// it has the side back to the start too, so its length is 40 and not 30.
AcDbObjectId Square(bool closed)
{
    AcDbPolyline* p = new AcDbPolyline();
    const AcGePoint2d pts[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (unsigned int i = 0; i < 4; ++i) p->addVertexAt(i, pts[i]);
    p->setClosed(closed);
    return Append(p);
}

TEST_F(Placement, DistancesAnglesAndPointsAlongCurves)
{
    AcGeDoubleArray closed;
    GetVertexDistances(Square(true), closed);
    // The closed square has a fifth value, 40, for the return to the first vertex. The open one
    // has just one value for each vertex.
    EXPECT_EQ((std::vector<double>{0, 10, 20, 30, 40}), std::vector<double>(closed.begin(), closed.end()));
    AcGeDoubleArray open;
    GetVertexDistances(Square(false), open);
    EXPECT_EQ((std::vector<double>{0, 10, 20, 30}), std::vector<double>(open.begin(), open.end()));

    // The path for the angle cases goes 10 to the right and then 10 up; d holds the distance at
    // each vertex.
    AcGePoint3dArray v;
    v.append(AcGePoint3d(0, 0, 0));
    v.append(AcGePoint3d(10, 0, 0));
    v.append(AcGePoint3d(10, 10, 0));
    AcGeDoubleArray d;
    d.append(0);
    d.append(10);
    d.append(20);
    // The bulge belongs to the first segment and the other two are 0. A bulge of 1 is a half
    // circle running counterclockwise from (0,0) to (10,0) through (5,-5), and -1 runs through
    // (5,5). At both points the path heads right, so the angle is 0. The distance 7 lies between 0
    // and 10 and so selects that first segment.
    struct Case {
        double bulge;
        AcGePoint3d at;
        double dist, angle;
    } cases[] = {
        {1, AcGePoint3d(5, -5, 0), 7, 0},
        {-1, AcGePoint3d(5, 5, 0), 7, 0},
        {0, AcGePoint3d(10, 0, 0), 10, AcGe::kPi / 2},   // a vertex's distance: the following segment
        {0, AcGePoint3d(10, 12, 0), 99, AcGe::kPi / 2},  // beyond the end: the last segment
    };
    for (const Case& c : cases) {
        AcGeDoubleArray b;
        b.append(c.bulge);
        b.append(0);
        b.append(0);
        // No case expects -1, so a call that leaves the angle unwritten fails.
        double angle = -1;
        GetAngleAtDist(c.at, v, b, d, c.dist, angle);
        EXPECT_NEAR(c.angle, angle, 1e-9) << c.bulge << " " << c.dist;
    }

    AcGePoint3d pt;
    const AcDbObjectId square = Square(false);
    // 15 along the square is 10 for the bottom side and 5 up the right side, which ends at (10,5).
    EXPECT_EQ(1, getPointAtdist(square, 15, pt));
    EXPECT_TRUE(pt.isEqualTo(AcGePoint3d(10, 5, 0)));
    Transcript();
    // The open square is only 30 long. A distance past its end returns 0 and reports on the
    // command line.
    EXPECT_EQ(0, getPointAtdist(square, 99, pt));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"在函数getPointAtdist中发现错误"));
    EXPECT_EQ(0, getPointAtdist(AcDbObjectId::kNull, 1, pt));
}

TEST_F(Placement, TextPlaces)
{
    const AcDbObjectId line = AddLine(0, 0, 1, 1);
    auto* pMText = new AcDbMText();
    pMText->setLocation(AcGePoint3d(3, 4, 0));
    pMText->setContents(L"多行");
    const AcDbObjectId mtext = Append(pMText);
    auto* pText = new AcDbText(AcGePoint3d(1, 2, 0), L"单行");
    const AcDbObjectId text = Append(pText);
    EXPECT_EQ(0, IsTextEntity(line));
    EXPECT_EQ(1, IsTextEntity(mtext));
    EXPECT_EQ(1, IsTextEntity(text));
    AcDbEntity* pLine = nullptr;
    // An object that is still open for read cannot be opened for write, so success here proves
    // that IsTextEntity closed the line even though it answered 0.
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pLine, line, AcDb::kForWrite)) << "the line was closed again";
    pLine->close();

    // (7,7,7) marks the output as untouched. A multiline text has one location, so only position
    // is filled in for it.
    AcGePoint3d position, alignment(7, 7, 7);
    EXPECT_EQ(1, GetTextPlace(mtext, position, alignment));
    EXPECT_TRUE(position.isEqualTo(AcGePoint3d(3, 4, 0)));
    EXPECT_TRUE(alignment.isEqualTo(AcGePoint3d(7, 7, 7))) << "left as it was";
    EXPECT_EQ(0, GetTextPlace(line, position, alignment));
    // Both points are the same, so the text lands at (9,9) whichever of them its alignment goes
    // by.
    EXPECT_EQ(1, SetTextPlace(text, AcGePoint3d(9, 9, 0), AcGePoint3d(9, 9, 0)));
    EXPECT_EQ(1, GetTextPlace(text, position, alignment));
    EXPECT_TRUE(position.isEqualTo(AcGePoint3d(9, 9, 0)));
    EXPECT_EQ(1, SetTextPlace(mtext, AcGePoint3d(5, 5, 0), AcGePoint3d()));
    EXPECT_EQ(0, SetTextPlace(line, AcGePoint3d(), AcGePoint3d()));
}

// Adds direct access to startconfig.ini under the session's root. Tests can seed the file and
// compare its exact bytes, while Entries reads the same data through LoadTextHistory.
class History : public Placement {
protected:
    std::string File() const
    {
        // Binary mode keeps the \r\n line ends as they are stored. A missing file gives an empty
        // string.
        std::ifstream in(m_root / "Sys" / "startconfig.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteFile(const std::string& text)
    {
        // The stream is a temporary, so the file is replaced, written and closed by the end of
        // this statement and can be read straight after.
        std::ofstream(m_root / "Sys" / "startconfig.ini", std::ios::binary) << text;
    }
    std::vector<std::wstring> Entries(const wchar_t* section, const wchar_t* key)
    {
        CStringArray entries;
        LoadTextHistory(section, key, entries);
        std::vector<std::wstring> out;
        for (int i = 0; i < entries.GetSize(); ++i) out.push_back(entries[i].GetString());
        return out;
    }
};

TEST_F(History, RecentTextsFirstElevenAtMost)
{
    using E = std::vector<std::wstring>;
    EXPECT_EQ(E{}, Entries(L"text", L"value")) << "no file, no history";
    RememberTextHistory(L"text", L"value", L"A");
    RememberTextHistory(L"text", L"value", L"B");
    EXPECT_EQ((E{L"B", L"A"}), Entries(L"text", L"value"));
    const std::string before = File();
    // "A" stands second in the list at this point. Remembering it again does not even move it to
    // the front.
    RememberTextHistory(L"text", L"value", L"A");
    EXPECT_EQ(before, File()) << "a text already in the list leaves the file as it was";
    // With B and A already stored, the twelve numbers make 14 different texts. The newest eleven
    // stay, 11 down to 1, so 0, B and A drop off the end.
    for (int i = 0; i < 12; ++i) RememberTextHistory(L"text", L"value", CString(std::to_wstring(i).c_str()));
    const E eleven = Entries(L"text", L"value");
    ASSERT_EQ(11u, eleven.size());
    EXPECT_EQ(L"11", eleven.front());
    EXPECT_EQ(L"1", eleven.back());

    // The leader-note lists: "topValue" and "topvalue" name one key; other sections are left alone.
    WriteFile("[System]\r\nkeep=1\r\n[ycdim]\r\ntopvalue=A?qel? ?qel?B\r\n");
    // "?qel?" separates the entries. The single space between two separators is read back as an
    // empty entry and keeps its place in the list.
    EXPECT_EQ((E{L"A", L"", L"B"}), Entries(L"ycdim", L"topValue"));
    RememberTextHistory(L"ycdim", L"topvalue", L"C");
    EXPECT_EQ((E{L"C", L"A", L"", L"B"}), Entries(L"ycdim", L"topValue"));
    EXPECT_NE(std::string::npos, File().find("keep=1"));
}

TEST_F(History, LongHistoriesKeepWholeEntries)
{
    // Ten entries of 100 characters fill the read buffer: the new one goes first and cut entries are dropped.
    for (int i = 0; i < 10; ++i)
        RememberTextHistory(L"tmtext", L"value", CString(std::wstring(100, wchar_t(L'a' + i)).c_str()));
    // 'z' is not among the letters a to j used above. A repeated text would leave the file
    // unchanged, and nothing would have to be cut.
    const std::wstring fresh(100, L'z');
    RememberTextHistory(L"tmtext", L"value", fresh.c_str());
    CStringArray entries;
    LoadTextHistory(L"tmtext", L"value", entries);
    ASSERT_GT(entries.GetSize(), 0);
    EXPECT_EQ(fresh, entries[0].GetString());
    // An entry cut off at the end of the buffer would be shorter than 100 characters, so equal
    // lengths show that partial ones were dropped.
    for (int i = 0; i < entries.GetSize(); ++i) EXPECT_EQ(100, entries[i].GetLength()) << i;
}

TEST_F(History, TextStyleNames)
{
    CStringArray names;
    names.Add(L"old");
    // The list is replaced, not extended: "old" has to be gone and the drawing's Standard style
    // comes first.
    ListTextStyles(names);
    ASSERT_GE(names.GetSize(), 1);
    EXPECT_EQ(CString(L"Standard"), names[0]);
    for (int i = 0; i < names.GetSize(); ++i) EXPECT_NE(CString(L"old"), names[i]);
}

}  // namespace
