// The road drawing dialog: cross-section templates (text, order, recall), the record its pages give
// K37_DLSC, the remembered page texts and board type, reading a road's section and writing it into roads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "streetnet/test/RoadCommandSession.h"
#include "base/settings/DistOptbook.h"
#include "streetnet/entities/RoadBoardSection.h"
#include "streetnet/network/RoadNetwork.h"
#include "streetnet/entities/Zph_Road.h"
#include "streetnet/ui/BoardSections.h"
#include "streetnet/ui/RoadDrawDlg.h"
#include "win/hostonly/DialogScript.h"

namespace {

struct Texts {
    explicit Texts(std::initializer_list<const wchar_t*> texts)
    {
        for (const wchar_t* t : texts) array.Add(t);
    }
    operator const CStringArray&() const { return array; }
    CStringArray array;
};

TEST(BoardSections, TemplatesAreBuiltOrderedAndSplitAsTyped)
{
    CStringArray texts;
    DefaultBandTexts(0, texts);
    EXPECT_EQ(BoardTemplateText(texts), CString(L"10.0=2.0+6.0+2.0(0.0+0.0)"));
    // Texts go in as typed, the total with one decimal; red lines are not counted.
    EXPECT_EQ(BoardTemplateText(Texts({L"3", L"7", L"2.5", L"4", L"x"})), CString(L"12.5=3+7+2.5(4+x)"));
    struct {
        std::initializer_list<const wchar_t*> items;
        double total;
        int index;
    } inserts[] = {
        {{L"10.0=a", L"15.0=b"}, 12.0, 1}, {{L"10.0=a", L"15.0=b"}, 15.0, 2},
        {{L"10.0=a", L"15.0=b"}, 9.0, 0},  {{}, 9.0, 0},
        {{L"abc", L"15.0=b"}, 12.0, 1},  // an item without "=" is read whole (0 here)
    };
    for (const auto& c : inserts) EXPECT_EQ(BoardTemplateInsertIndex(Texts(c.items), c.total), c.index) << c.total;

    CStringArray pieces;
    pieces.Add(L"keep");
    EXPECT_FALSE(SplitBoardTemplate(L"16.0=2.0+6.0+2.0+6.0+2.0(0.0+0.0)", 0, pieces));
    EXPECT_EQ(pieces.GetSize(), 1);
    ASSERT_TRUE(SplitBoardTemplate(L"16.0=2.0+6.0+2.0+6.0+2.0(0.0+0.0)", 1, pieces));
    ASSERT_EQ(pieces.GetSize(), 7);
    EXPECT_EQ(pieces[3], CString(L"6.0"));
    ASSERT_TRUE(SplitBoardTemplate(L" 3 + 7 + 3 ( 1 + ) ", 0, pieces));
    EXPECT_EQ(pieces[4], CString(L""));
    EXPECT_EQ(BoardBands(3).size(), 11u);
    EXPECT_EQ(BoardBands(2).size(), 9u);
}

TEST(BoardSections, ATotalBandIsSplitInHalvesAndShownAsTheirSum)
{
    CRoadBoardParam param;
    ParamFromBandTexts(Texts({L"2", L"7", L"2", L"abc", L"1"}), 0, param);
    EXPECT_DOUBLE_EQ(param.dLeftJdcWidth, 3.5);
    EXPECT_DOUBLE_EQ(param.dRightJdcWidth, 3.5);
    EXPECT_DOUBLE_EQ(param.dLeftHxWidth, 0.0);
    EXPECT_DOUBLE_EQ(param.dRightHxWidth, 1.0);
    // Bands of other board types keep their values.
    EXPECT_DOUBLE_EQ(param.dLeftFJdcWidth, 6.0);
    EXPECT_DOUBLE_EQ(param.dMidGreenWidth, 2.0);
    CStringArray texts;
    BandTextsFromParam(param, 0, texts);
    EXPECT_EQ(texts[1], CString(L"7.0"));
    param.dMidGreenWidth = 4.24;
    BandTextsFromParam(param, 3, texts);
    ASSERT_EQ(texts.GetSize(), 11);
    EXPECT_EQ(texts[4], CString(L"4.2"));
    EXPECT_EQ(texts[3], CString(L"3.5"));
}

class RoadDraw : public RoadCommandSession {
protected:
    void SetUp() override
    {
        RoadCommandSession::SetUp();
        std::filesystem::create_directories(m_root / "Sys" / "Customer" / "道路");
        for (CStringArray* list : {&g_Optbook.boardOneSections, &g_Optbook.boardTwoSections,
                                   &g_Optbook.boardThreeSections, &g_Optbook.boardFourSections})
            list->RemoveAll();
    }
    std::filesystem::path Xml() const { return m_root / "Sys" / "Customer" / "道路" / "RoadBoard.xml"; }
    std::string XmlText() const
    {
        std::ifstream in(Xml(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The section of the last road of the drawing.
    static CRoadBoardParam LastRoad()
    {
        AcDbObjectIdArray roads;
        SelectAllRoads(roads);
        CRoadBoardParam param;
        param.nBoardType = -1;
        if (roads.isEmpty()) return param;
        AcDbObjectPointer<Zph_Road> road(roads.last(), AcDb::kForRead);
        ReadRoadBoardParam(*road.object(), param);
        return param;
    }
};

TEST_F(RoadDraw, StoredTemplatesTheCarriagewayAndTheRememberedPages)
{
    g_Optbook.boardOneSections.Add(L"10.0=2.0+6.0+2.0(0.0+0.0)");
    g_Optbook.boardOneSections.Add(L"15.0=2.0+11.0+2.0(0.0+0.0)");
    AddLine(0, 0, 100, 0);
    // The defaults stored twice (once), then a carriageway of 7 stored between 10.0 and 15.0.
    RunOk({L"K37_DLSC", L"<dialog expect 2106>", L"<dialog click 2401/247>", L"<dialog click 2401/247>",
           L"<dialog set 2401/202 7>", L"<dialog click 2401/247>", L"<dialog ok>", L"<pick 50,0>", L""});
    ASSERT_EQ(g_Optbook.boardOneSections.GetSize(), 3);
    EXPECT_EQ(g_Optbook.boardOneSections[0], CString(L"10.0=2.0+6.0+2.0(0.0+0.0)"));
    EXPECT_EQ(g_Optbook.boardOneSections[1], CString(L"11.0=2.0+7+2.0(0.0+0.0)"));
    EXPECT_NE(XmlText().find("11.0=2.0+7+2.0(0.0+0.0)"), std::string::npos);
    CRoadBoardParam road = LastRoad();
    EXPECT_EQ(road.nBoardType, 0);
    EXPECT_DOUBLE_EQ(road.dLeftJdcWidth, 3.5);
    EXPECT_DOUBLE_EQ(road.dRightJdcWidth, 3.5);
    EXPECT_DOUBLE_EQ(road.dLeftHxWidth, 0.0);
    // Fields of the other pages kept their defaults.
    EXPECT_DOUBLE_EQ(road.dLeftFJdcWidth, 6.0);
    EXPECT_DOUBLE_EQ(road.dMidGreenWidth, 2.0);

    // The page texts were remembered; a seven-band template on the one-board page changes nothing.
    g_Optbook.boardOneSections.Add(L"16.0=2.0+6.0+2.0+6.0+2.0(0.0+0.0)");
    AddLine(0, 100, 100, 100);
    RunOk({L"K37_DLSC", L"<dialog select 2401/239 16.0=>", L"<dialog ok>", L"<pick 50,100>", L""});
    EXPECT_DOUBLE_EQ(LastRoad().dLeftJdcWidth, 3.5);
    EXPECT_EQ(g_Optbook.boardOneSections.GetSize(), 4);

    // A template recalled on the two-board page; the board type is remembered for the next run.
    g_Optbook.boardTwoSections.Add(L"17.0=3+5+1+6+2(1.5+0.5)");
    AddLine(0, 200, 100, 200);
    RunOk(
        {L"K37_DLSC", L"<dialog select 202 1>", L"<dialog select 2402/240 0>", L"<dialog ok>", L"<pick 50,200>", L""});
    road = LastRoad();
    EXPECT_EQ(road.nBoardType, 1);
    EXPECT_DOUBLE_EQ(road.dLeftRxdWidth, 3);
    EXPECT_DOUBLE_EQ(road.dLeftJdcWidth, 5);
    EXPECT_DOUBLE_EQ(road.dMidGreenWidth, 1);
    EXPECT_DOUBLE_EQ(road.dRightJdcWidth, 6);
    EXPECT_DOUBLE_EQ(road.dRightHxWidth, 0.5);
    AddLine(0, 300, 100, 300);
    RunOk({L"K37_DLSC", L"<dialog ok>", L"<pick 50,300>", L""});
    EXPECT_EQ(LastRoad().nBoardType, 1);
    EXPECT_DOUBLE_EQ(LastRoad().dLeftJdcWidth, 5);
}

TEST_F(RoadDraw, ExitAfterStoringLeavesTheListsAndTheFile)
{
    g_Optbook.boardThreeSections.Add(L"33.0=2.0+6.0+2.0+9.0+2.0+6.0+2.0(0.0+0.0)");
    g_Optbook.writeRoadBoardXml(CString());
    const std::string before = XmlText();
    ASSERT_FALSE(before.empty());
    RunOk({L"K37_DLSC", L"<dialog select 202 2>", L"<dialog set 2593/202 12>", L"<dialog click 2593/251>",
           L"<dialog cancel>"});
    EXPECT_EQ(g_Optbook.boardThreeSections.GetSize(), 1);
    EXPECT_EQ(XmlText(), before);
    // Deleting the only item leaves an empty list on OK.
    AddLine(0, 0, 100, 0);
    RunOk({L"K37_DLSC", L"<dialog select 202 2>", L"<dialog select 2593/241 0>", L"<dialog click 2593/252>",
           L"<dialog ok>", L"<pick 50,0>", L""});
    EXPECT_EQ(g_Optbook.boardThreeSections.GetSize(), 0);
    EXPECT_EQ(LastRoad().nBoardType, 2);
    EXPECT_DOUBLE_EQ(LastRoad().dLeftJdcWidth, 4.5);
}

TEST_F(RoadDraw, ASectionIsReadFromOneRoadAndWrittenIntoOthers)
{
    const AcDbObjectId model = Road({{0, 0}, {100, 0}});
    const AcDbObjectId other = Road({{0, 100}, {100, 100}});
    {
        AcDbObjectPointer<Zph_Road> road(model, AcDb::kForWrite);
        road->setNBoardType(3);
        road->setDMidGreenWidth(5.0);
        road->setDLeftJdcWidth(7.0);
    }
    // "参数提取" shows the four-board page with the road's values; "修改道路" writes it into the other road.
    RunOk({L"K37_DLSC", L"<dialog click 233>", L"<pick 50,0>", L"<dialog click 234>", L"<pick 50,100>", L"",
           L"<dialog cancel>"});
    AcDbObjectPointer<Zph_Road> road(other, AcDb::kForRead);
    CRoadBoardParam param;
    ReadRoadBoardParam(*road.object(), param);
    EXPECT_EQ(param.nBoardType, 3);
    EXPECT_DOUBLE_EQ(param.dMidGreenWidth, 5.0);
    EXPECT_DOUBLE_EQ(param.dLeftJdcWidth, 7.0);
}

// Records which buttons the dialog shows once it is open.
class VisibleButtons : public CRoadDrawDlg {
public:
    std::wstring seen;

protected:
    BOOL OnInitDialog() override
    {
        CRoadDrawDlg::OnInitDialog();
        for (int id : {IDC_ROADDRAW_EXTRACT, IDC_ROADDRAW_APPLY, IDOK, IDCANCEL}) {
            CString text;
            GetDlgItem(id)->GetWindowText(text);
            if (GetDlgItem(id)->GetStyle() & WS_VISIBLE) seen += std::wstring(text) + L" ";
        }
        return TRUE;
    }
};

TEST_F(RoadDraw, WithoutRememberingOnlyExtractOkAndExitAreShown)
{
    struct {
        int remember, extract;
        const wchar_t* seen;
    } cases[] = {{1, 0, L"参数提取 修改道路 选线 退出 "}, {0, 1, L"参数提取 确定 退出 "}, {0, 0, L"确定 退出 "}};
    for (const auto& c : cases) {
        VisibleButtons dialog;
        dialog.bRemember = c.remember;
        dialog.bAllowExtract = c.extract;
        win::DialogScript::Push(L"cancel");
        dialog.DoModal();
        EXPECT_EQ(dialog.seen, c.seen);
    }
}

}  // namespace

// A band width that reads as no finite number is refused at OK with a message naming the band; the page is
// typed again and the road gets the finite width. A text that is no number reads 0, as it always did.
TEST_F(RoadDraw, NonFiniteWidthsAreRefusedAtOk)
{
    for (const wchar_t* bad : {L"1e400", L"inf", L"nan"}) {
        SCOPED_TRACE(hostsys::toUtf8(bad));
        AddLine(0, 0, 100, 0);
        RunOk({L"K37_DLSC", std::wstring(L"<dialog set 2401/202 ") + bad + L">", L"<dialog ok>",
               L"<dialog set 2401/202 8>", L"<dialog ok>", L"<pick 50,0>", L""});
        bool refused = false;
        for (const std::wstring& line : win::TakeOutput())
            refused |= line.find(L"不是有限的数值") != std::wstring::npos;
        EXPECT_TRUE(refused);
        EXPECT_DOUBLE_EQ(LastRoad().dLeftJdcWidth, 4.0);
    }
    AddLine(0, 100, 100, 100);
    RunOk({L"K37_DLSC", L"<dialog set 2401/202 abc>", L"<dialog ok>", L"<pick 50,100>", L""});
    EXPECT_DOUBLE_EQ(LastRoad().dLeftJdcWidth, 0.0);
}

// A RoadBoard.xml that does not load (cut off) is kept as RoadBoard.xml.bak before OK writes the lists, which
// take the templates still legible in it; the command line says so.
TEST_F(RoadDraw, OkKeepsADamagedTemplateFileAndWhatCouldBeRead)
{
    const std::string damaged =
        "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Road><BoardOne><BoardOneItem>12.0=2.5+7+2.5(0.0+0.0)"
        "</BoardOneItem><BoardOneItem>16.0=3+10+3(0.0+0.0)</BoardOneItem></BoardOne><BoardTwo><BoardTwoItem>30.0=4+";
    std::ofstream(Xml(), std::ios::binary) << damaged;
    AddLine(0, 0, 100, 0);
    RunOk({L"K37_DLSC", L"<dialog ok>", L"<pick 50,0>", L""});
    std::ifstream backup(Xml().string() + ".bak", std::ios::binary);
    std::stringstream kept;
    kept << backup.rdbuf();
    EXPECT_EQ(kept.str(), damaged);
    EXPECT_NE(Transcript().find(L"原文件已保存为"), std::wstring::npos) << hostsys::toUtf8(Transcript());
    const std::string written = XmlText();
    EXPECT_NE(written.find("12.0=2.5+7+2.5(0.0+0.0)"), std::string::npos) << written;
    EXPECT_NE(written.find("16.0=3+10+3(0.0+0.0)"), std::string::npos) << written;
    EXPECT_EQ(written.find("30.0=4+"), std::string::npos) << written;
    // The file written loads: a second OK keeps no copy over the first.
    std::filesystem::remove(Xml().string() + ".bak");
    RunOk({L"K37_DLSC", L"<dialog ok>", L"<pick 50,0>", L""});
    EXPECT_FALSE(std::filesystem::exists(Xml().string() + ".bak"));
}
