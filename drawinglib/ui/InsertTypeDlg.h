#pragma once
// "块插入方式": the unit a block is drawn in (米 / 毫米), whether it follows the drawing scale and whether it
// is exploded after insertion; the list view writes the answer into dwglib.ini.
#include "win/AcUiDialog.h"

namespace drawinglib {

class CInsertTypeDlg : public CAcUiDialog {
public:
    // Its template, registered under the module.
    static void RegisterTemplate(HINSTANCE module);
    explicit CInsertTypeDlg(CWnd* parent = nullptr);

    int m_unit = 0;  // 0 metres, 1 millimetres
    int m_autoScale = 0;
    int m_explode = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnUnit();
    DECLARE_MESSAGE_MAP()
};

}  // namespace drawinglib
