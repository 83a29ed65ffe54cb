/*
 * Places vehicle block references by repeated drags and rescales references already in the
 * drawing. Both actions read the controls, stop with a message at a refused field, and enclose
 * their work on the drawing between BeginEditorCommand and CompleteEditorCommand. Insertion brings
 * the library block into the current drawing once and shares its id among all the drags.
 */
#include "symbolchooser/ui/InsertSwcDlg.h"

#include "base/block/BlockFiles.h"
#include "base/select/Selection.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "ed/acedSelection.h"
#include "symbolchooser/module/SymbolchooserModule.h"
#include "symbolchooser/ui/DialogIds.h"
#include "symbolchooser/jig/AcEdBlockDrag.h"
#include "win/Resources.h"

namespace symbolchooser {

void CInsertSwcDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate dialog = InsertTemplate(IDD_INSERT_SWC, L"插入三维车辆", 97, 64);
    AddParameterRow(dialog, L"缩放比例：", IDC_SCALE, 16, IDC_MODIFY, L"修改");
    AddParameterRow(dialog, L"旋转角(度)：", IDC_ROTATION, 32, IDC_PICK_ANGLE, L"图面拾取");
    AddParameterRow(dialog, L"图块名称：", IDC_BLOCKNAME, 48, IDC_CHOOSE_BLOCK, L"选择图块");
    // The group box ends at 4 + 64 = 68, so buttons at 76 stand 8 units below it and end at 90,
    // inside the height of 97.
    AddInsertButtons(dialog, 76);
    win::RegisterDialog(module, dialog);
}

CInsertSwcDlg::CInsertSwcDlg(CWnd* parent) : CInsertDialogBase(IDD_INSERT_SWC, false, parent)
{
    // These values serve a first use; the base OnInitDialog reads the stored ones over them.
    m_fields.scale = _T("1.0");
    m_fields.rotation = _T("0");
    m_fields.blockName = _T("车辆1");
}

BEGIN_MESSAGE_MAP(CInsertSwcDlg, CInsertDialogBase)
ON_BN_CLICKED(IDC_INSERT, OnInsert)
ON_BN_CLICKED(IDC_MODIFY, OnModify)
ON_BN_CLICKED(IDC_CHOOSE_BLOCK, OnChooseBlock)
ON_BN_CLICKED(IDC_PICK_ANGLE, OnPickAngle)
END_MESSAGE_MAP()

BOOL CInsertSwcDlg::OnInitDialog()
{
    m_modifyButton.SubclassDlgItem(IDC_MODIFY, this);
    m_modifyButton.AutoLoad();
    return CInsertDialogBase::OnInitDialog();
}

void CInsertSwcDlg::OnInsert()
{
    UpdateData(TRUE);
    // An empty text means the fields are accepted. The check comes before Scale and
    // RotationRadians turn the texts into numbers.
    const CString refusal = m_fields.Refusal(false);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    AcDbObjectId blockId;
    InSertBlockFromDwgToCurDb(m_drawingPath, m_fields.blockName, blockId);
    BeginEditorCommand();
    double rotation = m_fields.RotationRadians();
    double scale = m_fields.Scale();
    int appended;
    do {
        // Each pass drags one reference with a fresh jig, using the same scale and rotation. The
        // flag is read before the jig is deleted, and a value other than 1 ends the series.
        AcEdBlockDrag* pJig = new AcEdBlockDrag(blockId, AcGePoint3d(0, 0, 0), scale, rotation, 1);
        pJig->doIt();
        appended = pJig->appended;
        delete pJig;
    } while (appended == 1);
    CompleteEditorCommand();
}

void CInsertSwcDlg::OnModify()
{
    UpdateData(TRUE);
    const CString refusal = m_fields.Refusal(false);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    BeginEditorCommand();
    double scale = m_fields.Scale();
    // The dollar sign in the selection mode makes acedSSGet take its prompts from this array; the
    // filter lets only block references through.
    const ACHAR* prompts[2] = {_T("\n选择块实体:"), _T("选择错误,请重新选择!")};
    resbuf* filter = acutBuildList(RTDXF0, _T("INSERT"), RTNONE);
    ads_name ss;
    int status = acedSSGet(_T(":$"), prompts, nullptr, filter, ss);
    acutRelRb(filter);
    if (status != RTNORM) {
        CompleteEditorCommand();
        return;
    }
    AcDbObjectIdArray ids;
    SSToIds(ss, ids);
    // The ids are copied out by now, and the host allows only a limited number of open selection
    // sets.
    acedSSFree(ss);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObjectPointer<AcDbBlockReference> pRef(ids[i], AcDb::kForWrite);
        // The scale is set, not multiplied: a reference at 2 with 1.5 in the field ends at 1.5 on
        // all three axes. One that cannot be opened for write is passed over, and the pointer
        // closes each reference at the end of its pass.
        if (pRef.openStatus() == Acad::eOk) pRef->setScaleFactors(AcGeScale3d(scale, scale, scale));
    }
    CAD_FlushAcadGraphicsQueue();
    CompleteEditorCommand();
}

}  // namespace symbolchooser
