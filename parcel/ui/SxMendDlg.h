#pragma once
// The batch attribute editor (265, K37_SXBJ): one grid row per parcel label (its handle, then its values by
// tag); the land-area and mixed-use columns are shaded and never written back.
#include <memory>

#include "db/AcDbObjectId.h"
#include "parcel/ui/IndicatorGridModel.h"
#include "win/AcUiDialog.h"
#include "win/GridCtrl.h"

class CSxMendDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CSxMendDlg(const AcDbObjectIdArray& labels, const CStringArray& tags, CWnd* parent = nullptr);

    // The labels that got a row (a label that cannot be opened is dropped).
    const AcDbObjectIdArray& Labels() const { return m_labels; }
    CGridCtrl& Grid() { return m_grid; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void Place(int cx, int cy);

    AcDbObjectIdArray m_labels;
    CStringArray m_tags;
    BatchEditModel m_model;
    CGridCtrl m_grid;
};
