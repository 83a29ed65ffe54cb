// Label widths on base's session with the label text style ("宋体", the suite's text style): plain runs,
// the width codes, the halved and the one-height runs, and codes without a closing partner.
#include <gtest/gtest.h>

#include "base/dict/TextStyle.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbGiTextStyle.h"
#include "gi/AcGiTextStyle.h"
#include "green/commands/TreeLabels.h"

namespace {

using TreeLabels = BaseSession;

TEST_F(TreeLabels, LabelTextWidthCountsTheCodes)
{
    AcDbObjectId style;
    ASSERT_EQ(1, GetTextStyleId(_T("宋体"), style));
    AcGiTextStyle gi;
    ASSERT_EQ(Acad::eOk, fromAcDbTextStyle(gi, style));
    const double h = 2.5;
    const double ab = LabelTextWidth(style, h, _T("AB"));
    ASSERT_GT(ab, 0.0);
    EXPECT_NEAR(2 * ab, LabelTextWidth(style, 2 * h, _T("AB")), 1e-9) << "measured at the height";
    struct Case {
        const TCHAR* text;
        double expected;
    };
    const Case cases[] = {
        {_T("^LAB^L"), ab / 2},
        {_T("^UAB^U"), ab / 2},
        {_T("^C中^C"), h},
        {_T("^1"), gi.xScale() * h},
        {_T("^4^2"), 2 * gi.xScale() * h},
        {_T("AB^1^LAB^L"), ab + gi.xScale() * h + ab / 2},
        {_T(""), 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.expected, LabelTextWidth(style, h, c.text), 1e-9) << c.text;
    // Without a closing partner the code is plain text; a different code does not close the run.
    EXPECT_GT(LabelTextWidth(style, h, _T("^LAB")), ab);
    EXPECT_GT(LabelTextWidth(style, h, _T("^LAB^U")), ab);
}

}  // namespace
