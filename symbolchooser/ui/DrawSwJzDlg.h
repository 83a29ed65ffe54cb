#pragma once
// "插入三维建筑": drags buildings of stacked storey blocks with a flat roof from the top storey's outline,
// each joined into one anonymous block reference, until a drag is cancelled.
#include "symbolchooser/ui/InsertDialogBase.h"

namespace symbolchooser {

class CDrawSwJzDlg : public CInsertDialogBase {
public:
    // Its template, registered under the module.
    static void RegisterTemplate(HINSTANCE module);
    explicit CDrawSwJzDlg(CWnd* parent = nullptr);

protected:
    void OnCancel() override;  // the command line is cleared first
    void OnInsert();
    DECLARE_MESSAGE_MAP()
};

}  // namespace symbolchooser
