/*
 * Collects matching construction and survey coordinates, either for two points or for one point
 * and an angle. The radio buttons choose the mode, and EnableMode enables the controls of that
 * mode while greying the others, whose values stay as they are. Each pick button goes through
 * PickPoint, which differs between them only in its prompt, its two edits and the two members it
 * fills. The pairs are passed east first, so B comes before A and survey Y before survey X.
 */
#include "optbook/ui/ZbgxDlg.h"

#include "ed/acedads.h"

namespace {

// The two lists hold the pick buttons and edits of each mode and share no control, so EnableMode
// can set them in any order. A control added to the dialog needs its number in one of them to
// follow the mode.
const int kTwoPointControls[] = {1204, 1207, 1205, 1206, 1208, 1209, 1211, 1214, 1212, 1213, 1215, 1216};
const int kOnePointControls[] = {1210, 1217, 1218, 1221, 1219, 1220, 1222};
const ACHAR* const kConstPrompt = _T("\n选择施工坐标点");
const ACHAR* const kSurveyPrompt = _T("\n选择测量坐标点");

}  // namespace

CZbgxDlg::CZbgxDlg(CWnd* parent)
    : CAcUiDialog(IDD, parent), firstConstA(0), firstConstB(0), firstSurveyX(0), firstSurveyY(0), secondConstA(0),
      secondConstB(0), secondSurveyX(0), secondSurveyY(0), oneConstA(0), oneConstB(0), oneSurveyX(0), oneSurveyY(0),
      angleText(_T("60"))
{}

BEGIN_MESSAGE_MAP(CZbgxDlg, CAcUiDialog)
ON_BN_CLICKED(1203, OnTwoPoints)
ON_BN_CLICKED(1201, OnOnePoint)
ON_BN_CLICKED(1204, OnPickFirstConst)
ON_BN_CLICKED(1211, OnPickSecondConst)
ON_BN_CLICKED(1210, OnPickOneConst)
ON_BN_CLICKED(1207, OnPickFirstSurvey)
ON_BN_CLICKED(1214, OnPickSecondSurvey)
ON_BN_CLICKED(1221, OnPickOneSurvey)
END_MESSAGE_MAP()

void CZbgxDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, 1221, pickOneSurvey);
    DDX_Control(dx, 1210, pickOneConst);
    DDX_Control(dx, 1214, pickSecondSurvey);
    DDX_Control(dx, 1211, pickSecondConst);
    DDX_Control(dx, 1207, pickFirstSurvey);
    DDX_Control(dx, 1204, pickFirstConst);
    DDX_Text(dx, 1206, firstConstA);
    DDX_Text(dx, 1205, firstConstB);
    DDX_Text(dx, 1209, firstSurveyX);
    DDX_Text(dx, 1208, firstSurveyY);
    DDX_Text(dx, 1213, secondConstA);
    DDX_Text(dx, 1212, secondConstB);
    DDX_Text(dx, 1216, secondSurveyX);
    DDX_Text(dx, 1215, secondSurveyY);
    DDX_Text(dx, 1218, oneConstA);
    DDX_Text(dx, 1217, oneConstB);
    DDX_Text(dx, 1220, oneSurveyX);
    DDX_Text(dx, 1219, oneSurveyY);
    DDX_Text(dx, 1222, angleText);
}

BOOL CZbgxDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    // The dialog takes over its parent's large and small icons when it has a parent.
    if (CWnd* parent = GetParent()) {
        SetIcon(parent->GetIcon(TRUE), TRUE);
        SetIcon(parent->GetIcon(FALSE), FALSE);
    }
    // Button 1203 is the two-point mode, and the call to EnableMode has to agree with it because
    // checking a button from code sends no click.
    CheckRadioButton(1201, 1203, 1203);
    EnableMode(true);
    // The buttons are already attached to their controls here, as the base OnInitDialog has run
    // DoDataExchange.
    for (CAcUiSelectButton* button :
         {&pickOneSurvey, &pickOneConst, &pickSecondSurvey, &pickSecondConst, &pickFirstSurvey, &pickFirstConst})
        button->AutoLoad();
    return TRUE;
}

void CZbgxDlg::EnableMode(bool twoPoints)
{
    for (int id : kTwoPointControls) GetDlgItem(id)->EnableWindow(twoPoints);
    for (int id : kOnePointControls) GetDlgItem(id)->EnableWindow(!twoPoints);
}

void CZbgxDlg::OnTwoPoints() { EnableMode(true); }
void CZbgxDlg::OnOnePoint() { EnableMode(false); }

// Only the picked pair is shown again, so that what was typed in the other fields stays.
void CZbgxDlg::PickPoint(const ACHAR* prompt, int eastId, double& east, int northId, double& north)
{
    // This must be paired with CompleteEditorCommand on every path, including a cancelled pick, or
    // the dialog would stay hidden.
    BeginEditorCommand();
    ads_point point;
    if (acedGetPoint(nullptr, prompt, point) == RTNORM) {
        east = point[0];
        north = point[1];
        // An exchange object made with FALSE writes from the members to the edits. A full
        // UpdateData(FALSE) would also write the other members, which do not yet hold what was
        // typed.
        CDataExchange show(this, FALSE);
        DDX_Text(&show, eastId, east);
        DDX_Text(&show, northId, north);
    }
    CompleteEditorCommand();
}

// A pick at (500, 300) puts 500 into firstConstB and edit 1205, and 300 into firstConstA and edit
// 1206.
void CZbgxDlg::OnPickFirstConst() { PickPoint(kConstPrompt, 1205, firstConstB, 1206, firstConstA); }
void CZbgxDlg::OnPickSecondConst() { PickPoint(kConstPrompt, 1212, secondConstB, 1213, secondConstA); }
void CZbgxDlg::OnPickOneConst() { PickPoint(kConstPrompt, 1217, oneConstB, 1218, oneConstA); }
void CZbgxDlg::OnPickFirstSurvey() { PickPoint(kSurveyPrompt, 1208, firstSurveyY, 1209, firstSurveyX); }
void CZbgxDlg::OnPickSecondSurvey() { PickPoint(kSurveyPrompt, 1215, secondSurveyY, 1216, secondSurveyX); }
void CZbgxDlg::OnPickOneSurvey() { PickPoint(kSurveyPrompt, 1219, oneSurveyY, 1220, oneSurveyX); }
