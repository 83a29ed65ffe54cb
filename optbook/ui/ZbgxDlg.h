#pragma once
// Dialog 1202 "坐标关系": how the construction coordinates (A north, B east) lie in the survey coordinates
// (X north, Y east), by two points known in both or by one point and the angle between the systems.
// Values are typed or picked in the drawing; nothing is kept when the dialog ends.
#include "win/AcUiDialog.h"

class CZbgxDlg : public CAcUiDialog {
public:
    enum { IDD = 1202 };
    explicit CZbgxDlg(CWnd* parent = nullptr);

    CAcUiSelectButton pickOneSurvey;     // 1221
    CAcUiSelectButton pickOneConst;      // 1210
    CAcUiSelectButton pickSecondSurvey;  // 1214
    CAcUiSelectButton pickSecondConst;   // 1211
    CAcUiSelectButton pickFirstSurvey;   // 1207
    CAcUiSelectButton pickFirstConst;    // 1204
    double firstConstA, firstConstB, firstSurveyX, firstSurveyY;
    double secondConstA, secondConstB, secondSurveyX, secondSurveyY;
    double oneConstA, oneConstB, oneSurveyX, oneSurveyY;
    CString angleText;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    afx_msg void OnTwoPoints();
    afx_msg void OnOnePoint();
    afx_msg void OnPickFirstConst();
    afx_msg void OnPickSecondConst();
    afx_msg void OnPickOneConst();
    afx_msg void OnPickFirstSurvey();
    afx_msg void OnPickSecondSurvey();
    afx_msg void OnPickOneSurvey();
    DECLARE_MESSAGE_MAP()

private:
    void EnableMode(bool twoPoints);
    // Hides the dialog for a pick; a picked point gives (east, north) = (x, y) to the pair and its edits.
    void PickPoint(const ACHAR* prompt, int eastId, double& east, int northId, double& north);
};
