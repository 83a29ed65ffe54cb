#pragma once
// The small modal dialogs: the spot label switches (2023 "离散点标注设置"), the block conversion mode
// (2033 "属性块转离散点"), the name of a new point-file template (2026 "模板名称") and the contour
// settings (2022 "等高线高程设置"). Callers preset the fields and read them back after OK.
#include "landform/core/SpotValues.h"
#include "win/AcUiDialog.h"

class CDimLsdSet : public CAcUiDialog {
public:
    enum { IDD = 2023, IDC_TEXT = 211, IDC_CIRCLE = 212 };
    CDimLsdSet();
    static void RegisterTemplate(HINSTANCE module);

    int m_text = 0;    // "标注标高文字"
    int m_circle = 0;  // "标注标记圆"

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CBlfToLsdDlg : public CAcUiDialog {
public:
    enum {
        IDD = 2033,
        IDC_INSERTION = 2125,
        IDC_ONE = 2126,
        IDC_TWO = 2127,
        IDC_TAG = 221,
        IDC_INTEGER = 222,
        IDC_DECIMAL = 223
    };
    CBlfToLsdDlg();
    static void RegisterTemplate(HINSTANCE module);

    CStringArray m_tags;  // filled by the caller
    int m_mode = 0;       // 0 insertion point z, 1 one attribute, 2 integer and decimal attributes
    CString m_tag, m_integerTag, m_decimalTag;
    // The mode with the tags it reads (valid after OK).
    BlockElevationMode Mode() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnInsertion();
    afx_msg void OnOne();
    afx_msg void OnTwo();
    DECLARE_MESSAGE_MAP()

private:
    void SetMode(int mode);
};

class CCreateMbDlg : public CDialog {
public:
    enum { IDD = 2026, IDC_NAME = 221 };
    CCreateMbDlg();
    static void RegisterTemplate(HINSTANCE module);

    CString m_name;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CDgxHeightSetDlg : public CAcUiDialog {
public:
    enum { IDD = 2022, IDC_INTERVAL = 209, IDC_FIRST = 2015 };
    CDgxHeightSetDlg();
    static void RegisterTemplate(HINSTANCE module);

    CString m_interval = _T("2.0");
    CString m_first = _T("10.0");

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Elevations of numbers that are not finite are refused; the dialog stays.
    void OnOK() override;
};
