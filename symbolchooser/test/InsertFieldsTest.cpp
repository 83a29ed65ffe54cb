// The numbers the 3D commands take from their dialogs' fields.
#include <gtest/gtest.h>

#include <cmath>

#include "symbolchooser/core/InsertFields.h"

namespace {

// Fractions are cut off, not rounded, so 2.9 gives 2. Text that is no number gives 0, a negative
// value is raised to 0, and 1e10 is brought down to 1000 instead of overflowing an int.
TEST(InsertFields, StoreysAreTruncatedAndBadTextGivesNone)
{
    symbolchooser::InsertFields fields;
    struct Case {
        const wchar_t* text;
        int storeys;
    };
    for (const Case& c : std::initializer_list<Case>{
             {L"6", 6}, {L"2.9", 2}, {L"1", 1}, {L"0", 0}, {L"楼", 0}, {L"1e10", 1000}, {L"-3e10", 0}}) {
        fields.storeys = c.text;
        EXPECT_EQ(fields.StoreyCount(), c.storeys);
    }
}

// Refusal returns an empty string for accepted fields and a message otherwise. The limit itself is
// accepted: 1000 passes, while 1e10 is refused here although StoreyCount would cut it to 1000.
TEST(InsertFields, NumbersBeyondRangeAndTooManyStoreysAreRefused)
{
    struct Case {
        const wchar_t *scale, *rotation, *storeys;
        bool withStoreys;
        const wchar_t* refusal;
    };
    const Case cases[] = {
        {L"1.0", L"0.0", L"6", true, L""},
        {L"abc", L"x", L"楼", true, L""},  // plain reading: no number is 0
        {L"1e400", L"0", L"6", true, L"缩放比例 \"1e400\" 不是有限的数值"},
        {L"1", L"inf", L"6", true, L"旋转角 \"inf\" 不是有限的数值"},
        {L"1", L"0", L"nan", true, L"层数 \"nan\" 不是有限的数值"},
        {L"1", L"0", L"nan", false, L""},  // the vehicle dialog has no storeys
        {L"1", L"0", L"1000", true, L""},
        {L"1", L"0", L"1e10", true, L"层数 1e10 超过上限 1000"},
    };
    for (const Case& c : cases) {
        symbolchooser::InsertFields fields;
        fields.scale = c.scale;
        fields.rotation = c.rotation;
        fields.storeys = c.storeys;
        // With withStoreys false the storeys are left out of the check, so the same "nan" that is
        // refused one case earlier passes.
        EXPECT_EQ(CString(c.refusal), fields.Refusal(c.withStoreys))
            << c.scale << " " << c.rotation << " " << c.storeys;
    }
}

// The field holds degrees and the methods work in radians: 90 gives π/2, and π/4 is written back
// as "45.00" with two decimals.
TEST(InsertFields, RotationInDegreesBothWays)
{
    symbolchooser::InsertFields fields;
    fields.rotation = _T("90");
    EXPECT_NEAR(fields.RotationRadians(), M_PI / 2, 1e-12);
    fields.SetRotationFromAngle(M_PI / 4);
    EXPECT_EQ(fields.rotation, CString(_T("45.00")));
    fields.scale = _T("2.5");
    // An exact comparison is fine because 2.5 has an exact binary form.
    EXPECT_EQ(fields.Scale(), 2.5);
}

}  // namespace
