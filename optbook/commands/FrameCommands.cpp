// K37_TKHZ: a drawing frame at the drawing scale 1:N, from the frame dialog's choices: a standard frame
// (outer border dragged into place, inner border, title and sign-off bars) or a user frame drawing.
#include "base/block/BlockFiles.h"
#include "base/block/BlockRefs.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/util/HostWrappers.h"
#include "db/AdsCodes.h"
#include "ed/acedads.h"
#include "optbook/module/OptbookModule.h"
#include "optbook/commands/Commands.h"
#include "optbook/commands/FrameBorderJig.h"
#include "optbook/core/FrameGeometry.h"
#include "optbook/ui/BztkDlg.h"
#include "optbook/ui/FramePages.h"
#include "optbook/ui/TkfaDlg.h"
#include "optbook/ui/TkhzDlg.h"
#include "sys/Crt.h"

namespace {

const ACHAR* const kPlacePrompt = _T("\n指定插入位置[原点(Z)]:");

// A reference of the block at the origin at scale (n, n, 1), in the current space.
AcDbObjectId InsertAtOrigin(AcDbObjectId block, double n)
{
    AcDbObjectId ref;
    InsertBlkRefByRcd(block, ref, AcGePoint3d::kOrigin, AcGeScale3d(n, n, 1), 0, CStringArray(), CStringArray());
    return ref;
}

void DrawUserFrame(const CTkfaDlg& page, double n)
{
    AcDbObjectId block;
    dist_blk_insertFromdwg(page.FramePath(), page.frameName, block);
    if (block.isNull()) return;
    AcDbObjectId ref = InsertAtOrigin(block, n);
    if (ref.isNull()) return;
    AcDbObjectIdArray ids;
    ids.append(ref);
    AcGePoint3d base = AcGePoint3d::kOrigin;
    acedInitGet(0, _T("Z"));
    const int answer = Draggen(kPlacePrompt, ids, base);
    if (answer == RTNORM) return;
    DeleteEnt(ref);
    if (answer == RTKWORD) InsertAtOrigin(block, n);
}

// A bar drawing below the bar folder, inserted at the point when it can be read.
void InsertBar(const CString& folder, const CString& name, const AcGePoint3d& at, double n, double rotation)
{
    if (name.IsEmpty()) return;
    CString root;
    GetSoftPath(root);
    AcDbObjectId block;
    dist_blk_insertFromdwg(root + folder + name + _T(".dwg"), name, block);
    if (block.isNull()) return;
    AcDbObjectId ref;
    InsertBlkRefByRcd(block, ref, at, AcGeScale3d(n, n, 1), rotation, CStringArray(), CStringArray());
}

void DrawStandardFrame(const CBztkDlg& page, double n)
{
    const CPaperParam& paper = page.frame;
    FrameSheet sheet;
    sheet.length = paper.length;
    sheet.width = paper.width;
    sheet.leftMargin = paper.leftMargin;
    sheet.rightMargin = paper.rightMargin;
    sheet.topMargin = paper.topMargin;
    sheet.bottomMargin = paper.bottomMargin;
    AcGePoint3d corner;
    {
        FrameBorderJig jig(sheet.length * n, sheet.width * n);
        jig.doIt();
        if (jig.borderId.isNull()) return;
        corner = jig.position;
    }
    const FrameLayout f = LayOutFrame(sheet, n, corner, page.orientation == 1);
    DrawRect(f.innerLow, f.innerHigh);
    if (page.titleBar == 1) InsertBar(_T("Sys\\Customer\\图框\\图签栏\\"), page.titleName, f.titleAt, n, 0);
    if (page.signBar == 1) InsertBar(_T("Sys\\Customer\\图框\\会签栏\\"), page.signName, f.signAt, n, f.signRotation);
}

}  // namespace

void cmdDrawFrame()
{
    optbookmodule::ResourceScope resources;
    CTkhzDlg dialog;
    const INT_PTR result = dialog.DoModal();
    ReleaseFramePreviews();
    if (result != IDOK || dialog.cancelled == 1 || g_pBztkDlg == nullptr || g_pTkfaDlg == nullptr) return;
    const double n = _ttof(dialog.scaleText);
    CLayer layer(_T("设置"), _T("图框"), 1);
    if (dialog.frameKind == 1)
        DrawUserFrame(*g_pTkfaDlg, n);
    else
        DrawStandardFrame(*g_pBztkDlg, n);
}
