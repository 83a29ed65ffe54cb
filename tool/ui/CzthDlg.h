#pragma once
// Dialog 247 "查找替换": finds a text in the single-line and masked texts of the targets (the user's
// selection or the whole drawing), one occurrence after another with a yellow box around it, and replaces
// it once or everywhere. Multiline texts are selected with the others but never searched or changed.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "win/AcUiDialog.h"

class CCzthDlg : public CAcUiDialog {
public:
    enum { IDD = 247 };
    // The template of the dialog, registered at load.
    static void RegisterTemplate(HINSTANCE module);
    explicit CCzthDlg(CWnd* parent = nullptr);

    CAcUiSelectButton m_pick;
    int m_scope = 1;
    CString m_find;
    CString m_replace;
    AcDbObjectIdArray m_targets;
    AcDbObjectIdArray m_allTexts;
    int m_current = 0;
    int m_position = 0;
    CString m_lastFind;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    afx_msg void OnScopeChange();
    afx_msg void OnPick();
    afx_msg void OnFindNext();
    afx_msg void OnReplace();
    afx_msg void OnReplaceAll();
    DECLARE_MESSAGE_MAP()

private:
    // Searches the target from m_position; on a hit m_position is the hit's offset and the box is given.
    bool FindIn(AcDbObjectId id, AcGePoint3d box[4]);
    void EnableReplace(bool on);
};

// The selection filter of every text selection here.
extern const ACHAR* const kFindTextTypes;
