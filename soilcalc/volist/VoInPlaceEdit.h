#pragma once
// The numeric in-place editor of a list cell: made by CVoListCtrl::EditSubLabel over the cell, it reports
// its text to the list's parent when it loses the focus (unless Escape ended it) and deletes itself.
#include <cfloat>

#include "win/AfxCtrls.h"

class CVoInPlaceEdit : public CEdit {
public:
    CVoInPlaceEdit(int row, int column);

    virtual BOOL IsEditable() { return TRUE; }
    virtual void SetUserText(const CString& text) { m_userText = text; }
    virtual void StepValue(int n);
    virtual float GetStep() { return m_step; }
    virtual void SetStep(float step) { m_step = step; }
    virtual void GetRange(float& minimum, float& maximum)
    {
        minimum = m_minimum;
        maximum = m_maximum;
    }
    virtual void SetRange(float minimum, float maximum)
    {
        m_minimum = minimum;
        m_maximum = maximum;
    }
    virtual BOOL GetShowErrors() { return m_showErrors; }
    virtual void SetShowErrors(BOOL show) { m_showErrors = show; }
    // 0 a number in range, 1 out of range, 2 no number, 3 "+" or "-".
    virtual int CheckText(const CString& text);
    // The same for the editor's text, 4 for "." and "-.".
    virtual int CheckWindowText();
    // 0 and no change outside the range.
    virtual int SetValue(double value);
    virtual double GetValue();

    BOOL PreTranslateMessage(MSG* msg) override;
    // Grows the editor to its text, never shrinking it.
    void AutoSize();

    void SetLiveCheck(BOOL live) { m_liveCheck = live; }

protected:
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void ShowError(int cls);

    int m_row, m_column;
    float m_minimum = -FLT_MAX, m_maximum = FLT_MAX, m_step = 1.0f;
    unsigned char m_decimals = 0;
    BOOL m_liveCheck = FALSE, m_showErrors = FALSE, m_cancelled = FALSE;
    CWnd* m_companion = nullptr;
    CString m_userText;
};
