#include "vertical/ui/DrawPsgDlg.h"

#include <cmath>

#include "base/commands/DrawD.h"
#include "base/curve/Offsets.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDataRecords.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbPolylines.h"
#include "vertical/module/VerticalModule.h"
#include "vertical/core/ElevationText.h"
#include "win/AdUiDockControlBar.h"
#include "vertical/ui/VerticalResources.h"
#include "win/Resources.h"
#include "vertical/ui/LinePicture.h"

namespace {

const ACHAR* const kKinds[3] = {_T("排水明沟"), _T("铺砌的排水沟"), _T("有盖的排水沟")};

int KindIndex(int kind) { return kind == 0 || kind == 1 ? kind : 2; }

// One edge: a simple open 2D polyline with the offset's bulges, on the edge layer.
void AddEdge(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, const CString& layerName)
{
    if (points.length() < 2) return;
    AcGePoint3dArray flat;
    for (int i = 0; i < points.length(); ++i) flat.append(AcGePoint3d(points[i].x, points[i].y, 0));
    AcDb2dPolyline* pEdge = new AcDb2dPolyline(AcDb::k2dSimplePoly, flat, 0.0, false, 0.0, 0.0, &bulges);
    pEdge->setLayer(layerName);
    AcDbObjectId id;
    if (!AddEntToDb(pEdge, id)) delete pEdge;
}

}  // namespace

CDrawPsgDlg::CDrawPsgDlg(CWnd* parent) : CAcUiDialog(IDD, parent, verticalmodule::Instance())
{
    for (int i = 0; i < 3; ++i) m_pictures[i] = LoadBitmapW(verticalmodule::Instance(), MAKEINTRESOURCEW(207 + i));
}

CDrawPsgDlg::~CDrawPsgDlg()
{
    for (HBITMAP picture : m_pictures)
        if (picture) DeleteObject(picture);
}

BEGIN_MESSAGE_MAP(CDrawPsgDlg, CAcUiDialog)
ON_CBN_SELCHANGE(201, OnKindChange)
END_MESSAGE_MAP()

void CDrawPsgDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, 200, m_width);
    DDX_CBIndex(dx, 201, m_kind);
}

BOOL CDrawPsgDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    TakeParentLook(*this);
    GetDialogData(_T("排水沟类型"), m_kind);
    GetDialogData(_T("排水沟宽度"), m_width);
    ShowKindPicture();
    UpdateData(FALSE);
    return TRUE;
}

void CDrawPsgDlg::ShowKindPicture()
{
    if (CStatic* pPicture = static_cast<CStatic*>(GetDlgItem(203))) pPicture->SetBitmap(m_pictures[KindIndex(m_kind)]);
}

void CDrawPsgDlg::OnKindChange()
{
    UpdateData(TRUE);
    ShowKindPicture();
}

// "绘制": one ditch; the dialog stays.
void CDrawPsgDlg::OnOK()
{
    UpdateData(TRUE);
    SetDialogData(_T("排水沟类型"), m_kind);
    SetDialogData(_T("排水沟宽度"), m_width);
    const CString lineType = kKinds[KindIndex(m_kind)];
    CString root;
    GetSoftPath(root);
    // A linetype already in the drawing keeps its definition; a missing one leaves the line's own.
    acdbLoadLineTypeFile(lineType, root + _T("Sys\\Customer.lin"), acdbHostApplicationServices()->workingDatabase());
    BeginEditorCommand();
    LayerParam edges;
    GetLayerParam(_T("竖向"), _T("排水沟边线"), edges);
    CreateLayer(_T("竖向"), _T("排水沟边线"));
    AcDbObjectId centreId;
    DrawD(centreId, 0);
    if (!centreId.isNull()) {
        CPsgBxData record;
        record.SetTo(centreId);
        ChangeLineType(centreId, lineType, 1.0);
        double width = 0;
        ReadLeadingNumber(m_width, width);
        if (std::fabs(width) > 0.00001) {
            AcGePoint3dArray left, right;
            AcGeDoubleArray leftBulges, rightBulges;
            OffSetEnt1(centreId, 1, width / 2, left, leftBulges);
            OffSetEnt1(centreId, 0, width / 2, right, rightBulges);
            AddEdge(left, leftBulges, edges.layerName);
            AddEdge(right, rightBulges, edges.layerName);
        }
    }
    CompleteEditorCommand(TRUE);
}

void cmdDrainageDitches()
{
    verticalmodule::ResourceScope resources;
    CDrawPsgDlg dialog(acedGetAcadFrame());
    dialog.DoModal();
}

namespace {

win::DialogTemplate Ditches()
{
    return win::MakeDialog(200, L"排水沟绘制", 186, 184,
                           {
                               win::GroupBox(IDC_STATIC, L"排水沟设置", 7, 2, 172, 148),
                               win::Control(203, L"Static", L"", SS_BITMAP | SS_CENTERIMAGE, 17, 18, 152, 82),
                               win::LText(IDC_STATIC, L"排水沟类型 ：", 17, 109, 53, 8),
                               win::ComboBoxControl(201, 72, 105, 48, 72, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                                                    {L"排水明沟", L"铺砌的排水沟", L"有盖的排水沟"}),
                               win::LText(IDC_STATIC, L"沟宽：", 17, 131, 25, 8),
                               win::EditText(200, 72, 128, 48, 14),
                               win::DefPushButton(IDOK, L"绘制", 23, 161, 50, 14),
                               win::PushButton(IDCANCEL, L"退出", 116, 161, 50, 14),
                           });
}

// A ditch in plan: blue edges, the centre line with an arrowhead; paved adds a V, covered a cross bar.
void DitchPicture(HINSTANCE module, UINT id, int kind)
{
    LinePicture p(150, 80);
    const COLORREF blue = RGB(0, 0, 255);
    p.Line(10, 20, 140, 20, blue);
    p.Line(10, 60, 140, 60, blue);
    for (int x = 10; x < 130; x += kind == 2 ? 8 : 14) p.Line(x, 40, x + (kind == 2 ? 4 : 10), 40);
    p.Line(130, 40, 140, 40);
    p.Line(140, 40, 132, 35);
    p.Line(140, 40, 132, 45);
    if (kind == 1) {
        p.Line(20, 30, 25, 40);
        p.Line(25, 40, 30, 30);
    }
    if (kind == 2) p.Line(12, 28, 12, 52);
    p.Register(module, id);
}

}  // namespace

void RegisterDrawPsgResources(HINSTANCE module)
{
    win::RegisterDialog(module, Ditches());
    for (int kind = 0; kind < 3; ++kind) DitchPicture(module, 207 + kind, kind);
}
