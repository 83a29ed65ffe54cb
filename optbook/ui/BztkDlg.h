#pragma once
// Page 2180 of the frame dialog, the standard frame: a paper entry of g_Optbook, its length extension,
// landscape or portrait, the title and sign-off bars, and a preview of the sheet with its bars at paper size.
// The page object outlives its window: the frame command reads the collected frame afterwards.
#include "base/settings/OptbookRecords.h"
#include "base/ui/gspreview/GsPreviewCtrl.h"
#include "win/AcUiDialog.h"

class AcDbPolyline;

class CBztkDlg : public CAcUiDialog {
public:
    enum { IDD = 2180 };
    explicit CBztkDlg(CWnd* parent = nullptr);
    ~CBztkDlg() override;

    int typeIndex;
    CString lengthText;
    CString widthText;
    int extensionIndex;
    int titleBar;
    int signBar;
    int titleIndex;
    int signIndex;
    int orientation;  // 0 landscape, 1 portrait
    CString titleName;
    CString signName;
    CPaperParam frame;
    CGsPreviewCtrl preview;
    AcDbPolyline* outerPreview;
    AcDbPolyline* innerPreview;
    CString rootPath;

    // The frame record the command draws: the entry with the typed sizes, turned for portrait, and the bars.
    void CollectParams();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter and Esc inside the page close nothing.
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnLandscape();
    afx_msg void OnPortrait();
    afx_msg void OnTypeChanged();
    afx_msg void OnExtensionChanged();
    afx_msg void OnBarToggled();
    afx_msg void OnBarChanged();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyPaperSize();
    void FillExtensions();
    void EnableBarLists();
    void DrawPreview();
    // The paper entry of typeIndex, clamped to the table; null for an empty table.
    const CPaperParam* Entry();
    // Reads the bar drawing into a side database and shows its model space at the anchor.
    void ShowBar(const CString& folder, int listId, int index, const AcGePoint3d& at, double rotation);
};
