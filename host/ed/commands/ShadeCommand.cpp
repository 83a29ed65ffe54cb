// SHADEMODE: how the current view is shaded, kept in the variable SHADEMODE (0 2D wireframe, 1 3D
// wireframe, 2 hidden, 3 flat, 4 Gouraud, 5 flat with edges, 6 Gouraud with edges). Pictures keep drawing
// wireframes.
#include "ed/commands/HostCommand.h"
#include "ed/internal/SysVars.h"

namespace hosted {

namespace {

void shadeModeCommand()
{
    struct Mode {
        const wchar_t* keyword;
        long value;
    };
    static const Mode kModes[] = {{L"2D", 0},      {L"3D", 1},   {L"Hidden", 2}, {L"Flat", 3},
                                  {L"Gouraud", 4}, {L"fLat", 5}, {L"gOuraud", 6}};
    static const wchar_t* const kNames[] = {L"二维线框", L"三维线框",       L"消隐",        L"平面着色",
                                            L"体着色",   L"带边框平面着色", L"带边框体着色"};
    const long current = SysVars::instance().integer(L"SHADEMODE");
    const std::wstring prompt = std::wstring(L"\n输入选项 [二维线框(2D)/三维线框(3D)/消隐(H)/平面着色(F)/体着色(G)/"
                                             L"带边框平面着色(L)/带边框体着色(O)] <") +
                                (current >= 0 && current <= 6 ? kNames[current] : kNames[0]) + L">: ";
    const Answer a = askKeyword(prompt.c_str(), L"2D 3D Hidden Flat Gouraud fLat gOuraud");
    if (a.kind != Answer::kKeyword) return;
    for (const Mode& m : kModes)
        if (a.is(m.keyword)) SysVars::instance().setInteger(L"SHADEMODE", m.value);
}

const HostCommand kShadeMode(L"SHADEMODE", shadeModeCommand);

}  // namespace

}  // namespace hosted
