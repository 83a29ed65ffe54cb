/*
 * Runs the guards in a host session and checks the state inside their scope and after it. Inner
 * blocks end a guard at a chosen point, so the lines after a block see what the destructor did. In
 * the mode tests the variables start with values other than those the guards set, so a guard that
 * did nothing would fail.
 */
#include <stdexcept>

#include "base/guard/Guards.h"
#include "base/testing/BaseSession.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "win/AfxDialog.h"
#include "win/hostonly/DialogScript.h"
#include "win/Resources.h"
#include "win/WinUser.h"

namespace {

class Guards : public BaseSession {};

int Var(const wchar_t* name)
{
    // No test here expects -1, so a read that leaves it untouched fails the check.
    int value = -1;
    CAD_GetVarInt(name, value);
    return value;
}

// A guard's state is undone however the command leaves: at the end of its scope or by an exception.
TEST_F(Guards, ModesComeBackOnEveryExit)
{
    for (bool throws : {false, true}) {
        CAD_SetvarInt(_T("OSMODE"), 15);
        CAD_SetvarInt(_T("ORTHOMODE"), 0);
        CAD_SetvarInt(_T("SNAPMODE"), 0);
        try {
            CDistOsMode osmode(0);
            CDistOrthMode orth(1);
            CDistIntMode snap(_T("SNAPMODE"), 1);
            EXPECT_EQ(Var(L"OSMODE"), 0);
            EXPECT_EQ(Var(L"ORTHOMODE"), 1);
            EXPECT_EQ(Var(L"SNAPMODE"), 1);
            if (throws) throw std::runtime_error("cancelled");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(Var(L"OSMODE"), 15) << throws;
        EXPECT_EQ(Var(L"ORTHOMODE"), 0) << throws;
        EXPECT_EQ(Var(L"SNAPMODE"), 0) << throws;
    }
}

TEST_F(Guards, CopiesUndoTheStateButDoNotSetItAgain)
{
    CAD_SetvarInt(_T("OSMODE"), 15);
    {
        CDistOsMode outer(3);
        CAD_SetvarInt(_T("OSMODE"), 7);
        {
            // The copy carries outer's savedValue of 15, not the 7 now in force. Its end therefore
            // already brings back 15, and the end of outer writes 15 once more.
            CDistOsMode copy(outer);
            EXPECT_EQ(Var(L"OSMODE"), 7) << "the copy set nothing";
        }
        EXPECT_EQ(Var(L"OSMODE"), 15);
    }
    EXPECT_EQ(Var(L"OSMODE"), 15);
}

TEST_F(Guards, HighlightVertDrawsACrossAndErasesIt)
{
    AcDbObjectId marker;
    {
        CHighlightVert guard(AcGePoint3d(10, 20, 7), 2);
        // Copied out because the guard is gone by the time the erase is checked.
        marker = guard.marker;
        AcDbPolyline* pLine = nullptr;
        ASSERT_EQ(acdbOpenObject(pLine, marker, AcDb::kForRead), Acad::eOk);
        // Size 2 gives a half size of 1 around (10, 20). The centre's z of 7 plays no part in the
        // 2D vertices.
        const AcGePoint2d expected[] = {{9, 19}, {11, 21}, {10, 20}, {9, 21}, {11, 19}};
        ASSERT_EQ(pLine->numVerts(), 5u);
        for (unsigned int i = 0; i < 5; ++i) {
            AcGePoint2d pt;
            pLine->getPointAt(i, pt);
            EXPECT_EQ(pt, expected[i]) << i;
        }
        EXPECT_FALSE(pLine->isClosed());
        // Closed before the block ends, so that the guard's destructor can erase an object nobody
        // holds open.
        pLine->close();
    }
    AcDbEntity* pEnt = nullptr;
    // An erased object is not opened by default, so the failure to open shows that the erase took
    // place.
    EXPECT_NE(acdbOpenObject(pEnt, marker, AcDb::kForRead), Acad::eOk) << "the marker outlived its guard";
}

bool Highlighted(AcDbObjectId id)
{
    AcDbEntity* pEnt = nullptr;
    EXPECT_EQ(acdbOpenObject(pEnt, id, AcDb::kForRead), Acad::eOk);
    bool on = pEnt->isHighlighted();
    pEnt->close();
    return on;
}

TEST_F(Guards, HighlightEntityForTheScope)
{
    AcDbObjectId a = AddLine(0, 0, 1, 0), b = AddLine(0, 1, 1, 1);
    AcDbObjectIdArray ids;
    ids.append(a);
    ids.append(b);
    {
        CHighlightEntity all(ids);
        EXPECT_TRUE(Highlighted(a));
        EXPECT_TRUE(Highlighted(b));
    }
    EXPECT_FALSE(Highlighted(a));
    EXPECT_FALSE(Highlighted(b));
    {
        // With an empty list, and below with a null window, there is no state to compare: the test
        // is that construction and destruction get through.
        CHighlightEntity none{AcDbObjectIdArray()};
    }
    {
        CShowWindow nothing(nullptr);
    }
}

class CValueDlg : public CDialog {
public:
    int value = 0;
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 236, value); }
};

// The window is shown for the scope; at the end its controls go into its members and it is hidden, also
// when the transfer fails on invalid input.
TEST_F(Guards, ShowWindowShowsThenTakesTheValuesAndHides)
{
    win::RegisterDialog(nullptr, win::MakeDialog(2131, L"参数", 100, 40, {win::EditText(236, 10, 10, 40, 12)}));
    // "12" is transferred as 12; "abc" is no integer, so value keeps its initial 0. The window
    // must be hidden in both rounds.
    for (const wchar_t* text : {L"12", L"abc"}) {
        CValueDlg dlg;
        ASSERT_TRUE(dlg.Create(2131));
        EXPECT_FALSE(dlg.IsWindowVisible());
        {
            // The dialog is declared outside this block because the guard holds a plain pointer
            // and uses it when the block ends.
            CShowWindow shown(&dlg);
            EXPECT_TRUE(dlg.IsWindowVisible());
            dlg.SetDlgItemText(236, text);
        }
        EXPECT_FALSE(dlg.IsWindowVisible()) << text;
        EXPECT_EQ(dlg.value, std::wstring(text) == L"12" ? 12 : 0);
        dlg.DestroyWindow();
    }
    win::TakeOutput();
}

}  // namespace
