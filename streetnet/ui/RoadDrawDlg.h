#pragma once
// CRoadDrawDlg (dialog 2106 "道路绘制"): the cross-section of roads on four tabbed pages (one to four boards),
// with templates per board type, reading the section of a road ("参数提取") and writing it into roads
// ("修改道路"). Callers preset and read the record it derives from; with bRemember set the board type and the
// page texts come from and go to the dialog store.
#include <memory>

#include "streetnet/StreetnetExport.h"
#include "streetnet/core/RoadBoardParam.h"
#include "streetnet/ui/BoardPage.h"
#include "win/AcUiDialog.h"

constexpr UINT IDD_ROADDRAW = 2106;
constexpr int IDC_ROADDRAW_TABS = 202;
constexpr int IDC_ROADDRAW_EXTRACT = 233;
constexpr int IDC_ROADDRAW_APPLY = 234;

class STREETNET_EXPORT CRoadDrawDlg : public CAcUiDialog, public CRoadBoardParam {
public:
    explicit CRoadDrawDlg(CWnd* parent = nullptr);
    ~CRoadDrawDlg() override;

    int bRemember = 1;
    int bAllowExtract = 0;

    // The record into the texts of the page of nBoardType ("%0.1f"; a total band as the sum of its halves).
    void FillPageFromParam();
    // nBoardType from the selected tab; that page's texts read (and stored with bRemember) into the record; false,
    // nothing read, when a band's text is no finite number (the message names the band).
    bool ReadCurrentPage();
    void ShowBoardPage();
    void LoadBoardType();
    void SaveBoardType();
    void ExtractFromRoad();
    void ApplyToRoads();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    afx_msg void OnExtract();
    afx_msg void OnApply();
    DECLARE_MESSAGE_MAP()

private:
    CTabCtrl* Tabs();
    CBoardPage& Page(int boardType);
    CBoard1Page m_page1;
    CBoard2Page m_page2;
    CBoard3Page m_page3;
    CBoard4Page m_page4;
};

// The dialog and page templates with the section sketches (the application frame calls it at load).
STREETNET_EXPORT void RegisterRoadDrawResources(HINSTANCE module);
