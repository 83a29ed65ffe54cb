#pragma once
// Page "填充配置" (5641) of the settings dialog: fill by land use or by an attribute with its matching mode,
// the mixed-use colour mode, and the two fill-rule trees (land use, attribute values) with colour swatches,
// switches, in-place editing, the popup menu and the keys. Both trees mirror a HatchSchemeModel.
#include <map>

#include "parcel/treelist/TreeListCtrl.h"
#include "parcel/ui/HatchSchemeModel.h"
#include "win/AcUiDialog.h"

class CTcPzDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    explicit CTcPzDlg(CWnd* parent);

    // Both trees rebuilt from the settings (the land-use headings kept), the four settings shown.
    void Reload();
    // The four settings and both lists taken from the page.
    void Apply();
    // Test access: the model behind a tree (0 land use, 1 attribute).
    HatchSchemeModel& Model(int tree) { return tree ? m_attModel : m_landModel; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg void OnMode();
    afx_msg void OnFieldChange();
    DECLARE_MESSAGE_MAP()

private:
    struct Tree {
        CTreeListCtrl ctrl;
        HatchSchemeModel* model = nullptr;
        std::map<HTREEITEM, SchemeRow*> rows;
    };

    void BuildImages();
    int Swatch(const CString& colorText);
    void SetColumns(Tree& tree, bool fromTitle);
    void Render(Tree& tree, SchemeRow* select);
    void RenderRows(Tree& tree, const std::vector<std::unique_ptr<SchemeRow>>& rows, HTREEITEM parent,
                    SchemeRow* select, HTREEITEM& selected);
    void ShowCells(Tree& tree, HTREEITEM item, const SchemeRow& row);
    void ShowVisibleControls();
    Tree& Shown() { return m_hatchByLandUse ? m_land : m_att; }
    SchemeRow* Focused(Tree& tree);
    void OnDoubleClick(Tree& tree);
    void OnRightClick(Tree& tree);
    void Perform(Tree& tree, UINT command, bool byKey);
    void ChooseColor(Tree& tree, int column);
    BOOL OnEndEdit(Tree& tree, NMTVDISPINFOW* info);
    void StoreTree(Tree& tree, HatchRuleList& list, int& progress);

    HatchSchemeModel m_landModel{false};
    HatchSchemeModel m_attModel{true};
    Tree m_land, m_att;
    CImageList m_images;
    HBITMAP m_frame = nullptr;
    int m_mixedUseColorMode = 0;
    int m_hatchByLandUse = 1;
    int m_hatchMatchMode = 2;
    CString m_hatchAttribute;
};
