/*
 * Hosts the block library's pane: a child dialog with a tool bar on top and, below it, a frame
 * window holding tree, list, preview and description. RegisterTemplate has to run before a dialog
 * is created, since template, tool bar and tip strings are looked up by id. WM_CREATE makes the
 * frame, OnInitDialog then sets up the tool bar, list and tree, and destruction takes the frame's
 * window down first and its object last. Button commands are passed on to the frame or to the list
 * view, which is found through m_pFrame.
 */
#include "drawinglib/ui/DockDialog.h"

#include "drawinglib/module/DrawinglibModule.h"
#include "drawinglib/ui/CoolTreeCtrl.h"
#include "drawinglib/ui/DialogIds.h"
#include "drawinglib/ui/LibraryFrames.h"
#include "drawinglib/ui/MyListView.h"
#include "ed/acedads.h"
#include "symbolchooser/library/LibraryPaths.h"
#include "symbolchooser/bars/DockDialogParts.h"
#include "win/Resources.h"

namespace drawinglib {

namespace {

// A child dialog whose one hidden control marks where the frame window goes (below the tool bar).
win::DialogTemplate DockDialogTemplate()
{
    return win::MakeDialog(IDD_DOCKDIALOG, L"", 230, 230,
                           {win::Control(IDC_FRAME_PLACEHOLDER, L"Static", L"", SS_BLACKFRAME, 0, 0, 20, 20)},
                           WS_CHILD | DS_CONTROL | WS_CLIPCHILDREN);
}

win::ToolBarTemplate DockToolBar()
{
    win::ToolBarTemplate bar;
    bar.ids = {ID_TOGGLE_TREE,    ID_TOGGLE_PREVIEW, ID_TOGGLE_DESCRIPTION, 0,
               ID_SELECT_ALL,     ID_INSERT_MODE,    ID_DELETE_BLOCKS,      0,
               ID_REPLACE_BLOCKS, ID_INSERT_BLOCK};
    return bar;
}

// The tool bar's strings: status text, line break, tip.
const struct {
    UINT id;
    const wchar_t* text;
} kToolTips[] = {
    {ID_TOGGLE_TREE, L"树壮视图切换\n树壮视图切换"},
    {ID_TOGGLE_PREVIEW, L"预览\n预览"},
    {ID_TOGGLE_DESCRIPTION, L"说明\n说明"},
    {ID_SELECT_ALL, L"选中所有图块\n选中所有图块"},
    {ID_INSERT_MODE, L"设置选中图块的插入方式\n设置选中图块的插入方式"},
    {ID_DELETE_BLOCKS, L"删除选中的图块\n删除选中的图块"},
    {ID_REPLACE_BLOCKS, L"图快替换\n图快替换"},
    {ID_INSERT_BLOCK, L"插快\n插快"},
};

}  // namespace

void CDockDialog::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module, DockDialogTemplate());
    win::RegisterToolBar(module, IDR_DOCK_TOOLBAR, DockToolBar());
    // Each string has the id of its command, which is how OnToolTipText finds it from a button.
    for (const auto& tip : kToolTips) win::RegisterString(module, tip.id, tip.text);
}

void CDlgToolBar::OnUpdateCmdUI(CFrameWnd*, BOOL disableIfNoHandler)
{
    // The dialog, not a frame, is the command target, so CDockDialog's update handlers set the
    // buttons. The frame argument is unused and the calls here pass nullptr.
    if (IsWindowVisible()) UpdateButtons(GetParent(), disableIfNoHandler);
}

CDockDialog::CDockDialog(CWnd* parent) : CAcUiDialog(IDD_DOCKDIALOG, parent)
{
    // Loaded in the constructor so that it is there when OnInitDialog fills the tree. A missing
    // file costs only the pictures: m_treeBitmap stays empty and FillLibraryTree skips the images.
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImage(nullptr, FolderIconsPath(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (bitmap)
        m_treeBitmap.Attach(bitmap);
    else
        acutPrintf(_T("\n没有找到指定的FileType16X16.bmp文件!"));
}

// Matters when PostNcDestroy has not run; otherwise m_pFrame is already null.
CDockDialog::~CDockDialog() { delete m_pFrame; }

// ID_INSERT_BLOCK has no update handler, so its button is enabled simply because a command handler
// exists, whatever the selection.
BEGIN_MESSAGE_MAP(CDockDialog, CAcUiDialog)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
ON_COMMAND(ID_TOGGLE_TREE, OnToggleTree)
ON_UPDATE_COMMAND_UI(ID_TOGGLE_TREE, OnUpdateToggleTree)
ON_COMMAND(ID_TOGGLE_PREVIEW, OnTogglePreview)
ON_UPDATE_COMMAND_UI(ID_TOGGLE_PREVIEW, OnUpdateTogglePreview)
ON_COMMAND(ID_TOGGLE_DESCRIPTION, OnToggleDescription)
ON_UPDATE_COMMAND_UI(ID_TOGGLE_DESCRIPTION, OnUpdateToggleDescription)
ON_COMMAND(ID_SELECT_ALL, OnSelectAll)
ON_UPDATE_COMMAND_UI(ID_SELECT_ALL, OnUpdateSelectAll)
ON_COMMAND(ID_INSERT_MODE, OnInsertMode)
ON_COMMAND(ID_DELETE_BLOCKS, OnDeleteBlocks)
ON_COMMAND(ID_REPLACE_BLOCKS, OnReplaceBlocks)
ON_COMMAND(ID_INSERT_BLOCK, OnInsertBlock)
ON_UPDATE_COMMAND_UI(ID_INSERT_MODE, OnUpdateNeedsSelection)
ON_UPDATE_COMMAND_UI(ID_DELETE_BLOCKS, OnUpdateNeedsSelection)
ON_UPDATE_COMMAND_UI(ID_REPLACE_BLOCKS, OnUpdateNeedsSelection)
END_MESSAGE_MAP()

int CDockDialog::OnCreate(LPCREATESTRUCT cs)
{
    if (CAcUiDialog::OnCreate(cs) == -1) return -1;
    // The frame must exist before OnInitDialog, which reaches the list and tree through it. If
    // creation fails the dialog still opens, with m_pFrame null and the getters returning null.
    m_pFrame = new CMainFrame;
    if (!CreateHostedFrame(*this, *m_pFrame)) {
        delete m_pFrame;
        m_pFrame = nullptr;
    }
    return 0;
}

BOOL CDockDialog::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    {
        ResourceScope resources;
        if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT,
                                WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS |
                                    CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                                CRect(0, 2, 0, 0), IDC_DOCK_TOOLBAR) ||
            !m_toolBar.LoadToolBar(IDR_DOCK_TOOLBAR))
            return -1;
        m_toolBar.ShowWindow(SW_SHOW);
        m_toolBar.GetToolBarCtrl().SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
    }
    MakeRoomForToolBar(*this, m_toolBar);
    // Hidden rather than destroyed, because PlaceFrame still refers to it by id.
    GetDlgItem(IDC_FRAME_PLACEHOLDER)->ShowWindow(SW_HIDE);
    if (CMyListView* list = GetListView()) {
        CRect client;
        list->GetClientRect(&client);
        list->GetListCtrl().InsertColumn(0, _T(""), LVCFMT_LEFT, client.Width() / 2);
    }
    // SelectLibraryPath builds its path prefix from this, so it has to be set before that is used.
    m_installRoot = GetInstallRoot();
    FillLibraryTree(*this);
    PlaceFrame();
    // Sets the first checks and greying, once the frame and list they depend on have been set up.
    m_toolBar.OnUpdateCmdUI(nullptr, TRUE);
    return TRUE;
}

void CDockDialog::OnSize(UINT type, int cx, int cy)
{
    CAcUiDialog::OnSize(type, cx, cy);
    PlaceFrame();
}

void CDockDialog::PlaceFrame()
{
    CRect client;
    GetClientRect(&client);
    // Sizing can happen without a frame, in which case both frame arguments are null.
    PlaceFrameOnPlaceholder(*this, IDC_FRAME_PLACEHOLDER, m_pFrame, m_pFrame ? m_pFrame->GetChildFrame() : nullptr,
                            client, FALSE);
}

void CDockDialog::OnDestroy()
{
    CAcUiDialog::OnDestroy();
    // Only the window goes here; PostNcDestroy deletes the object later, so CMainFrame must not
    // delete itself when its window is destroyed.
    if (m_pFrame) m_pFrame->DestroyWindow();
}

void CDockDialog::PostNcDestroy()
{
    CAcUiDialog::PostNcDestroy();
    // The frame's object goes once every window below it has gone, so that each control is let go by its
    // own object.
    delete m_pFrame;
    m_pFrame = nullptr;
}

BOOL CDockDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Handlers run inside the base call, so the refresh below sees their result. It is skipped
    // while the tool bar has no window.
    const BOOL handled = CAcUiDialog::OnCommand(wParam, lParam);
    // The buttons follow what a command changed, as they would at the next idle time.
    if (m_toolBar.GetSafeHwnd()) m_toolBar.OnUpdateCmdUI(nullptr, TRUE);
    return handled;
}

BOOL CDockDialog::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    CString text;
    {
        ResourceScope resources;
        // idFrom is the button's command id. For 0 nothing is loaded and the text stays empty.
        if (header->idFrom) text.LoadString(static_cast<UINT>(header->idFrom));
    }
    return AnswerToolTip(header, text, true, result);
}

CCoolTreeCtrl* CDockDialog::GetTree() const { return m_pFrame ? &m_pFrame->m_treeBar.m_tree : nullptr; }

CMyListView* CDockDialog::GetListView() const
{
    CChildFrame* child = m_pFrame ? m_pFrame->GetChildFrame() : nullptr;
    // The cast gives null if the first splitter pane holds another kind of view.
    return child ? dynamic_cast<CMyListView*>(child->m_splitter.GetPane(0, 0)) : nullptr;
}

CGsPreviewCtrl* CDockDialog::GetPreview() const
{
    CChildFrame* child = m_pFrame ? m_pFrame->GetChildFrame() : nullptr;
    return child ? &child->m_previewBar.m_preview : nullptr;
}

CWnd* CDockDialog::GetDescription() const
{
    CChildFrame* child = m_pFrame ? m_pFrame->GetChildFrame() : nullptr;
    return child ? &child->m_descriptionBar.m_description : nullptr;
}

void CDockDialog::OnToggleTree()
{
    if (m_pFrame) m_pFrame->ToggleTreeBar();
}

// The check mark is asked of the frame each time instead of being stored here, so there is no
// second state to keep in step.
void CDockDialog::OnUpdateToggleTree(CCmdUI* ui) { ui->SetCheck(m_pFrame && m_pFrame->IsTreeBarShown()); }

void CDockDialog::OnTogglePreview()
{
    if (m_pFrame) m_pFrame->TogglePreviewBar();
}

void CDockDialog::OnUpdateTogglePreview(CCmdUI* ui) { ui->SetCheck(m_pFrame && m_pFrame->IsPreviewBarShown()); }

void CDockDialog::OnToggleDescription()
{
    if (m_pFrame) m_pFrame->ToggleDescriptionBar();
}

void CDockDialog::OnUpdateToggleDescription(CCmdUI* ui) { ui->SetCheck(m_pFrame && m_pFrame->IsDescriptionBarShown()); }

void CDockDialog::OnSelectAll()
{
    if (CMyListView* list = GetListView()) list->SelectAllItems();
}

void CDockDialog::OnUpdateSelectAll(CCmdUI* ui) { ui->Enable(TRUE); }

void CDockDialog::OnInsertMode()
{
    if (CMyListView* list = GetListView()) list->WriteInsertionSettings();
}

void CDockDialog::OnDeleteBlocks()
{
    if (CMyListView* list = GetListView()) list->DeleteSelectedBlocks();
}

void CDockDialog::OnReplaceBlocks()
{
    if (CMyListView* list = GetListView()) list->ReplaceInDrawing();
}

void CDockDialog::OnInsertBlock()
{
    if (CMyListView* list = GetListView()) list->InsertCurrentBlock();
}

void CDockDialog::OnUpdateNeedsSelection(CCmdUI* ui)
{
    // Shared by insertion mode, deletion and replacement; a missing list counts as nothing
    // selected.
    CMyListView* list = GetListView();
    ui->Enable(list && list->GetListCtrl().GetSelectedCount() > 0);
}

}  // namespace drawinglib
