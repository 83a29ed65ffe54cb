#pragma once
// The host's docking control bar and its main frame. A bar docks at a side of the frame or floats; its
// place, size and visibility are kept under its tool id for the session and restored by RestoreControlBar.
#include "sys/Guid.h"
#include "win/afxext.h"

class CAdUiDockControlBar : public CControlBar {
public:
    explicit CAdUiDockControlBar(int style = 0);
    ~CAdUiDockControlBar() override;

    virtual BOOL Create(CWnd* parent, LPCTSTR title, UINT id = 0, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                        const RECT& rect = CRect(0, 0, 200, 200));
    // Called while the bar's window is created: derived bars make their content here; FALSE fails Create.
    virtual BOOL CreateControlBar(LPCREATESTRUCT cs);
    // The client area after a size change, and whether the bar floats.
    virtual void SizeChanged(CRect* rect, BOOL floating, int flags);
    void SetToolID(const CLSID* id);
    const CLSID* GetToolID() const { return m_hasToolId ? &m_toolId : nullptr; }
    // Docks or floats the bar as it was when last saved under its tool id, else at the side given (with the
    // rectangle, when one is given), and shows it as it was.
    BOOL RestoreControlBar(UINT dockBarId = AFX_IDW_DOCKBAR_FLOAT, CRect* rect = nullptr);
    // Remembers place, size and visibility under the tool id (done when the bar is destroyed, too).
    void SaveControlBarState();
    int GetStyleArgument() const { return m_styleArgument; }
    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    int m_styleArgument;
    CLSID m_toolId{};
    bool m_hasToolId = false;
    CSize m_size{200, 200};
};

// The host's main frame and its drawing view (created on first use).
CFrameWnd* acedGetAcadFrame();
CView* acedGetAcadDwgView();
namespace win {
// Forgets the saved bar states (a new session in tests).
void ClearControlBarStates();
}  // namespace win
