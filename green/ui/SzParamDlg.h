#pragma once
// The species library (258 "树种参数"): the library's entries in a tree list, added, changed and deleted,
// and on OK the library refilled in row order and written to "Sys\Customer\szconfig.xml".
#include <map>
#include <vector>

#include "base/settings/OptbookRecords.h"
#include "parcel/treelist/TreeListCtrl.h"
#include "win/AcUiDialog.h"

// One entry (259 "树种属性"): its six texts; in edit mode the key and its three choosers are disabled.
class CSzParamEditDlg : public CAcUiDialog {
public:
    enum { IDD = 259 };
    enum {
        IDC_BLOCK = 309,
        IDC_SPECIES = 404,
        IDC_LATIN = 402,
        IDC_CROWN = 406,
        IDC_HEIGHT = 408,
        IDC_TRUNK = 313,
        IDC_LIBRARY = 215,
        IDC_CURRENT = 216,
        IDC_PATTERNS = 217
    };
    // keys: the block names an added entry may not repeat.
    CSzParamEditDlg(bool addMode, const SZParam& entry, std::vector<CString> keys);
    static void RegisterTemplate(HINSTANCE module);

    SZParam m_entry;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnLibrary();
    afx_msg void OnCurrent();
    afx_msg void OnPatterns();
    DECLARE_MESSAGE_MAP()

private:
    bool m_addMode;
    std::vector<CString> m_keys;
};

class CSzParamDlg : public CAcUiDialog {
public:
    enum { IDD = 258 };
    enum { IDC_FRAME = 306, IDC_ADD = 307, IDC_DELETE = 308, IDC_CHANGE = 401, IDC_LIST = 1233 };
    CSzParamDlg();
    static void RegisterTemplate(HINSTANCE module);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnChange();
    DECLARE_MESSAGE_MAP()

private:
    void AddRow(const SZParam& entry);
    void ShowRow(HTREEITEM item, const SZParam& entry);
    // The stored entries of the rows now in the list, in display order.
    std::vector<SZParam> RowEntries();

    CTreeListCtrl m_list;
    std::map<HTREEITEM, SZParam> m_entries;
};

// K37_SZCS: the species library dialog between the module's resources.
void cmdSpeciesLibrary();
