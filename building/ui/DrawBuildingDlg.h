#pragma once
// The modeless generation dialog (2220 "建筑生成"). It never touches the drawing: each action button stores
// its code and queues "jzsc", and JZSC does the work. It keeps the focus only while the mouse is over it.
#include "building/ui/BuildingValues.h"
#include "win/AcUiDialog.h"

class DistBuilding;

class CDrawBuildingDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CDrawBuildingDlg();

    // Floor height, base elevation and parapet height into the current drawing's unit, then every value
    // into the controls.
    void SyncLengthUnits();
    // The colour boxes' colours, then every value and the drawing scale, into the building (open for write).
    void ApplyToBuilding(DistBuilding* pBuilding);
    // The colours into their boxes and every value into the controls.
    void ShowValues();

    CAcUiColorComboBox m_shadowColorBox;
    CAcUiColorComboBox m_hatchColorBox;
    BuildingValues m_values;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnGetBuilding();
    afx_msg void OnModify();
    afx_msg void OnDrawOutline();
    afx_msg void OnSelectPlines();
    afx_msg void OnPickPoint();
    afx_msg void OnHide();
    afx_msg void OnUnusedMend();
    DECLARE_MESSAGE_MAP()

private:
    void Press(int action);
    void ShowColors();
};

// Destroys and frees the generation dialog (g_pDrawBuildingDlg) when there is one.
void CloseGenerationDialog();
