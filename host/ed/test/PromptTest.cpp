/*
 * Runs one scripted input call per table row and checks what it hands back. A row travels to the
 * command through g_case, because a registered command function takes no arguments, and the
 * outcome returns through g_rc, g_value and g_text. The test body registers the command, plays its
 * name followed by the row's answers, removes the group again and only then compares, so a failed
 * check leaves no command behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EdFixture.h"
#include "ed/AcEdCommandStack.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"

namespace {

// Each case runs one input call inside a command with the given answers.
struct Case {
    const char* name;
    int call;  // 0 point, 1 real, 2 int, 3 dist with base, 4 angle, 5 kword, 6 string cronly, 7 string
    int flags;
    const wchar_t* keywords;
    // Played one line each after the command name; a row whose first answer is refused needs a
    // second, valid one for the call to finish.
    std::vector<std::wstring> answers;
    int rc;
    double value;            // x of a point, or the number
    // Compared for each row, numeric ones included, so it has to be L"" and not null when no text
    // is expected.
    const wchar_t* text;     // keyword or string result
    const wchar_t* message;  // a message the transcript must hold, or null
};

const Case* g_case = nullptr;
int g_rc = 0;
double g_value = 0;
std::wstring g_text;

void callUnderTest()
{
    const Case& c = *g_case;
    // The flags and keywords hold for the next input call only, so this must directly precede the
    // switch.
    acedInitGet(c.flags, c.keywords);
    // With the base at 1,1 the answer 4,5 is 3 across and 4 up, which gives the distance 5 in the
    // table.
    ads_point base = {1, 1, 0}, p;
    ads_real r = 0;
    int i = 0;
    ACHAR buf[64] = L"";
    switch (c.call) {
        case 0:
            g_rc = acedGetPoint(nullptr, L"\n点: ", p);
            r = p[X];
            break;
        case 1: g_rc = acedGetReal(L"\n实数: ", &r); break;
        case 2:
            g_rc = acedGetInt(L"\n整数: ", &i);
            r = i;
            break;
        case 3: g_rc = acedGetDist(base, L"\n距离: ", &r); break;
        case 4: g_rc = acedGetAngle(nullptr, L"\n角度: ", &r); break;
        case 5: g_rc = acedGetKword(L"\n选项: ", buf, 64); break;
        // Flag 1 lets blanks into the text, so only Enter ends it; with flag 0 in the next case
        // "ab cd" stops at "ab".
        case 6: g_rc = acedGetString(1, L"\n文字: ", buf, 64); break;
        case 7: g_rc = acedGetString(0, L"\n文字: ", buf, 64); break;
    }
    g_value = r;
    g_text = buf;
    // RTKWORD says only that a word was given; the word itself is fetched by acedGetInput, for a
    // keyword and for the free text of RSG_OTHER alike.
    if (g_rc == RTKWORD) acedGetInput(buf, 64), g_text = buf;
}

// The row "@2,0" expects x = 2, which holds only while the last point has x = 0 when the command
// starts. Refusals are proved by the second answer: "1.5" is turned down for an integer, then "2"
// is returned.
const Case kCases[] = {
    {"point", 0, 0, L"", {L"3,4"}, RTNORM, 3, L"", nullptr},
    {"point 3d", 0, 0, L"", {L"3,4,5"}, RTNORM, 3, L"", nullptr},
    {"point relative to last", 0, 0, L"", {L"@2,0"}, RTNORM, 2, L"", nullptr},
    {"point re-asked after text", 0, 0, L"", {L"abc", L"7,1"}, RTNORM, 7, L"", L"需要点或选项关键字。"},
    {"point enter", 0, 0, L"", {L""}, RTNONE, 0, L"", nullptr},
    {"point enter refused", 0, RSG_NONULL, L"", {L"", L"1,1"}, RTNORM, 1, L"", nullptr},
    {"point escape", 0, 0, L"", {L"<esc>"}, RTCAN, 0, L"", L"*取消*"},
    {"point keyword by letter", 0, 0, L"Undo Close", {L"c"}, RTKWORD, 0, L"Close", nullptr},
    {"point keyword longer", 0, 0, L"Undo Close", {L"UND"}, RTKWORD, 0, L"Undo", nullptr},
    {"point keyword global", 0, 0, L"回退 闭合 _ Undo Close", {L"闭合"}, RTKWORD, 0, L"Close", nullptr},
    {"point arbitrary text", 0, RSG_OTHER, L"", {L"xyz"}, RTKWORD, 0, L"xyz", nullptr},
    {"point pick form", 0, 0, L"", {L"<pick 5,6>"}, RTNORM, 5, L"", nullptr},
    {"real", 1, 0, L"", {L"2.5"}, RTNORM, 2.5, L"", nullptr},
    {"real hex refused", 1, 0, L"", {L"0x10", L"1"}, RTNORM, 1, L"", L"需要数值或选项关键字。"},
    {"real zero refused", 1, RSG_NOZERO, L"", {L"0", L"4"}, RTNORM, 4, L"", L"值必须非零。"},
    {"real negative refused", 1, RSG_NONEG, L"", {L"-1", L"4"}, RTNORM, 4, L"", L"值必须为正且非零。"},
    {"int", 2, 0, L"", {L"12"}, RTNORM, 12, L"", nullptr},
    {"int real refused", 2, 0, L"", {L"1.5", L"2"}, RTNORM, 2, L"", L"需要整数值或选项关键字。"},
    {"int out of range", 2, 0, L"", {L"70000", L"3"}, RTNORM, 3, L"", L"-32768"},
    {"dist number", 3, 0, L"", {L"5"}, RTNORM, 5, L"", nullptr},
    {"dist point from base", 3, 0, L"", {L"4,5"}, RTNORM, 5, L"", nullptr},
    {"angle degrees", 4, 0, L"", {L"90"}, RTNORM, AcGe::kPi / 2, L"", nullptr},
    {"angle two points", 4, 0, L"", {L"0,0", L"-1,0"}, RTNORM, AcGe::kPi, L"", nullptr},
    {"kword", 5, 0, L"Yes No", {L"n"}, RTNORM, 0, L"No", nullptr},
    {"kword wrong", 5, 0, L"Yes No", {L"maybe", L"y"}, RTNORM, 0, L"Yes", L"无效的选项关键字。"},
    {"kword enter", 5, 0, L"Yes No", {L""}, RTNONE, 0, L"", nullptr},
    {"string with blanks", 6, 0, L"", {L"道路 名称"}, RTNORM, 0, L"道路 名称", nullptr},
    {"string stops at blank", 7, 0, L"", {L"ab cd"}, RTNORM, 0, L"ab", nullptr},
    {"string enter", 6, 0, L"", {L""}, RTNORM, 0, L"", nullptr},
};

class PromptTest : public EdTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PromptTest, AnswersWithTheHostsCodes)
{
    const Case& c = GetParam();
    g_case = &c;
    acedRegCmds->addCommand(L"EDTEST", L"_EDASK", L"EDASK", 0, callUnderTest);
    std::vector<std::wstring> lines = {L"EDASK"};
    lines.insert(lines.end(), c.answers.begin(), c.answers.end());
    run(lines);
    acedRegCmds->removeGroup(L"EDTEST");
    std::wstring t = transcript();
    EXPECT_EQ(c.rc, g_rc);
    // Calls 5 to 7 yield text and other codes yield no number, so the value counts only here; the
    // tolerance absorbs rounding in angles such as kPi / 2.
    if (c.rc == RTNORM && c.call <= 4) {
        EXPECT_NEAR(c.value, g_value, 1e-12);
    }
    EXPECT_EQ(std::wstring(c.text), g_text);
    if (c.message) {
        EXPECT_NE(std::wstring::npos, t.find(c.message)) << std::string(t.begin(), t.end());
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, PromptTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    // A test name may hold only letters, digits and underscores, and must be unique: "point 3d"
    // becomes "point_3d". The cast keeps isalnum defined for negative chars.
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

}  // namespace
