// K37_DXPM over a sloping plane of spot heights: the frame spans the rounded range, the profile follows
// the samples to the line's end, the scales label every fifth tick, everything is one group.
#include <gtest/gtest.h>

#include "landform/test/LandformSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbGroup.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "sys/Utf8.h"

namespace {

class Profile : public LandformSession {
protected:
    void SetUp() override
    {
        LandformSession::SetUp();
        spots = LayerOf(L"地形", L"原始地形离散点");
        profile = LayerOf(L"地形", L"地表剖面");
        AddLayer(spots);
    }
    // z = 23.4 at x 0 rising to 48.7 at x 95.
    void SlopingGround()
    {
        for (double x : {-10.0, 50.0, 105.0})
            for (double y : {-10.0, 10.0}) AddPoint(AcGePoint3d(x, y, 23.4 + x * 25.3 / 95), spots);
    }
    std::vector<std::wstring> Texts()
    {
        std::vector<std::wstring> texts;
        const AcDbObjectIdArray ids = EntitiesOn(L"TEXT", profile);
        for (const AcDbObjectId& id : ids) {
            AcDbText* pText = nullptr;
            if (acdbOpenObject(pText, id, AcDb::kForRead) != Acad::eOk) continue;
            ACHAR* s = pText->textString();
            texts.push_back(s);
            acutDelString(s);
            pText->close();
        }
        return texts;
    }
    CString spots, profile;
};

}  // namespace

TEST_F(Profile, TheFrameSpansTheRoundedRangeAndTheProfileReachesTheEnd)
{
    ASSERT_TRUE(Run({L"K37_DXPM"}));
    EXPECT_NE(Transcript().find(L"离散点数不能小于3"), std::wstring::npos);
    SlopingGround();
    // A step of 0 is asked again.
    ASSERT_TRUE(Run({L"K37_DXPM", L"0,0", L"95,0", L"", L"0", L"", L"2", L"", L"200,0"}));
    const std::wstring transcript = Transcript();
    const AcDbObjectIdArray frames = EntitiesOn(L"LWPOLYLINE", profile);
    ASSERT_EQ(frames.length(), 2) << hostsys::toUtf8(transcript);  // the section line and the frame
    AcDbPolyline* pFrame = nullptr;
    ASSERT_EQ(acdbOpenObject(pFrame, frames[1], AcDb::kForRead), Acad::eOk);
    AcGePoint2d corner;
    pFrame->getPointAt(2, corner);
    EXPECT_TRUE(corner.isEqualTo(AcGePoint2d(390, 320)));
    double width = 0;
    pFrame->getConstantWidth(width);
    EXPECT_EQ(width, 0.5);
    EXPECT_EQ(pFrame->colorIndex(), 2);
    pFrame->close();

    const AcDbObjectIdArray lines = EntitiesOn(L"POLYLINE", profile);
    ASSERT_EQ(lines.length(), 1);
    AcDb2dPolyline* pProfile = nullptr;
    ASSERT_EQ(acdbOpenObject(pProfile, lines[0], AcDb::kForRead), Acad::eOk);
    std::vector<AcGePoint3d> vertices;
    AcDbObjectIterator* it = pProfile->vertexIterator();
    for (it->start(); !it->done(); it->step()) vertices.push_back(AcDb2dVertex::cast(it->entity())->position());
    delete it;
    EXPECT_EQ(pProfile->colorIndex(), 6);
    pProfile->close();
    ASSERT_EQ(vertices.size(), 11u);  // 0, 10, …, 90 and the end at 95
    EXPECT_NEAR(vertices[0].y, (23.4 - 18) * 10, 1e-6);
    EXPECT_NEAR(vertices[9].x, 380, 1e-9);
    EXPECT_NEAR(vertices[10].x, 390, 1e-9);
    EXPECT_NEAR(vertices[10].y, (48.7 - 18) * 10, 1e-6);

    const std::vector<std::wstring> texts = Texts();
    for (const wchar_t* expected :
         {L"18.00", L"23.00", L"48.00", L"0.00", L"50.00", L"地表剖面图", L"纵向放大10.0倍", L"横向放大2.0倍"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << hostsys::toUtf8(expected);
    EXPECT_EQ(std::find(texts.begin(), texts.end(), L"53.00"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), L"100.00"), texts.end());
    EXPECT_EQ(texts.size(), 7u + 2u + 3u);

    AcDbDictionary* pGroups = nullptr;
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getGroupDictionary(pGroups, AcDb::kForRead), Acad::eOk);
    AcDbDictionaryIterator* groups = pGroups->newIterator();
    int members = 0;
    for (; !groups->done(); groups->next()) {
        AcDbGroup* pGroup = nullptr;
        if (acdbOpenObject(pGroup, groups->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        members = std::max(members, static_cast<int>(pGroup->numEntities()));
        pGroup->close();
    }
    delete groups;
    pGroups->close();
    // Frame, profile, 32 + 10 ticks, 12 texts and the section line.
    EXPECT_EQ(members, 2 + 32 + 10 + 12 + 1);
}

TEST_F(Profile, ACancelledCornerLeavesTheSectionLineAlone)
{
    SlopingGround();
    ASSERT_TRUE(Run({L"K37_DXPM", L"0,0", L"50,0", L"", L"", L"", L"", L"<esc>"}));
    EXPECT_EQ(EntitiesOn(L"LWPOLYLINE", profile).length(), 1);
    EXPECT_TRUE(EntitiesOn(L"TEXT", profile).isEmpty());
}
