// The road-name label: character placement in both layouts, refitting onto its road, scaling, filing of every
// version, and the bad input it draws nothing for.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "streetnet/test/RoadTestSupport.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbDxfMemoryFiler.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "db/AdsCodes.h"
#include "streetnet/entities/VORoadName.h"
#include "streetnet/entities/Zph_Road.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/hostonly/AcGiRecorder.h"
#include "sys/Guid.h"
#include "streetnet/ui/RoadNameDlg.h"
#include "win/hostonly/DialogScript.h"

namespace {

// Checks the road-name label mainly through the texts it explodes into. Label builds one from a
// path and a name, CharsOf turns its exploded texts into plain values, and the tests compare these
// with positions worked out by hand. Further cases move the road under a label, write and read
// records of several versions, and drive the label's dialog from a script. The dialog case depends
// on stored dialog data, so it clears that data before and after itself.
struct Char {
    std::wstring text;
    AcGePoint3d at;  // the alignment point of upright texts, else the position
    double rotation, height;
};

std::vector<Char> CharsOf(const VORoadName& label)
{
    // The exploded texts belong to the caller, so each is deleted once its values are taken. The
    // string from textString is a separate allocation, freed after the vector has its own copy.
    AcDbVoidPtrArray items;
    label.explode(items);
    std::vector<Char> chars;
    for (int i = 0; i < items.length(); ++i) {
        AcDbText* pText = static_cast<AcDbText*>(items[i]);
        ACHAR* text = pText->textString();
        // A text with its own alignment is placed by its alignment point, and its position then
        // depends on the size of the glyphs. Reading the alignment point keeps the expected
        // numbers independent of the font.
        chars.push_back({text, pText->isDefaultAlignment() ? pText->position() : pText->alignmentPoint(),
                         pText->rotation(), pText->height()});
        acutDelString(text);
        delete pText;
    }
    return chars;
}

std::unique_ptr<VORoadName> Label(std::initializer_list<Vert> verts, const ACHAR* name, int along = 1)
{
    auto label = std::make_unique<VORoadName>();
    std::unique_ptr<AcDbPolyline> path(MakePline(verts));
    // The path is destroyed when this function returns, so the label has to work from its own
    // copy. The height is 3 and the style name is left empty.
    label->set(path.get(), 3.0, name, L"");
    label->setAlongRoad(along);
    return label;
}

std::wstring Order(const std::vector<Char>& chars)
{
    // Joined in the order of explosion, which the tests expect to be the reading order.
    std::wstring order;
    for (const Char& c : chars) order += c.text;
    return order;
}

}  // namespace

TEST_F(RoadSession, RoadNameSpreadsCharactersEvenlyInReadingOrder)
{
    // The characters divide the path into one gap fewer than their number: four on a length of 30
    // stand 30 / 3 = 10 apart. A single character has no gap and goes to the start of the path.
    struct Case {
        const char* what;
        std::initializer_list<Vert> path;
        const ACHAR* name;
        int along;
        std::vector<AcGePoint3d> expected;
        const ACHAR* order;
    };
    // The reading direction wins over the drawn one. The path from x = 30 to 0 still has A at 0,
    // and the upright label on a path drawn upwards starts at its top, y = 30. The last three
    // cases must give no texts at all.
    const Case cases[] = {
        {"along, west to east",
         {{0, 0}, {30, 0}},
         L"ABCD",
         1,
         {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}},
         L"ABCD"},
        {"drawn east to west reads west to east",
         {{30, 0}, {0, 0}},
         L"ABCD",
         1,
         {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}},
         L"ABCD"},
        {"upright, mostly vertical, top to bottom",
         {{0, 0}, {0, 30}},
         L"ABCD",
         0,
         {{0, 30, 0}, {0, 20, 0}, {0, 10, 0}, {0, 0, 0}},
         L"ABCD"},
        {"two Chinese and two Latin are four",
         {{0, 0}, {30, 0}},
         L"南京AB",
         1,
         {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}},
         L"南京AB"},
        {"one character at the start", {{5, 5}, {35, 5}}, L"路", 1, {{5, 5, 0}}, L"路"},
        {"empty name", {{0, 0}, {30, 0}}, L"", 1, {}, L""},
        {"a path of one vertex", {{0, 0}}, L"ABCD", 1, {}, L""},
        {"a vertex not finite", {{0, 0}, {std::numeric_limits<double>::infinity(), 0}}, L"ABCD", 1, {}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto label = Label(c.path, c.name, c.along);
        const std::vector<Char> chars = CharsOf(*label);
        // Asserted, because the loop below indexes both lists together.
        ASSERT_EQ(chars.size(), c.expected.size());
        EXPECT_EQ(Order(chars), c.order);
        for (size_t i = 0; i < chars.size(); ++i) {
            EXPECT_TRUE(chars[i].at.isEqualTo(c.expected[i], AcGeContext::gTol))
                << i << ": " << chars[i].at.x << "," << chars[i].at.y;
            EXPECT_DOUBLE_EQ(chars[i].height, 3.0);
            // The paths of the cases along the road are all horizontal, so their texts must have
            // no rotation, even where the path is drawn from east to west.
            if (c.along) {
                EXPECT_NEAR(chars[i].rotation, 0.0, 1e-12);
            }
        }
    }
}

TEST_F(RoadSession, RoadNameOffsetScaleAndTransform)
{
    auto label = Label({{0, 0}, {30, 0}}, L"AB");
    label->setDOffsetDist(1.5);
    label->setScale(2.0);
    std::vector<Char> chars = CharsOf(*label);
    ASSERT_EQ(chars.size(), 2u);
    // The scale applies to the offset as well as the height: 1.5 x 2 = 3 above the path, and 3 x 2
    // = 6 high.
    EXPECT_TRUE(chars[0].at.isEqualTo(AcGePoint3d(0, 3, 0))) << "the offset goes to the left of the reading";
    EXPECT_DOUBLE_EQ(chars[0].height, 6.0);

    // The transform goes into the stored height and offset, 3 to 6 and 1.5 to 3, while the label's
    // own scale stays 2. If it changed the scale too, the size would be doubled twice.
    label->transformBy(AcGeMatrix3d::scaling(2.0));
    double height = 0, offset = 0;
    label->dTextHeight(height);
    label->dOffsetDist(offset);
    EXPECT_DOUBLE_EQ(height, 6.0);
    EXPECT_DOUBLE_EQ(offset, 3.0);
    EXPECT_DOUBLE_EQ(label->getScale(), 2.0);
    chars = CharsOf(*label);
    // The path now ends at x = 60, and the offset drawn is the stored 3 times the scale 2.
    EXPECT_TRUE(chars[1].at.isEqualTo(AcGePoint3d(60, 6, 0)));

    // A style that names no style leaves the texts on the drawing's default style.
    label->setSTextStyle(L"没有这种样式");
    AcDbVoidPtrArray items;
    label->explode(items);
    ASSERT_EQ(items.length(), 2);
    // A newly made text carries the default style, which serves as the value to compare with.
    EXPECT_EQ(static_cast<AcDbText*>(items[0])->textStyle(), AcDbText().textStyle());
    DeleteEntities(items);
}

TEST_F(RoadSession, RoadNameFollowsItsRoad)
{
    const AcDbObjectId road = Road({{0, 0}, {100, 0}});
    auto pLabel = Label({{10, 0}, {90, 0}}, L"ABC");
    pLabel->setRoadId(road);
    // The drawing owns the label from here, so it is reached by its id from now on.
    const AcDbObjectId labelId = Append(pLabel.release());
    {
        // The block closes the road before the label is drawn. A road still open for write could
        // not be opened by the label.
        AcDbObjectPointer<Zph_Road> pRoad(road, AcDb::kForWrite);
        ASSERT_EQ(pRoad.openStatus(), Acad::eOk);
        // The road moves up by 5 and gains a second leg of 75. The label must follow the move but
        // not stretch into the new leg, so its ends go from (10, 0) and (90, 0) to (10, 5) and
        // (90, 5).
        std::unique_ptr<AcDbPolyline> moved(MakePline({{0, 5}, {100, 5}, {100, 80}}));
        pRoad->set(moved.get());
    }
    AcDbObjectPointer<VORoadName> label(labelId, AcDb::kForRead);
    ASSERT_EQ(label.openStatus(), Acad::eOk);
    AcGiRecorder rec;
    rec.drawTop(label.object());
    // The caller owns the returned path, hence the smart pointer.
    std::unique_ptr<AcDbPolyline> path(label->labelPath());
    ASSERT_EQ(path->numVerts(), 2u);
    AcGePoint3d start, end;
    path->getStartPoint(start);
    path->getEndPoint(end);
    EXPECT_TRUE(start.isEqualTo(AcGePoint3d(10, 5, 0)));
    EXPECT_TRUE(end.isEqualTo(AcGePoint3d(90, 5, 0)));
    int texts = 0;
    // The comparison adds 1 for a text and 0 for anything else, which gives one for each character
    // of ABC.
    for (const AcGiPrimitive& p : rec.primitives()) texts += p.kind == AcGiPrimitive::kText;
    EXPECT_EQ(texts, 3);
}

TEST_F(RoadSession, RoadNameFilingOfEveryVersion)
{
    auto label = Label({{0, 0}, {30, 0}, {30, 40}}, L"南京西路");
    label->setSTextStyle(L"_ZPH_TEXT");
    label->setDOffsetDist(1.25);
    label->setAlongRoad(0);
    label->setScale(2.5);
    CLSID id{};
    label->getClassID(&id);
    EXPECT_EQ(id.Data1, 0x35F6A09Du);
    EXPECT_EQ(id.Data4[0], 0x84);

    AcDbDwgMemoryFiler filer;
    ASSERT_EQ(label->dwgOutFields(&filer), Acad::eOk);
    // Reading starts at the filer's current place, so it has to go back to the beginning after
    // writing.
    filer.rewind();
    VORoadName back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_DOUBLE_EQ(back.getScale(), 2.5);
    // Starts at 1 so that the 0 must come from the record.
    int along = 1;
    back.getAlongRoad(along);
    EXPECT_EQ(along, 0);
    ACHAR* name = nullptr;
    back.sRoadName(name);
    EXPECT_STREQ(name, L"南京西路");
    acutDelString(name);
    std::unique_ptr<AcDbPolyline> path(back.labelPath());
    EXPECT_EQ(path->numVerts(), 3u);

    // Older records: the values they lack keep the new label's (along the road, scale 1).
    auto record = [&](Adesk::UInt16 version) {
        auto f = std::make_unique<AcDbDwgMemoryFiler>();
        // The base class part alone, so that the label's own version number is not written.
        label->AcDbEntity::dwgOutFields(f.get());
        f->writeUInt16(version);
        if (version >= 3) f->writeDouble(4.0);
        if (version >= 2) f->writeBoolean(Adesk::kFalse);
        f->writeDouble(5.0);
        f->writeString(L"中山路");
        f->writeSoftPointerId(AcDbObjectId());
        f->writeSoftPointerId(AcDbObjectId());
        f->writeString(L"");
        f->writeDouble(0.5);
        // The path read back above is used again here, so it must outlive the lambda's calls.
        path->dwgOutFields(f.get());
        f->rewind();
        return f;
    };
    struct Expect {
        Adesk::UInt16 version;
        Acad::ErrorStatus status;
        double scale;
        int along;
    };
    // Versions 0 and 4 are refused and must leave the new label as it was: scale 1, along the
    // road, height 3. Version 2 brings only the flag, so its scale stays 1; version 3 brings the
    // scale 4 as well.
    for (const Expect& e :
         {Expect{0, Acad::eMakeMeProxy, 1.0, 1}, Expect{1, Acad::eOk, 1.0, 1}, Expect{2, Acad::eOk, 1.0, 0},
          Expect{3, Acad::eOk, 4.0, 0}, Expect{4, Acad::eMakeMeProxy, 1.0, 1}}) {
        SCOPED_TRACE(e.version);
        auto f = record(e.version);
        VORoadName fresh;
        EXPECT_EQ(fresh.dwgInFields(f.get()), e.status);
        EXPECT_DOUBLE_EQ(fresh.getScale(), e.scale);
        fresh.getAlongRoad(along);
        EXPECT_EQ(along, e.along);
        double height = 0;
        fresh.dTextHeight(height);
        // The record holds 5 and a new label 3, so the height tells whether the record was taken.
        EXPECT_DOUBLE_EQ(height, e.status == Acad::eOk ? 5.0 : 3.0);
    }

    AcDbDxfMemoryFiler dxf;
    label->dxfOutFields(&dxf);
    EXPECT_EQ(dxf.items().back()->restype, 70);
    // The last group written carries 3, the highest version accepted above.
    EXPECT_EQ(dxf.items().back()->resval.rint, 3);
    dxf.rewind();
    VORoadName fromDxf;
    EXPECT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);

    VORoadName copy(*label);
    ACHAR* style = nullptr;
    copy.sTextStyle(style);
    EXPECT_STREQ(style, L"_ZPH_TEXT");
    acutDelString(style);
    // Equal texts show that the name and a usable path came over with the style.
    EXPECT_EQ(Order(CharsOf(copy)), Order(CharsOf(*label)));
}

TEST_F(RoadSession, RoadNameDialogStoresItsTextsButNotTheCheckBox)
{
    // Texts stored by an earlier dialog would otherwise fill the fields at the start.
    win::ClearDialogData();
    RegisterRoadNameResources(nullptr);
    // The box is checked before 230 is set, because the centre distance takes input only while it
    // is checked.
    win::DialogScript::PushAll(
        {L"expect 2411", L"set 2427 中山路", L"check 243", L"set 230 1.5", L"select 229 _ZPH_TEXT", L"ok"});
    CRoadNameDlg first;
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.m_strName, CString(L"中山路"));
    EXPECT_EQ(first.m_strOffset, CString(L"1.5"));
    EXPECT_TRUE(first.m_bAlong);
    EXPECT_EQ(first.m_strStyle, CString(L"_ZPH_TEXT"));

    // Unchecked, the centre distance cannot be typed into.
    win::DialogScript::PushAll({L"expect 2411", L"set 230 9", L"ok"});
    CRoadNameDlg again;
    // The 9 is refused, so the distance stays at the 1.5 stored by the first dialog. The name
    // comes back from there too, while the check box starts cleared.
    EXPECT_EQ(again.DoModal(), IDCANCEL) << "the refused action cancels the dialog";
    EXPECT_EQ(again.m_strName, CString(L"中山路"));
    EXPECT_FALSE(again.m_bAlong);
    EXPECT_EQ(again.m_strOffset, CString(L"1.5"));
    // The refused action is recorded as one fault, and it is taken here because it is expected.
    EXPECT_EQ(win::TakeFaults().size(), 1u);
    // Drops any step still waiting after the cancelled dialog, so that it cannot reach a later
    // one.
    win::DialogScript::Clear();
    win::ClearDialogData();
}
