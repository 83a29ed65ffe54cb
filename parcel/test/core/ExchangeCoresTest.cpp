#include <gtest/gtest.h>

#include "base/testing/BaseSession.h"
#include "parcel/core/CodeNumbering.h"
#include "parcel/core/ExchangeRows.h"
#include "parcel/core/LandUseBalance.h"

namespace {

TEST(CodeNumbering, FirstCodesAndTheirSequences)
{
    struct Case {
        const wchar_t* first;
        const wchar_t* prefix;
        int start;
        std::vector<const wchar_t*> codes;  // from the start number on
    } cases[] = {
        {L"A-01", L"A-0", 1, {L"A-01", L"A-02"}},     {L"A-1", L"A-", 1, {L"A-01", L"A-02"}},
        {L"A-10", L"A-", 10, {L"A-10", L"A-11"}},     {L"A-001", L"A-00", 1, {L"A-001", L"A-002"}},
        {L"A-", L"A-", 0, {L"A-00", L"A-01"}},        {L"5", L"", 5, {L"05", L"06"}},  // digits only: an empty prefix
        {L"B-100", L"B-", 100, {L"B-100", L"B-101"}},
    };
    for (const Case& c : cases) {
        const CodeSequence s = SplitFirstCode(c.first);
        EXPECT_EQ(s.prefix, CString(c.prefix)) << hostsys::toUtf8(c.first);
        EXPECT_EQ(s.start, c.start) << hostsys::toUtf8(c.first);
        for (size_t i = 0; i < c.codes.size(); ++i)
            EXPECT_EQ(CodeOf(s, s.start + int(i)), CString(c.codes[i])) << hostsys::toUtf8(c.first);
    }
}

TEST(CodeNumbering, TheWidthCarriesPastNine)
{
    const CodeSequence twelve = SplitFirstCode(L"A-01");
    EXPECT_EQ(CodeOf(twelve, 9), CString(L"A-09"));
    EXPECT_EQ(CodeOf(twelve, 10), CString(L"A-10"));
    EXPECT_EQ(CodeOf(twelve, 12), CString(L"A-12"));
    EXPECT_EQ(CodeOf(twelve, 13), CString(L"A-13"));  // the next code shown after twelve labels
    const CodeSequence three = SplitFirstCode(L"A-001");
    EXPECT_EQ(CodeOf(three, 9), CString(L"A-009"));
    EXPECT_EQ(CodeOf(three, 10), CString(L"A-010"));
}

TEST(LandUseBalance, RollUpSharesAndTheTotal)
{
    CStringArray tags, values;
    BalanceTable({{L"R21", L"1.5"},
                  {L"R22", L"2.5"},
                  {L"R2", L"1"},
                  {L"R", L"abc"},
                  {L"G1", L"5"},
                  {L"A1", L"7"},
                  {L"R2C2", L"0"}},
                 tags, values);
    auto value = [&](const wchar_t* tag) {
        for (int i = 0; i < tags.GetSize(); ++i)
            if (tags[i] == tag) return values[i];
        return CString(L"<none>");
    };
    EXPECT_EQ(value(L"G_MR2"), CString(L"5.00"));
    EXPECT_EQ(value(L"G_MR"), CString(L"5.00"));  // R with "abc" counts 0
    EXPECT_EQ(value(L"G_MR21"), CString(L"<none>"));
    EXPECT_EQ(value(L"G_MR2C2"), CString(L"<none>"));
    EXPECT_EQ(value(L"G_MA1"), CString(L"7.00"));  // its own rows, out of the total
    EXPECT_EQ(value(L"G_MZ"), CString(L"10.00"));
    EXPECT_EQ(value(L"G_RR"), CString(L"50.00"));
    EXPECT_EQ(value(L"G_RG1"), CString(L"50.00"));
    EXPECT_EQ(value(L"G_RZ"), CString(L"100.00"));
}

TEST(LandUseBalance, NoAreaGivesZeroShares)
{
    CStringArray tags, values;
    BalanceTable({{L"R", L"0"}}, tags, values);
    ASSERT_EQ(tags.GetSize(), 4);
    EXPECT_EQ(values[1], CString(L"0.00"));
    EXPECT_EQ(values[2], CString(L"0.00"));
}

TEST(ExchangeRows, HandleCells)
{
    CString handle;
    EXPECT_TRUE(ParseHandleCell(L" 2A ", handle));
    EXPECT_EQ(handle, CString(L"2A"));
    EXPECT_TRUE(ParseHandleCell(L"FFFFFFFFFFFFFFFF", handle));
    for (const wchar_t* bad : {L"zz", L"", L"  ", L"12345678901234567", L"2A-", L"0x2A"})
        EXPECT_FALSE(ParseHandleCell(bad, handle)) << hostsys::toUtf8(bad);
}

TEST(ExchangeRows, LegendColumns)
{
    std::vector<int> perColumn(3, 0);
    for (int i = 0; i < 7; ++i) {
        int column = 0, row = 0;
        LegendCell(i, 7, 3, column, row);
        ++perColumn[size_t(column)];
    }
    EXPECT_EQ(perColumn, (std::vector<int>{3, 3, 1}));
    int column = -1, row = -1;
    LegendCell(4, 5, 0, column, row);  // no columns counts as one
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 4);
}

}  // namespace
