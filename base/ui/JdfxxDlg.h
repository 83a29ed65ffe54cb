#pragma once
// The modeless parameter dialog of K37_FXX, "景观分析线" (2130): the parameters of the next analysis line
// (kept in JdfxxModel) with a live sample in the preview control. One per module, made on first use,
// shown while K37_FXX runs, destroyed when base unloads.
#include "base/BaseExport.h"
#include "base/ui/JdfxxModel.h"
#include "base/ui/gspreview/GsPreviewCtrl.h"
#include "win/AcUiDialog.h"

class AsdkCurveText;

class CJdfxxDlg : public CAcUiDialog {
public:
    enum { IDD = 2130 };
    CJdfxxDlg();
    ~CJdfxxDlg() override;

    // Reads every control, the colour combos first, into the model.
    void ReadAll();
    // The model into the controls, with the colours selected and the enable states.
    void ShowModel();
    void UpdateEnables();
    void RefreshPreview();
    // Destroys the preview control and its window.
    void DropPreview();
    CGsPreviewCtrl* preview() const { return m_preview; }
    // The sample the preview shows (for tests).
    const AsdkCurveText* sample() const { return m_sample; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnCheckChanged();
    afx_msg void OnSelectionChanged();
    afx_msg void OnRefresh();
    afx_msg void OnGetParameters();
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CAcUiColorComboBox m_fillColour, m_shadowColour;
    CGsPreviewCtrl* m_preview = nullptr;
    AsdkCurveText* m_sample = nullptr;
};

// base's dialog (null until K37_FXX first shows it).
BASE_EXPORT CJdfxxDlg*& JdfxxDialog();
// Made when missing, shown, its preview refreshed.
BASE_EXPORT void ShowJdfxxDialog();
// The controls read back (plain exchange) and the dialog hidden.
void HideJdfxxDialog();
void DestroyJdfxxDialog();
// Every parameter but the scale onto the line: the open dialog's controls read into the model first.
void SetDataByDialog(AsdkCurveText& line);
