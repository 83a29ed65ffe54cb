/*
 * Holds the module's shared state: two panel pointers, and settings kept in function statics that
 * are built on first call and handed out by reference, so a caller's changes last for later
 * commands.
 */
#include "vertical/module/VerticalModule.h"

#include "win/AfxDialog.h"

CDialog* g_pRoadLabelPanel = nullptr;
CDialog* g_pRoadDesignPanel = nullptr;

namespace {

// The window goes before its object; the reference parameter lets the caller's global become null,
// so closing twice does nothing.
void ClosePanel(CDialog*& panel)
{
    if (!panel) return;
    if (panel->GetSafeHwnd()) panel->DestroyWindow();
    delete panel;
    panel = nullptr;
}

}  // namespace

void CloseVerticalPanels()
{
    ClosePanel(g_pRoadLabelPanel);
    ClosePanel(g_pRoadDesignPanel);
}

namespace verticalmodule {

CString FolderOf(const CString& modulePath)
{
    const int slash = modulePath.ReverseFind(_T('\\'));
    return slash < 0 ? modulePath : modulePath.Left(slash);
}

CString InstallRoot() { return FolderOf(Folder()) + _T("\\"); }

GradeSettings& Grade()
{
    static GradeSettings settings;
    return settings;
}

double& LastIndoorElevation()
{
    static double value = 0.0;
    return value;
}

OutdoorSettings& Outdoor()
{
    static OutdoorSettings settings;
    return settings;
}

ChainageLabelSettings& ChainageLabels()
{
    static ChainageLabelSettings settings;
    return settings;
}

ToothSettings& Teeth()
{
    static ToothSettings settings;
    return settings;
}

}  // namespace verticalmodule
