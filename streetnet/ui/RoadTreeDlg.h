#pragma once
// CRoadTreeDlg (dialog 2536 "沿路布树"): the tree block (drawing and name, from the library chooser or picked in
// the drawing), its diameter, rotation, spacing and distance from the carriageway. The texts are stored with the
// unit they were given in and converted when the drawing's unit differs.
#include "streetnet/StreetnetExport.h"
#include "win/AcUiDialog.h"

constexpr UINT IDD_ROADTREE = 2536;
constexpr int IDC_TREE_ANGLE = 273;
constexpr int IDC_TREE_SPACING = 274;
constexpr int IDC_TREE_DIAMETER = 265;
constexpr int IDC_TREE_NAME = 276;
constexpr int IDC_TREE_DISTANCE = 275;
constexpr int IDC_TREE_CHOOSE = 277;
constexpr int IDC_TREE_PICK_ANGLE = 234;
constexpr int IDC_TREE_PICK_SPACING = 235;
constexpr int IDC_TREE_PICK_DISTANCE = 236;
constexpr int IDC_TREE_EXTRACT = 278;
constexpr int IDC_TREE_GROUP = 280;

class STREETNET_EXPORT CRoadTreeDlg : public CAcUiDialog {
public:
    explicit CRoadTreeDlg(CWnd* parent = nullptr);

    CString m_strAngle = L"0.0";
    CString m_strSpacing = L"10.0";
    CString m_strDiameter = L"5";
    CString m_strName;
    CString m_strDistance = L"1";
    CString m_strPath;
    CString m_strLampPath;
    CString m_strLampName;
    int m_nUnit = 1;  // 1: the stored lengths are metres, 0: millimetres

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnChoose();
    afx_msg void OnPickAngle();
    afx_msg void OnPickSpacing();
    afx_msg void OnPickDistance();
    afx_msg void OnExtract();
    DECLARE_MESSAGE_MAP()

private:
    // A distance from the drawing into the text, "%0.2f"; Enter keeps it.
    void pickDistance(const ACHAR* format, CString& text);
    CString m_folder;
};

void RegisterRoadTreeResources(HINSTANCE module);
// The three lengths converted to the drawing's unit: metres (unitConversion 0) or millimetres; the flag follows.
void ConvertTreeLengths(int unitConversion, int& unitFlag, CString* lengths[3]);
