// The road tools' texts.
#include <gtest/gtest.h>

#include <cmath>

#include "streetnet/test/RoadTestSupport.h"
#include "base/dict/TextStyle.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "streetnet/entities/RoadText.h"
#include "ge/AcGeConstants.h"

// Adds one text through CreateRoadText and reads it back by the id the call hands out, so
// position, rotation, height and width factor are compared with the arguments as stored in the
// drawing.
TEST_F(RoadSession, RoadTextIsAddedInTheDefaultStyle)
{
    const double pi = AcGe::kPi;
    AcDbObjectId id;
    CreateRoadText(AcGePoint3d(5, 6, 0), L"道路", 0, 0, 2.5, id, pi / 2, 0.8);
    AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
    ASSERT_EQ(text.openStatus(), Acad::eOk);
    EXPECT_TRUE(text->position().isEqualTo(AcGePoint3d(5, 6, 0)));
    EXPECT_DOUBLE_EQ(text->rotation(), pi / 2);
    EXPECT_DOUBLE_EQ(text->height(), 2.5);
    EXPECT_DOUBLE_EQ(text->widthFactor(), 0.8);
    // The text must carry the very record found under 宋体, so ids are compared, not names.
    AcDbObjectId style;
    ASSERT_TRUE(GetTextStyleId(L"宋体", style));
    EXPECT_EQ(text->textStyle(), style);
}
