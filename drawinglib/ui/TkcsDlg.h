#pragma once
// "图块参数": the tool window beside the insertion command with the block's sizes, scales and angle. The
// command and its jig read and write its values; what the user types persists through one command.
#include "drawinglib/core/BlockParams.h"
#include "win/AcUiDialog.h"

namespace drawinglib {

class CTkcsDlg : public CAcUiDialog {
public:
    // Its template, registered under the module.
    static void RegisterTemplate(HINSTANCE module);
    CTkcsDlg();

    void SetBlockExtents(double x, double y, double z);
    void SyncSizesAndScales();
    // The values into the controls, and back (when the window exists).
    void ShowValues();
    void ReadControls();

    BlockParams m_params;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnModeSize();
    afx_msg void OnModeScale();
    afx_msg void OnScaleLeft(UINT id);
    afx_msg void OnSizeLeft(UINT id);
    afx_msg void OnReadControls();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateModeStates();
};

// Creates the dialog on first use (modeless, no parent) and shows or hides it.
void ShowParamDialog(int show);
// The dialog (none before the first ShowParamDialog).
CTkcsDlg* ParamDialog();
// Unload: the window goes with the module.
void DestroyParamDialog();

}  // namespace drawinglib
