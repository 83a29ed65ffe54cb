#pragma once
// The legend table dialog (2219 "建筑图例制表"): the symbols of the building legend drawing (blocks with a
// preview icon) in a sorted multiple-selection list with a preview of the caret item, select all / clear /
// invert, the number of table columns, and "绘制(&A)", which places a table and keeps the dialog open.
#include <memory>
#include <vector>

#include "win/AcUiDialog.h"

class CGsPreviewCtrl;

// The names of the drawing's blocks that have a preview icon, in table order; none for an unreadable file.
void ListLegendBlocks(const CString& drawingPath, std::vector<CString>& names);

class CTlZbDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CTlZbDlg();
    ~CTlZbDlg() override;

    int m_columns = 1;
    CString m_legendPath;
    CString m_labelHeight = _T("6");
    CString m_frameHeight = _T("15");
    CString m_layoutFactor = _T("1");
    int m_group = 1;
    CGsPreviewCtrl* preview() const { return m_preview.get(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSelectionChange();
    afx_msg void OnSelectAll();
    afx_msg void OnClear();
    afx_msg void OnInvert();
    afx_msg void OnDraw();
    DECLARE_MESSAGE_MAP()

private:
    CListBox* List();
    void ShowCount();
    void DrawLegendTable();
    std::unique_ptr<CGsPreviewCtrl> m_preview;
    HICON m_icons[3] = {nullptr, nullptr, nullptr};
};
