#pragma once
// The scarp and step dialog (2059 "陡砍台阶") over a plain model: the two sides' design heights of a boundary,
// one height for all vertices or one per vertex (height 2 also as height 1 plus a difference), which side
// holds height 1, and the type (scarp or step).
#include <vector>

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "win/AcUiDialog.h"

class CDouKanDict;

struct ScarpSettings {
    CString height1 = _T("0"), difference = _T("0"), height2 = _T("0");
    AcGePoint3d direction;
    AcDbObjectId boundary;
    int vertices = 0;
    int mode1 = 1;  // 1 one height, 0 per vertex
    int mode2 = 1;  // 0 per vertex, 1 height 1 plus the difference, 2 one height
    std::vector<double> list1, list2;
    int type = 0;  // 0 scarp, 1 step

    // From a stored record: modes, texts, direction point and the two lists (each with its own count).
    void Read(const CDouKanDict& record);
    // The refusal of OK, empty when the lists fit the vertices.
    CString Refusal() const;
    // Into the record, with side 1 when the direction point lies left of the boundary.
    void Write(CDouKanDict& record, int side) const;
};

class CDyDkDlg : public CAcUiDialog {
public:
    enum { IDD = 2059 };
    enum {
        IDC_DIRECTION = 2013,
        IDC_H2_FROM_H1 = 2127,
        IDC_H2_PER_VERTEX = 2129,
        IDC_H1_PER_VERTEX = 2125,
        IDC_H1_UNIFORM = 2126,
        IDC_H1_DEFINE = 214,
        IDC_H2_DEFINE = 215,
        IDC_H2_UNIFORM = 2128,
        IDC_SCARP = 210,
        IDC_STEP = 211,
        IDC_HEIGHT1 = 2051,
        IDC_HEIGHT2 = 2052,
        IDC_DIFFERENCE = 2053
    };
    CDyDkDlg();
    static void RegisterTemplate(HINSTANCE module);

    ScarpSettings m_settings;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDirection();
    afx_msg void OnH2FromH1();
    afx_msg void OnH2PerVertex();
    afx_msg void OnH1PerVertex();
    afx_msg void OnH1Uniform();
    afx_msg void OnH1Define();
    afx_msg void OnH2Define();
    afx_msg void OnH2Uniform();
    afx_msg void OnScarp();
    afx_msg void OnStep();
    DECLARE_MESSAGE_MAP()

private:
    void ShowState();
    // Walks the boundary's vertices asking each one's height; the list changes only after the last.
    void DefineHeights(std::vector<double>& list);
};

// Runs the dialog modally with the module's resources: true with the settings after OK.
bool RunScarpDialog(ScarpSettings& settings);
