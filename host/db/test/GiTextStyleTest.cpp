// A text style record into the drawing primitives' description: fonts, name, size, width factor, oblique.
#include "db/AcDbGiTextStyle.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTableRecords.h"
#include "gi/AcGiTextStyle.h"
#include "testsupport/DbFixture.h"

#include <gtest/gtest.h>

using GiTextStyle = DbFixture;

// Builds a text style record with values unlike the usual defaults, so that a field which was not
// carried over shows up in the comparison.
TEST_F(GiTextStyle, RecordValuesReachTheDescription)
{
    AcDbTextStyleTable* pTable = nullptr;
    ASSERT_EQ(Acad::eOk, db()->getSymbolTable(pTable, AcDb::kForWrite));
    auto* pRecord = new AcDbTextStyleTableRecord();
    pRecord->setName(L"_ZPH_TEXT");
    pRecord->setFileName(L"simplex.shx");
    pRecord->setBigFontFileName(L"hztxt.shx");
    pRecord->setTextSize(3.5);
    pRecord->setXScale(0.7);
    pRecord->setObliquingAngle(0.25);
    AcDbObjectId id;
    // The table takes ownership of the record here, but the record stays open for writing. Both
    // must be closed before fromAcDbTextStyle can open the record for reading by its id.
    ASSERT_EQ(Acad::eOk, pTable->add(id, pRecord));
    pRecord->close();
    pTable->close();

    AcGiTextStyle style;
    ASSERT_EQ(Acad::eOk, fromAcDbTextStyle(style, id));
    EXPECT_STREQ(L"_ZPH_TEXT", style.styleName());
    EXPECT_STREQ(L"simplex.shx", style.fileName());
    EXPECT_STREQ(L"hztxt.shx", style.bigFontFileName());
    EXPECT_DOUBLE_EQ(3.5, style.textSize());
    EXPECT_DOUBLE_EQ(0.7, style.xScale());
    EXPECT_DOUBLE_EQ(0.25, style.obliquingAngle());
    // The width factor narrows the measured text.
    style.setTextSize(10);
    // Both styles measure the same text at size 10, so the widths should differ by the factor 0.7
    // alone: if the plain text were 20 wide, the narrowed one would be 14.
    AcGiTextStyle plain;
    plain.setTextSize(10);
    EXPECT_NEAR(0.7 * plain.extents(L"abc", false, -1, true).x, style.extents(L"abc", false, -1, true).x, 1e-9);

    // A null id must be reported as an error and leave the description as it was, which its
    // unchanged default name shows.
    AcGiTextStyle untouched;
    EXPECT_NE(Acad::eOk, fromAcDbTextStyle(untouched, AcDbObjectId::kNull));
    EXPECT_STREQ(L"Standard", untouched.styleName());
}
