#pragma once
// Dialog 1203 "设置 --- 图纸类别": pick a sheet category and show only its layers, or the layers of every
// listed category; every other layer of the drawing is turned off. The list lives only in the dialog.
#include "sys/AfxColl.h"
#include "win/AfxDialog.h"
#include "win/afxwin.h"

class CCtszDlg : public CDialog {
public:
    enum { IDD = 1203 };
    explicit CCtszDlg(CWnd* parent = nullptr);

    CString categoryName;  // field 200
    int showAll;           // 0 only the named category, 1 every listed one

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void FillCategoryList();
    void CollectAllCategoryLayers(CStringArray& layers);
    afx_msg void OnRename();
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnConfigure();
    afx_msg void OnSelchangeCategory();
    afx_msg void OnChangeName();
    afx_msg void OnOnlyThisCategory();
    afx_msg void OnAllOpen();
    DECLARE_MESSAGE_MAP()

private:
    CListBox& Categories();
    // The trimmed name when it can join the list; "重名" is shown for a listed one.
    bool UsableName(CString& name);
};

// Dialog 202 "配置图纸内容": the keys of a category's layer group (left) beside its sheet items (right).
// Nothing it shows is stored: its 确定 leaves it open.
class CTznrDlg : public CDialog {
public:
    enum { IDD = 202 };
    explicit CTznrDlg(CWnd* parent = nullptr);

    CString categoryName;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void FillContentLists();
    afx_msg void OnAddOne();
    afx_msg void OnAddAll();
    afx_msg void OnRemoveOne();
    afx_msg void OnRemoveAll();
    DECLARE_MESSAGE_MAP()

private:
    CListBox& AllContents();
    CListBox& ChosenContents();
};
