#pragma once
// The point-file dialog (2024 "读取点文件"): the file (217, "..." 222) with its preview (219), the template
// text (220), the stored templates (221) with the menu ">" (208: "另存为", "保存", "删除"), the label
// switches (214, 215). OK reads the file into spot heights of the variant; the switches and the template
// text are kept in the dialog data under "标注文本", "标注圆圈" and "模板名称".
#include "sys/AfxColl.h"
#include "win/AcUiDialog.h"

class CReadLsdFileDlg : public CAcUiDialog {
public:
    enum {
        IDD = 2024,
        IDR_MENU = 2025,
        ID_SAVE_AS = 32768,
        ID_SAVE = 32769,
        ID_DELETE = 32770,
        IDC_MENU = 208,
        IDC_TEXT = 214,
        IDC_CIRCLE = 215,
        IDC_PATH = 217,
        IDC_PREVIEW = 219,
        IDC_TEMPLATE = 220,
        IDC_TEMPLATES = 221,
        IDC_BROWSE = 222
    };
    CReadLsdFileDlg();
    static void RegisterTemplate(HINSTANCE module);

    int m_natural = 1;  // 1 natural ground, 0 design surface
    CString m_path;
    CString m_template;
    int m_text = 0, m_circle = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnBrowse();
    afx_msg void OnTemplateSelected();
    afx_msg void OnMenu();
    afx_msg void OnSaveAs();
    afx_msg void OnSave();
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    // Reads the file of m_path into the line list and the preview; false (said in a box) when it cannot.
    bool LoadFile();
    CComboBox& Templates();
    CString SelectedName();

    CStringArray m_lines;
    CString m_loadedPath;
};
