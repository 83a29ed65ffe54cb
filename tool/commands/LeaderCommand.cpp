/*
 * Takes the note's settings from a dialog, then draws notes in a loop: two picked points start a
 * first jig for the note, and a second jig adds leaders to what the first one made. Failing to
 * give either point ends the loop.
 */
#include "tool/commands/LeaderCommand.h"

#include "base/layer/LayerParam.h"
#include "ed/AcApDocManager.h"
#include "ed/acedDisplay.h"
#include "ed/acedads.h"
#include "sys/Crt.h"
#include "tool/entities/NoteJigs.h"
#include "tool/module/ToolModule.h"
#include "tool/ui/YcbzDlg.h"

namespace {
AcGePoint3d World(const ads_point p)
{
    ads_point q;
    acdbUcs2Wcs(p, q, false);
    return AcGePoint3d(q[0], q[1], q[2]);
}
}  // namespace

void cmdLeaderNote()
{
    acDocManager->pushResourceHandle(toolmodule::Instance());
    CYcbzDlg dlg;
    if (dlg.DoModal() == IDOK) {
        CLayer layer(L"标注", L"引出标注", 1);
        ads_point first, second;
        if (acedGetPoint(nullptr, L"\n指定第一点:", first) == RTNORM) {
            while (acedGetPoint(first, L"\n指定第二点:", second) == RTNORM) {
                const ads_point end = {second[0] + 0.1, second[1], second[2]};
                const AcGePoint3d leader = World(first), elbow = World(second);
                CreateLayer(L"标注", L"标注文字");
                AsdkYcDimJig jig(leader, elbow, World(end), dlg.m_styleId, _ttof(dlg.m_textHeight), dlg.m_topText,
                                 dlg.m_bottomText, dlg.m_arrowStyle, _ttof(dlg.m_arrowSize));
                jig.doIt();
                if (jig.m_success) {
                    // Needs the id from the first jig, so it runs only after that one succeeded.
                    AsdkYcTextJig leaders(elbow, elbow - leader, jig.m_id, dlg.m_collinear);
                    leaders.doIt();
                }
                if (acedGetPoint(nullptr, L"\n指定第一点:", first) != RTNORM) break;
            }
        }
    }
    acDocManager->popResourceHandle();
}
