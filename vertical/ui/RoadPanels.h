#pragma once
// The two road design panels, titled "道路竖向": columns of buttons that each type one command name on the
// command line of the current drawing. Modeless, made once with no parent; the close box only hides them.
#include "win/AfxDialog.h"

class CRoadPanel : public CDialog {
public:
    struct Button {
        int id;
        const ACHAR* command;
    };
    CRoadPanel(UINT templateId, const Button* buttons, int count);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;
    void OnOK() override;

private:
    const Button* m_buttons;
    int m_count;
};

// The road vertical-design panel (2316) and the road labelling panel (2617).
class CRdSxDlg : public CRoadPanel {
public:
    enum { IDD = 2316 };
    CRdSxDlg();
};

class CRdBzDlg : public CRoadPanel {
public:
    enum { IDD = 2617 };
    CRdBzDlg();
};

// ROADSX and ROADBZ: the panel made on first use, shown again later.
void cmdRoadDesignPanel();
void cmdRoadLabelPanel();

// The templates of the two panels.
void RegisterRoadPanelResources(HINSTANCE module);
