#pragma once
// The host's dialog classes: CAdUiBaseDialog (the keep-focus query), CAdUiDialog (the per-dialog data store,
// kept for the session) and CAcUiDialog (editor commands that hide the dialog while the user picks).
#include <functional>

#include "win/afxwin.h"

// The host asks a modeless window whether it keeps the focus (nonzero) when the mouse leaves for the drawing.
#define WM_ACAD_KEEPFOCUS 0x7101

class CAdUiBaseDialog : public CDialog {
public:
    CAdUiBaseDialog() = default;
    explicit CAdUiBaseDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr);

protected:
    // The default answer releases the focus.
    virtual afx_msg LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam);
    HINSTANCE m_hResources = nullptr;
    DECLARE_MESSAGE_MAP()
};

class CAdUiDialog : public CAdUiBaseDialog {
public:
    CAdUiDialog() = default;
    explicit CAdUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // Values by key, scoped by the dialog's name (SetDialogName, else its template id) and kept for the
    // session, so that a dialog opened again finds what it stored. A missing key leaves the value alone.
    void SetDialogName(LPCTSTR name) { m_dialogName = name; }
    CString GetDialogName() const;
    BOOL SetDialogData(LPCTSTR key, LPCTSTR value);
    BOOL SetDialogData(LPCTSTR key, int value);
    BOOL SetDialogData(LPCTSTR key, double value);
    BOOL GetDialogData(LPCTSTR key, CString& value) const;
    BOOL GetDialogData(LPCTSTR key, int& value) const;
    BOOL GetDialogData(LPCTSTR key, double& value) const;

private:
    CString m_dialogName;
};

class CAcUiDialog : public CAdUiDialog {
public:
    CAcUiDialog() = default;
    explicit CAcUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // Hides the dialog (and its owner's modal block) so that the editor takes input; Complete shows it again,
    // Cancel shows it again after the interaction was cancelled. The editor connects through the hooks below.
    void BeginEditorCommand();
    void CompleteEditorCommand(BOOL restoreDialogs = TRUE);
    void CancelEditorCommand();
    bool InEditorCommand() const { return m_inEditorCommand; }

private:
    bool m_inEditorCommand = false;
    bool m_ownerWasDisabled = false;
};

namespace win {
// What the editor does around a dialog's interaction (lock the document, take the focus to the drawing);
// unset hooks do nothing.
struct EditorCommandHooks {
    std::function<void(CWnd* dialog)> begin;
    std::function<void(CWnd* dialog)> complete;
    std::function<void(CWnd* dialog)> cancel;
};
void SetEditorCommandHooks(EditorCommandHooks hooks);
// Forgets every dialog's stored values (a new session in tests).
void ClearDialogData();
}  // namespace win

// The colour combo box of the host: the seven standard colours, then the recently used colours; each item's
// data is its colour index (1-255).
class CAcUiColorComboBox : public CComboBox {
public:
    // Fills the standard colours when the control is attached (DDX_Control or SubclassDlgItem).
    void PreSubclassWindow() override;
    // Puts the colour first among the recent colours (once) and answers its item.
    int AddColorToMRU(int colorIndex);
    // Selects the item of the colour, adding it to the recent colours when missing.
    int SetCurrentColorIndex(int colorIndex);
    // The colour index of the selected item, -1 when nothing is selected.
    int GetCurrentColorIndex() const;
    int FindItemByColorIndex(int colorIndex) const;
    static CString ColorName(int colorIndex);
};

// The host's pick button (a small arrow bitmap) and select button (the selection bitmap).
class CAcUiPickButton : public CButton {
public:
    BOOL AutoLoad();
    ~CAcUiPickButton() override;

protected:
    virtual UINT BitmapKind() const { return 0; }

private:
    HBITMAP m_bitmap = nullptr;
};

class CAcUiSelectButton : public CAcUiPickButton {
protected:
    UINT BitmapKind() const override { return 1; }
};
