#pragma once
// The name of a new folder (mode 0, "新建目录") or library drawing (mode 1, "新建文件"); a name that is
// blank, already used, or not a single plain path component is refused with a message.
#include <vector>

#include "win/AcUiDialog.h"

namespace drawinglib {

class CNewDirDlg : public CAcUiDialog {
public:
    // Its template, registered under the module.
    static void RegisterTemplate(HINSTANCE module);
    explicit CNewDirDlg(CWnd* parent = nullptr);

    CString m_name;
    int m_mode = 0;
    std::vector<CString> m_namesInUse;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
};

}  // namespace drawinglib
