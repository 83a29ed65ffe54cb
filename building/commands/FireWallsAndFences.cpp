// Fire walls (two offsets of a drawn centre line) and fences (a fence linetype on a curve).
#include "base/commands/DrawD.h"
#include "base/curve/Offsets.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "building/commands/Commands.h"
#include "db/AcDbAds.h"
#include "db/AcDbDatabase.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "sys/Crt.h"

// Two commands that turn a curve into site linework. The fire wall command has DrawD supply a
// centre line, makes a curve on each side of it at half the typed width, and then erases the
// centre line. The fence command settles the kind first, loads that linetype from Customer.lin and
// only then obtains a curve, picked or drawn, to put it on. In both, a null id after the drawing
// or picking step means there is no curve, and the command ends.
void cmdFireWall()
{
    AcDbObjectId id;
    DrawD(id, 0);
    if (id.isNull()) return;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(id, points, bulges);
    // One vertex gives no line to offset, so the drawn entity is erased again.
    if (points.length() < 2) {
        DeleteEnt(id);
        return;
    }
    // A width of 3 gives offsets of 1.5 and -1.5. Enter takes 3; Esc returns with the centre line
    // still in the drawing.
    double width = 3.0;
    const int rc = acedGetReal(_T("\n放火墙宽度<3>:"), &width);
    if (rc == RTNONE)
        width = 3.0;
    else if (rc != RTNORM)
        return;
    // The centre line goes only when both sides were made: otherwise it stays and no half wall is left.
    const AcDbObjectId left = OffsetEnt(id, width / 2), right = OffsetEnt(id, -width / 2);
    if (left.isNull() || right.isNull()) {
        for (const AcDbObjectId& side : {left, right})
            if (!side.isNull()) DeleteEnt(side);
        acutPrintf(_T("\n无法按宽度%g偏移中心线"), width);
        return;
    }
    DeleteEnt(id);
}

void cmdFence()
{
    double ltscale = 1;
    resbuf value;
    // The scale stays 1 when LTSCALE cannot be read as a real, so the division at the end still
    // has a divisor.
    if (acedGetVar(_T("ltscale"), &value) == RTNORM && value.restype == RTREAL) ltscale = value.resval.rreal;
    CString root;
    GetSoftPath(root);
    const CString file = root + _T("Sys\\Customer.lin");
    acedInitGet(0, _T("F B T"));
    ACHAR answer[64] = {0};
    const int rc = acedGetKword(_T("\n[栅栏(F)/篱笆(B)/活树篱笆(T)]<栅栏>:"), answer, 64);
    CString kind;
    // Enter may arrive as RTNONE or as an empty keyword; both mean the default kind.
    if (rc == RTNONE || (rc == RTNORM && answer[0] == 0))
        kind = _T("栅栏");
    else if (rc == RTNORM && (answer[0] == 'F' || answer[0] == 'f'))
        kind = _T("栅栏");
    else if (rc == RTNORM && (answer[0] == 'B' || answer[0] == 'b'))
        kind = _T("篱笆");
    else if (rc == RTNORM && (answer[0] == 'T' || answer[0] == 't'))
        kind = _T("活树篱笆");
    else
        return;
    // The linetype has to be in the drawing before a curve can use it. The result is not tested,
    // so a linetype that is already loaded does not stop the command.
    acdbLoadLineTypeFile(kind, file, acdbHostApplicationServices()->workingDatabase());
    acedInitGet(0, _T("D"));
    ads_name picked;
    ads_point at;
    AcDbObjectId id;
    const int pick = acedEntSel(_T("\n选择曲线[绘制(D)]:"), picked, at);
    if (pick == RTKWORD) {
        ACHAR keyword[16] = {0};
        acedGetInput(keyword, 16);
        if (CString(keyword).CompareNoCase(_T("D")) == 0) DrawD(id, 0);
    } else if (pick == RTNORM) {
        acdbGetObjectId(id, picked);
    }
    if (id.isNull()) return;
    // AutoCAD multiplies an entity's linetype scale by LTSCALE, so the division cancels it:
    // drawing scale 2 with LTSCALE 4 gives 0.5, and 0.5 * 4 is 2 again.
    ChangeLineType(id, kind, _ttof(g_Optbook.drawScale) / ltscale);
}
