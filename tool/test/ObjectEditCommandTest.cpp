// K37_OBJEDIT: a host dimension's text, a masked text and a drawing title through their dialogs in edit
// mode, the one-shot hand-over, and the objects it leaves alone.
#include <gtest/gtest.h>

#include "base/settings/DistOptbook.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbOpen.h"
#include "ge/AcGeConstants.h"
#include "sys/Utf8.h"
#include "tool/entities/AsdkDczEntity.h"
#include "tool/entities/AsdkTmDimEntity.h"
#include "tool/entities/VOText.h"
#include "tool/test/AnnotationTestSupport.h"
#include "tool/ui/ToolResources.h"
#include "win/Resources.h"

namespace {

// Runs K37_OBJEDIT in a scripted session on one object at a time, then reopens the object and
// compares what is stored in it. The object reaches the command either as a handle typed at its
// prompt or through g_Optbook.pickedEntity, which is used without asking and cleared by the run.
// g_Optbook is global, so SetUp puts the drawing scale and the picked entity into a known state
// before each test. The tool's resources are registered for the dialogs and removed again before
// the base session ends.
class ObjectEdit : public AnnotationSession {
protected:
    void SetUp() override
    {
        AnnotationSession::SetUp();
        RegisterToolResources(nullptr);
        g_Optbook.drawScale = L"1";
        g_Optbook.pickedEntity = AcDbObjectId::kNull;
    }
    void TearDown() override
    {
        win::UnregisterResources(nullptr);
        AnnotationSession::TearDown();
    }
    // A failed open gives "<closed>" and not an empty string, because empty already means that the
    // dimension has no text override.
    static CString OverrideOf(AcDbObjectId id)
    {
        AcDbDimension* pDim = nullptr;
        if (acdbOpenObject(pDim, id, AcDb::kForRead) != Acad::eOk) return L"<closed>";
        ACHAR* text = pDim->dimensionText();
        CString result = text;
        std::free(text);
        pDim->close();
        return result;
    }
};

TEST_F(ObjectEdit, DimensionTextTypedOnTheCommandLine)
{
    const AcDbObjectId dim =
        Append(new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(0, 10, 0)));
    // The last input is Enter at the text prompt. The points (0,0) and (100,0) measure 100.00,
    // which the prompt shows as the value to fall back on.
    ASSERT_TRUE(Run({L"K37_OBJEDIT", HandleInput(dim), L""}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"输入新标注值[回车-复原值]<100.00>:"));
    EXPECT_EQ(CString(L""), OverrideOf(dim)) << "Enter keeps the measurement";
    g_Optbook.pickedEntity = dim;
    // No handle is scripted here: pickedEntity supplies the dimension, so the first input is
    // already the new text.
    ASSERT_TRUE(Run({L"K37_OBJEDIT", L"L=<>"}));
    EXPECT_EQ(CString(L"L=<>"), OverrideOf(dim));
    EXPECT_TRUE(g_Optbook.pickedEntity.isNull()) << "the hand-over is consumed";
}

TEST_F(ObjectEdit, MaskedTextThroughItsDialog)
{
    VOText* pText = new VOText();
    // The mask starts at 0 and the rotation at π/2, so the checks below can tell the ticked mask
    // from the values that a confirmed dialog must keep.
    pText->set(AcGePoint3d(5, 5, 0), L"原文", AcGe::kPi / 2, 3, 2.5, AcDbObjectId::kNull, 0);
    pText->setScale(4.0);
    const AcDbObjectId id = Append(pText);
    g_Optbook.pickedEntity = id;
    ASSERT_TRUE(Run({L"K37_OBJEDIT", L"<dialog set 219 新文>", L"<dialog check 328>", L"<dialog ok>"}))
        << hostsys::toUtf8(Transcript());
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pText, id, AcDb::kForRead));
    std::unique_ptr<ACHAR, decltype(&free)> text(pText->textString(), &free);
    int mask = 0;
    pText->getScreenBack(mask);
    const double rotation = pText->rotation(), scale = pText->getScale();
    double height = 0;
    pText->height(height);
    short mode = 0;
    pText->allMode(mode);
    AcGePoint3d at;
    pText->getAlignmentPoint(at);
    pText->close();
    EXPECT_STREQ(L"新文", text.get());
    EXPECT_EQ(1, mask);
    EXPECT_NEAR(AcGe::kPi / 2, rotation, 1e-9) << "\"90.0\" confirmed keeps the rotation";
    EXPECT_DOUBLE_EQ(2.5, height);
    EXPECT_EQ(3, mode);
    EXPECT_DOUBLE_EQ(4.0, scale) << "position and scale stay";
    EXPECT_TRUE(at.isEqualTo(AcGePoint3d(5, 5, 0)));
}

TEST_F(ObjectEdit, TitleTakesTheCurrentDrawingScale)
{
    AsdkTmDimEntity* pTitle = new AsdkTmDimEntity();
    pTitle->setContent(L"总平面图");
    pTitle->setScaleContent(L"1:1000");
    pTitle->setTextHeight(7);
    const AcDbObjectId id = Append(pTitle);
    // The title was stored with 1:1000. Confirming the dialog with no edits must replace that by
    // 1:500, built from this setting.
    g_Optbook.drawScale = L"500";
    g_Optbook.pickedEntity = id;
    ASSERT_TRUE(Run({L"K37_OBJEDIT", L"<dialog ok>"})) << hostsys::toUtf8(Transcript());
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pTitle, id, AcDb::kForRead));
    const CString scaleText = pTitle->getScaleContent(), title = pTitle->getContent();
    const double height = pTitle->getTextHeight();
    pTitle->close();
    EXPECT_EQ(CString(L"1:500"), scaleText);
    EXPECT_EQ(CString(L"总平面图"), title);
    EXPECT_DOUBLE_EQ(7.0, height);
}

TEST_F(ObjectEdit, GoneOrOtherObjectsChangeNothing)
{
    const AcDbObjectId line = AddLine(0, 0, 1, 1);
    AcDbEntity* pLine = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pLine, line, AcDb::kForWrite));
    // An erased entity keeps a non-null id that no longer opens normally, so the command has to
    // cope with the failed open and still clear the hand-over.
    pLine->erase();
    pLine->close();
    g_Optbook.pickedEntity = line;
    ASSERT_TRUE(Run({L"K37_OBJEDIT"}));
    EXPECT_TRUE(g_Optbook.pickedEntity.isNull());
    // The returned text is dropped: the call takes the first run's output out of the way, so the
    // search below can only match the second run.
    Transcript();
    const AcDbObjectId axis = Append(new AsdkDczEntity());
    ASSERT_TRUE(Run({L"K37_OBJEDIT", HandleInput(axis)}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"选择要编辑的物体")) << "the next run asks";
    EXPECT_TRUE(g_Optbook.pickedEntity.isNull());
}

}  // namespace
