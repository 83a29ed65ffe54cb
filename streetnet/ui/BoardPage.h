#pragma once
// The four cross-section pages of the road drawing dialog (child dialogs 2401, 2402, 2593 and 2404): one edit
// per band with its label, a sketch of the section and a drop-down list of stored templates with "入库" and
// "删除". Each page keeps its band texts as typed and stores them under its own keys.
#include "streetnet/StreetnetExport.h"
#include "sys/AfxColl.h"
#include "streetnet/ui/BoardSections.h"
#include "win/AcUiDialog.h"

class STREETNET_EXPORT CBoardPage : public CAcUiDialog {
public:
    CBoardPage(int boardType, CWnd* parent);

    int BoardType() const { return m_boardType; }
    static UINT TemplateId(int boardType);

    // Made a child of the dialog inside its tab control, the template id as its control id.
    BOOL CreatePage(CWnd* parent);

    void SaveToStore();
    void LoadFromStore();
    void AddTemplate();
    void DeleteTemplate();
    void OnTemplateSelected();
    // The board type's list of the settings emptied and refilled with the drop-down's items in their order.
    void CopyTemplatesToOptbook();

    // The band texts in template order and the drop-down's text.
    CStringArray m_texts;
    CString m_strTemplate;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter and Escape inside a page do nothing.
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox* Templates();
    CStringArray& OptbookList() const;
    int m_boardType;
};

class STREETNET_EXPORT CBoard1Page : public CBoardPage {
public:
    explicit CBoard1Page(CWnd* parent = nullptr) : CBoardPage(0, parent) {}
};
class STREETNET_EXPORT CBoard2Page : public CBoardPage {
public:
    explicit CBoard2Page(CWnd* parent = nullptr) : CBoardPage(1, parent) {}
};
class STREETNET_EXPORT CBoard3Page : public CBoardPage {
public:
    explicit CBoard3Page(CWnd* parent = nullptr) : CBoardPage(2, parent) {}
};
class STREETNET_EXPORT CBoard4Page : public CBoardPage {
public:
    explicit CBoard4Page(CWnd* parent = nullptr) : CBoardPage(3, parent) {}
};

// The page templates and their section sketches (bitmaps 203, 204, 205, 202).
void RegisterBoardPageResources(HINSTANCE module);
