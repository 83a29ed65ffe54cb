// The numbers the 3D commands take from their dialogs' fields.
#include <gtest/gtest.h>

#include <cmath>

#include "symbolchooser/core/InsertFields.h"

namespace {

TEST(InsertFields, StoreysAreTruncatedAndBadTextGivesNone)
{
    symbolchooser::InsertFields fields;
    struct Case {
        const wchar_t* text;
        int storeys;
    };
    for (const Case& c : std::initializer_list<Case>{{L"6", 6}, {L"2.9", 2}, {L"1", 1}, {L"0", 0}, {L"楼", 0}}) {
        fields.storeys = c.text;
        EXPECT_EQ(fields.StoreyCount(), c.storeys);
    }
}

TEST(InsertFields, RotationInDegreesBothWays)
{
    symbolchooser::InsertFields fields;
    fields.rotation = _T("90");
    EXPECT_NEAR(fields.RotationRadians(), M_PI / 2, 1e-12);
    fields.SetRotationFromAngle(M_PI / 4);
    EXPECT_EQ(fields.rotation, CString(_T("45.00")));
    fields.scale = _T("2.5");
    EXPECT_EQ(fields.Scale(), 2.5);
}

}  // namespace
