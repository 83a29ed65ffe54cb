/*
 * Runs a code mode over parcel labels gathered either by selection or along a line the user draws,
 * and leaves the dialog open for the next run. A run reads the controls, stores the three fields,
 * collects label ids between BeginEditorCommand and CompleteEditorCommand and hands them to
 * RunCodeMode. The value that comes back replaces the first value, so the next run continues from
 * it.
 */
#include "parcel/ui/OrderCodeDlg.h"

#include "base/block/BlockAttributes.h"
#include "base/commands/DrawD.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbOpen.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/LabelCodes.h"
#include "parcel/graph/ParcelLabels.h"
#include "parcel/graph/ParcelSelect.h"
#include "win/Resources.h"

COrderCodeDlg::COrderCodeDlg(CWnd* parent) : CAcUiDialog(IDD_ORDERCODE, parent) {}

void COrderCodeDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_OC_TAG, m_tag);
    DDX_Text(pDX, IDC_OC_FIRST, m_first);
    // m_mode is the zero-based position in the radio group that starts at IDC_OC_NUMBER: 0 number,
    // 1 same, 2 prefix, 3 suffix. The order of the buttons in the template and WS_GROUP on the
    // first one therefore fix the mode numbers.
    DDX_Radio(pDX, IDC_OC_NUMBER, m_mode);
}

BOOL COrderCodeDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    // Set before the dialog data is read, so that a stored tag can replace the settings' field.
    m_tag = g_Optbook.parcelCodeField;
    GetDialogData(_T("属性标记"), m_tag);
    GetDialogData(_T("属性内容"), m_first);
    GetDialogData(_T("排序方式"), m_mode);
    // A stored mode that matches none of the four buttons, such as 7, falls back to 0.
    if (m_mode < 0 || m_mode > 3) m_mode = 0;
    CStringArray tags, prompts, defaults;
    GetAttdefByBlockId(BringInIndicatorStyle(g_Optbook.indicatorStyle), tags, prompts, defaults);
    if (CComboBox* box = static_cast<CComboBox*>(GetDlgItem(IDC_OC_TAG)))
        for (int i = 0; i < tags.GetSize(); ++i) box->AddString(tags[i]);
    // The list is filled first, so that the exchange can select the entry matching m_tag.
    UpdateData(FALSE);
    return TRUE;
}

void COrderCodeDlg::Keep()
{
    SetDialogData(_T("属性标记"), m_tag);
    SetDialogData(_T("属性内容"), m_first);
    SetDialogData(_T("排序方式"), m_mode);
}

void COrderCodeDlg::OnPick()
{
    if (!UpdateData(TRUE)) return;
    // Stored once with what the user entered and again after the run, when m_first holds the value
    // RunCodeMode returned.
    Keep();
    BeginEditorCommand();
    AcDbObjectIdArray picked, labels;
    const CString labelLayer = ParcelLayerName(parcellayer::kLabel);
    LayerParam sheet;
    const CString sheetLayer =
        GetLayerParam(_T("分图图则"), _T("分图图则"), sheet) ? sheet.layerName : CString(_T("分图图则"));
    if (SelectParcelObjects(_T("\n选择地块标注符号:"), _T("INSERT"), CString(), false, picked) == Picked::kSome) {
        // Labels of the master plan and of the sub-sheet plans, in selection order.
        for (int i = 0; i < picked.length(); ++i) {
            AcDbEntity* pEnt = nullptr;
            if (acdbOpenObject(pEnt, picked[i], AcDb::kForRead) != Acad::eOk) continue;
            // layer() returns a string the caller owns, so it is copied and then freed with
            // acutDelString.
            ACHAR* name = pEnt->layer();
            const CString layer = name;
            acutDelString(name);
            pEnt->close();
            if (layer == labelLayer || layer == sheetLayer) labels.append(picked[i]);
        }
    }
    // With no label left after the layer test, the first value stays as it was.
    if (!labels.isEmpty()) m_first = RunCodeMode(labels, m_mode, m_tag, m_first);
    CompleteEditorCommand();
    Keep();
    UpdateData(FALSE);
}

void COrderCodeDlg::OnLine()
{
    if (!UpdateData(TRUE)) return;
    Keep();
    BeginEditorCommand();
    AcDbObjectId line;
    DrawD(line, 0);
    AcDbObjectIdArray labels;
    // The line is only a guide: it is deleted as soon as the label order has been read from it,
    // before the mode runs. A null id leaves the labels empty.
    if (!line.isNull()) {
        OrderLabelsAlongLine(line, labels);
        DeleteEnt(line);
    }
    if (!labels.isEmpty()) m_first = RunCodeMode(labels, m_mode, m_tag, m_first);
    CompleteEditorCommand();
    Keep();
    UpdateData(FALSE);
}

BEGIN_MESSAGE_MAP(COrderCodeDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_OC_PICK, OnPick)
ON_BN_CLICKED(IDC_OC_LINE, OnLine)
END_MESSAGE_MAP()

void COrderCodeDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_ORDERCODE, L"编码重排", 200, 120);
    t.controls = {
        win::LText(IDC_STATIC, L"匹配的属性名称：", 8, 10, 64, 10),
        win::ComboBoxControl(IDC_OC_TAG, 76, 8, 116, 100, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP),
        win::LText(IDC_STATIC, L"首个属性内容  ：", 8, 28, 64, 10),
        win::EditText(IDC_OC_FIRST, 76, 26, 116, 12),
        win::AutoRadioButton(IDC_OC_NUMBER, L"下一个属性内容加一", 8, 46, 90, 10, WS_GROUP),
        win::AutoRadioButton(IDC_OC_SAME, L"所有属性块内容相同", 102, 46, 90, 10),
        win::AutoRadioButton(IDC_OC_PREFIX, L"在属性前加前缀", 8, 60, 90, 10),
        win::AutoRadioButton(IDC_OC_SUFFIX, L"在属性内容后加后缀", 102, 60, 90, 10),
        win::PushButton(IDC_OC_PICK, L"批量选择", 8, 96, 56, 14),
        win::PushButton(IDC_OC_LINE, L"折线选择", 72, 96, 56, 14),
        win::PushButton(IDCANCEL, L"取消", 136, 96, 56, 14),
    };
    win::RegisterDialog(module, t);
}
