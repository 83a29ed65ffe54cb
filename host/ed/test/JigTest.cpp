/*
 * Runs a cursor-following jig inside a registered command, feeds it scripted input lines, and
 * checks the status that drag() answers and how often update() ran. A command function takes no
 * arguments and returns nothing, so the case goes in through g_case and the outcome comes back
 * through g_status and g_updates. g_case must therefore be set before the script runs.
 */
#include <gtest/gtest.h>

#include "EdFixture.h"
#include "ed/AcEdCommandStack.h"
#include "ed/AcEdJig.h"

namespace {

// A jig that follows the cursor with a point and answers kNoChange for a repeated sample.
class PointJig : public AcEdJig {
public:
    // Differs from every scripted point, so the first sample counts as a change.
    AcGePoint3d point{-1, -1, 0};
    std::vector<AcGePoint3d> updated;
    DragStatus sampler() override
    {
        AcGePoint3d p;
        DragStatus s = acquirePoint(p);
        if (s != kNormal) return s;
        if (p.isEqualTo(point)) return kNoChange;
        point = p;
        return kNormal;
    }
    Adesk::Boolean update() override
    {
        updated.push_back(point);
        return Adesk::kTrue;
    }
};

struct Case {
    const char* name;
    int controls;
    std::vector<std::wstring> inputs;
    AcEdJig::DragStatus status;
    int updates;
};

// In the repeated case 1,1 updates, the second 1,1 does not, 2,2 updates and the final 2,2 is
// unchanged: two updates, yet the drag ends with kNormal. The input "s" gives kKW2 because Size is
// the second keyword.
const Case kCases[] = {
    {"samples then a point", 0, {L"<drag 1,1>", L"<drag 2,2>", L"3,3"}, AcEdJig::kNormal, 3},
    {"repeated sample skips update", 0, {L"<drag 1,1>", L"<drag 1,1>", L"<drag 2,2>", L"2,2"}, AcEdJig::kNormal, 2},
    {"keyword", 0, {L"<drag 1,1>", L"s"}, AcEdJig::kKW2, 1},
    {"escape", 0, {L"<drag 1,1>", L"<esc>"}, AcEdJig::kCancel, 1},
    {"enter accepted", AcEdJig::kNullResponseAccepted, {L""}, AcEdJig::kNull, 0},
    {"enter refused then point", 0, {L"", L"4,4"}, AcEdJig::kNormal, 1},
    {"other input", AcEdJig::kAcceptOtherInputString, {L"abc"}, AcEdJig::kOther, 0},
};

const Case* g_case = nullptr;
AcEdJig::DragStatus g_status;
int g_updates = 0;

void runJig()
{
    PointJig jig;
    jig.setDispPrompt(L"\n指定点或 [高度(H)/宽度(S)]: ");
    jig.setKeywordList(L"Height Size");
    jig.setUserInputControls(static_cast<AcEdJig::UserInputControls>(g_case->controls));
    g_status = jig.drag();
    g_updates = static_cast<int>(jig.updated.size());
}

class JigTest : public EdTest, public ::testing::WithParamInterface<Case> {};

TEST_P(JigTest, DrivesSamplerAndUpdateAsTheHostDoes)
{
    g_case = &GetParam();
    acedRegCmds->addCommand(L"EDTEST", L"_EDJIG", L"EDJIG", 0, runJig);
    std::vector<std::wstring> lines = {L"EDJIG"};
    lines.insert(lines.end(), GetParam().inputs.begin(), GetParam().inputs.end());
    run(lines);
    acedRegCmds->removeGroup(L"EDTEST");
    EXPECT_EQ(GetParam().status, g_status);
    EXPECT_EQ(GetParam().updates, g_updates);
}

INSTANTIATE_TEST_SUITE_P(Drags, JigTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    // GoogleTest accepts only letters, digits and underscores here, so "escape" stays as it is and
    // "other input" becomes "other_input".
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

}  // namespace
