#include "vertical/ui/RoadZhDlg.h"

#include "vertical/module/VerticalModule.h"
#include "vertical/ui/VerticalResources.h"
#include "win/Resources.h"

CRoadZhDlg::CRoadZhDlg(CWnd* parent) : CAcUiDialog(IDD, parent, verticalmodule::Instance()) {}

CRoadZhDlg::~CRoadZhDlg()
{
    for (HBITMAP picture : m_pictures)
        if (picture) DeleteObject(picture);
}

BEGIN_MESSAGE_MAP(CRoadZhDlg, CAcUiDialog)
ON_BN_CLICKED(204, OnHundred)
ON_BN_CLICKED(205, OnKilometre)
ON_BN_CLICKED(213, OnPlacementOne)
ON_BN_CLICKED(214, OnPlacementTwo)
END_MESSAGE_MAP()

void CRoadZhDlg::SetFrom(const verticalmodule::ChainageLabelSettings& s)
{
    m_intervalText = s.intervalText;
    m_stripZeros = s.stripZeros;
    m_tailOnly = s.tailOnly;
    m_padZeros = s.padZeros;
    m_decimals = s.decimals;
    m_prefix = s.prefix;
    m_kilometre = s.kilometre;
    m_placement = s.placement;
}

void CRoadZhDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, 210, m_intervalText);
    DDX_Check(dx, 208, m_stripZeros);
    DDX_Check(dx, 207, m_tailOnly);
    DDX_Check(dx, 206, m_padZeros);
    DDX_Text(dx, 209, m_decimals);
    DDX_Text(dx, 211, m_prefix);
}

BOOL CRoadZhDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    TakeParentLook(*this);
    // The placement pictures, bitmaps 214 and 215, in the picture controls 1214 and 1215.
    for (int i = 0; i < 2; ++i) {
        m_pictures[i] = LoadBitmapW(verticalmodule::Instance(), MAKEINTRESOURCEW(214 + i));
        if (CStatic* pPicture = static_cast<CStatic*>(GetDlgItem(1214 + i))) pPicture->SetBitmap(m_pictures[i]);
    }
    ShowRadios();
    return TRUE;
}

void CRoadZhDlg::ShowRadios()
{
    CheckRadioButton(204, 205, m_kilometre == 1 ? 205 : 204);
    CheckRadioButton(213, 214, m_placement == 1 ? 214 : 213);
}

// A radio click keeps what was typed, then sets its choice.
void CRoadZhDlg::SetChoice(int& member, int value)
{
    UpdateData(TRUE);
    member = value;
    ShowRadios();
}

void CRoadZhDlg::OnHundred() { SetChoice(m_kilometre, 0); }
void CRoadZhDlg::OnKilometre() { SetChoice(m_kilometre, 1); }
void CRoadZhDlg::OnPlacementOne() { SetChoice(m_placement, 0); }
void CRoadZhDlg::OnPlacementTwo() { SetChoice(m_placement, 1); }

void CRoadZhDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    verticalmodule::ChainageLabelSettings& s = verticalmodule::ChainageLabels();
    s.intervalText = m_intervalText;
    s.stripZeros = m_stripZeros;
    s.tailOnly = m_tailOnly;
    s.padZeros = m_padZeros;
    s.decimals = m_decimals;
    s.prefix = m_prefix;
    s.kilometre = m_kilometre;
    s.placement = m_placement;
    EndDialog(IDOK);
}

void cmdChainageSettings()
{
    verticalmodule::ResourceScope resources;
    CRoadZhDlg dialog;
    dialog.SetFrom(verticalmodule::ChainageLabels());
    dialog.DoModal();
}
