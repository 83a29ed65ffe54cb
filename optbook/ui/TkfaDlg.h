#pragma once
// Page 5212 of the frame dialog, the user frame: the drawings of the user-frame library by scheme (the
// library folder's own drawings are "默认方案", each sub-folder a further scheme) with a preview of the pick.
#include "base/ui/gspreview/GsPreviewCtrl.h"
#include "win/AcUiDialog.h"

class CTkfaDlg : public CAcUiDialog {
public:
    enum { IDD = 5212 };
    explicit CTkfaDlg(CWnd* parent = nullptr);
    ~CTkfaDlg() override;

    CListBox frameList;
    CGsPreviewCtrl preview;
    CString userFrameFolder;
    CString scheme;     // of the last frame picked
    CString frameName;  // the last frame picked, without ".dwg"

    // The drawing of the picked frame.
    CString FramePath() const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter and Esc inside the page close nothing.
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnSchemeChanged();
    afx_msg void OnFrameChanged();
    DECLARE_MESSAGE_MAP()

private:
    void FillFrameList();
    void ShowSelectedFrame();
};

// The scheme of the library folder's own drawings.
extern const ACHAR* const kDefaultScheme;
// The drawing of a user frame: the library folder, the scheme's sub-folder unless it is the default one.
CString UserFramePath(const CString& folder, const CString& scheme, const CString& name);
