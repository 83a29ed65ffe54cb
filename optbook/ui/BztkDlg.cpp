/*
 * Lets the user choose a drawing frame by paper size, extension, orientation and two optional
 * bars, with a live preview. The paper table in g_Optbook fills the lists and the two size texts;
 * the preview and the final parameters are then computed from those texts, so typed sizes count
 * too. Handlers first read the controls into the members, then recompute and redraw. The dialog
 * owns the drawables shown in the preview and has to keep them alive while the view refers to
 * them. CollectParams gathers the result in frame, titleName and signName.
 */
#include "optbook/ui/BztkDlg.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "base/settings/DistOptbook.h"
#include "base/string/StringUtils.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbPolylines.h"
#include "optbook/module/OptbookModule.h"
#include "optbook/core/FrameGeometry.h"
#include "optbook/ui/FramePages.h"
#include "sys/Crt.h"

namespace {

const UINT kPreviewId = 9876;
const ACHAR* const kTitleFolder = _T("Sys\\Customer\\图框\\图签栏\\");
const ACHAR* const kSignFolder = _T("Sys\\Customer\\图框\\会签栏\\");

// Uses x and y alone; the caller owns the returned polyline.
AcDbPolyline* ClosedPolyline(const AcGePoint3d (&corners)[4])
{
    auto* pLine = new AcDbPolyline();
    for (unsigned i = 0; i < 4; ++i) pLine->addVertexAt(i, AcGePoint2d(corners[i].x, corners[i].y), 0, -1, -1);
    pLine->setClosed(Adesk::kTrue);
    return pLine;
}

void FillList(CComboBox* list, const CString& folder, int& index)
{
    CStringArray names;
    GetFileNameByDir(folder, _T(".dwg"), names);
    for (int i = 0; i < names.GetSize(); ++i) list->AddString(names[i]);
    // With no drawing in the folder the index keeps its initial -1, which the later checks take as
    // no selection.
    if (names.GetSize() > 0) index = 0;
}

}  // namespace

CBztkDlg::CBztkDlg(CWnd* parent)
    : CAcUiDialog(IDD, parent), typeIndex(1), lengthText(_T("841")), widthText(_T("594")), extensionIndex(0),
      titleBar(1), signBar(1), titleIndex(-1), signIndex(-1), orientation(0), outerPreview(nullptr),
      innerPreview(nullptr)
{}

CBztkDlg::~CBztkDlg()
{
    // The window goes first because its view still refers to the polylines deleted next.
    if (preview.m_hWnd != nullptr) preview.DestroyWindow();
    delete outerPreview;
    delete innerPreview;
}

BEGIN_MESSAGE_MAP(CBztkDlg, CAcUiDialog)
ON_BN_CLICKED(320, OnLandscape)
ON_BN_CLICKED(321, OnPortrait)
ON_CBN_SELCHANGE(315, OnTypeChanged)
ON_CBN_SELCHANGE(318, OnExtensionChanged)
ON_BN_CLICKED(326, OnBarToggled)
ON_BN_CLICKED(327, OnBarToggled)
ON_CBN_SELCHANGE(328, OnBarChanged)
ON_CBN_SELCHANGE(329, OnBarChanged)
END_MESSAGE_MAP()

void CBztkDlg::DoDataExchange(CDataExchange* dx)
{
    // The orientation is not exchanged here, which is why the radio handlers set it themselves and
    // CollectParams asks the button.
    CAcUiDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, 315, typeIndex);
    DDX_Text(dx, 206, lengthText);
    DDX_Text(dx, 279, widthText);
    DDX_CBIndex(dx, 318, extensionIndex);
    DDX_Check(dx, 326, titleBar);
    DDX_Check(dx, 327, signBar);
    DDX_CBIndex(dx, 328, titleIndex);
    DDX_CBIndex(dx, 329, signIndex);
}

BOOL CBztkDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CWnd* frameBox = GetDlgItem(325);
    frameBox->ShowWindow(SW_HIDE);
    CRect rect;
    frameBox->GetWindowRect(&rect);
    // The placeholder's rectangle comes in screen coordinates, while a child window is placed in
    // those of its parent.
    ScreenToClient(&rect);
    preview.Create(_T("预览"), WS_CHILD | WS_VISIBLE, rect, this, kPreviewId);
    preview.InitGS(optbookmodule::Instance(), true);
    preview.ShowWindow(SW_SHOW);

    CheckRadioButton(320, 321, orientation == 0 ? 320 : 321);
    ApplyPaperSize();
    auto* types = static_cast<CComboBox*>(GetDlgItem(315));
    for (int i = 0; i < g_Optbook.paperSizes.GetSize(); ++i) types->AddString(g_Optbook.paperSizes[i].name);
    FillExtensions();
    EnableBarLists();
    // Must come before the lists and the preview, since both build their paths from rootPath.
    GetSoftPath(rootPath);
    FillList(static_cast<CComboBox*>(GetDlgItem(328)), rootPath + kTitleFolder, titleIndex);
    FillList(static_cast<CComboBox*>(GetDlgItem(329)), rootPath + kSignFolder, signIndex);
    DrawPreview();
    // Comes last so that the controls receive the computed sizes and the selections in lists that
    // are now filled.
    UpdateData(FALSE);
    return TRUE;
}

// Gives null for an empty paper table. Otherwise it pulls typeIndex into range and stores it: with
// 5 sizes, -1 becomes 0 and 9 becomes 4. The pointer leads into the shared table.
const CPaperParam* CBztkDlg::Entry()
{
    const int count = static_cast<int>(g_Optbook.paperSizes.GetSize());
    if (count == 0) return nullptr;
    typeIndex = std::clamp(typeIndex, 0, count - 1);
    return &g_Optbook.paperSizes[typeIndex];
}

void CBztkDlg::ApplyPaperSize()
{
    const CPaperParam* entry = Entry();
    if (entry == nullptr) return;
    CString extension;
    auto* extensions = static_cast<CComboBox*>(GetDlgItem(318));
    // Without a valid selection the extension stays empty, as GetLBText needs an existing index.
    if (extensionIndex >= 0 && extensionIndex < extensions->GetCount())
        extensions->GetLBText(extensionIndex, extension);
    // Whole millimetres, truncated; a size from the workbook may lie beyond the integers.
    lengthText.Format(_T("%.0f"), std::trunc(ApplyExtension(extension, entry->length)));
    // %.0f alone would round 594.7 to 595; truncating first gives 594.
    widthText.Format(_T("%.0f"), std::trunc(entry->width));
}

void CBztkDlg::FillExtensions()
{
    auto* extensions = static_cast<CComboBox*>(GetDlgItem(318));
    extensions->ResetContent();
    const CPaperParam* entry = Entry();
    if (entry == nullptr) return;
    CStringArray pieces;
    JxString(entry->extensions, _T(","), pieces);
    for (int i = 0; i < pieces.GetSize(); ++i) extensions->AddString(pieces[i]);
}

void CBztkDlg::EnableBarLists()
{
    GetDlgItem(328)->EnableWindow(titleBar == 1);
    GetDlgItem(329)->EnableWindow(signBar == 1);
}

void CBztkDlg::ShowBar(const CString& folder, int listId, int index, const AcGePoint3d& at, double rotation)
{
    CString name;
    static_cast<CComboBox*>(GetDlgItem(listId))->GetLBText(index, name);
    // Created without default contents, as reading a drawing file into it requires.
    auto db = std::make_unique<AcDbDatabase>(false, true);
    if (db->readDwgFile(rootPath + folder + name + _T(".dwg"), 0x20, false) != Acad::eOk) return;
    // The model space of the bar's drawing serves as the block, so nothing is copied into another
    // database.
    auto ref = std::make_unique<AcDbBlockReference>(at, db->modelSpaceId());
    ref->setRotation(rotation);
    preview.view()->add(ref.get(), preview.model());
    // The reference draws from the database, so both are kept until the next redraw. They are
    // handed over after the view has taken the raw pointer, because the move empties ref.
    KeepBarPreview(std::move(db), std::move(ref));
}

void CBztkDlg::DrawPreview()
{
    AcGsView* view = preview.view();
    if (view == nullptr) return;
    // The view must let go of the old drawables before they are deleted below.
    view->eraseAll();
    // The superseded bar previews go at once.
    ReleaseBarPreviews();
    const FramePreviewLayout p = LayOutPreview(_ttof(lengthText), _ttof(widthText), orientation == 1);
    delete outerPreview;
    delete innerPreview;
    outerPreview = ClosedPolyline(p.outer);
    innerPreview = ClosedPolyline(p.inner);
    // Looks straight down from z 1 at the centre of a square field, with y pointing up.
    view->setView(AcGePoint3d(p.centre, p.centre, 1), AcGePoint3d(p.centre, p.centre, 0), AcGeVector3d(0, 1, 0),
                  p.field, p.field, AcGsView::kParallel);
    view->add(outerPreview, preview.model());
    if (titleBar == 1 && titleIndex >= 0) ShowBar(kTitleFolder, 328, titleIndex, p.titleAt, 0);
    if (signBar == 1 && signIndex >= 0) ShowBar(kSignFolder, 329, signIndex, p.signAt, p.signRotation);
    view->add(innerPreview, preview.model());
    view->invalidate();
    view->update();
}

void CBztkDlg::OnLandscape()
{
    orientation = 0;
    UpdateData(TRUE);
    DrawPreview();
}

void CBztkDlg::OnPortrait()
{
    orientation = 1;
    UpdateData(TRUE);
    DrawPreview();
}

void CBztkDlg::OnTypeChanged()
{
    UpdateData(TRUE);
    // The old index belonged to the previous paper's list. It is reset and the list refilled
    // before the length is worked out, because ApplyPaperSize reads the extension from the list.
    extensionIndex = 0;
    FillExtensions();
    ApplyPaperSize();
    DrawPreview();
    UpdateData(FALSE);
}

void CBztkDlg::OnExtensionChanged()
{
    UpdateData(TRUE);
    ApplyPaperSize();
    // Puts the sizes from the table into the edit fields, replacing what was typed there.
    UpdateData(FALSE);
    DrawPreview();
}

void CBztkDlg::OnBarToggled()
{
    UpdateData(TRUE);
    DrawPreview();
    EnableBarLists();
}

void CBztkDlg::OnBarChanged()
{
    UpdateData(TRUE);
    DrawPreview();
}

void CBztkDlg::CollectParams()
{
    UpdateData(TRUE);
    orientation = IsDlgButtonChecked(321) == BST_CHECKED ? 1 : 0;
    // Copies the table entry for its margins and other values; the length and width are then
    // overwritten with the texts on screen.
    if (const CPaperParam* entry = Entry()) frame = *entry;
    frame.length = _ttof(lengthText);
    frame.width = _ttof(widthText);
    if (orientation == 1) {
        // Portrait turns 841 x 594 into 594 x 841, and the left and top margins change places with
        // the sides.
        std::swap(frame.length, frame.width);
        std::swap(frame.leftMargin, frame.topMargin);
    }
    // The name is taken whenever a file is selected, whether or not its bar is ticked.
    if (titleIndex >= 0) static_cast<CComboBox*>(GetDlgItem(328))->GetLBText(titleIndex, titleName);
    if (signIndex >= 0) static_cast<CComboBox*>(GetDlgItem(329))->GetLBText(signIndex, signName);
}
