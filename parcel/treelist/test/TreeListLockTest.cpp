// The control's own header messages, sent while it holds its lock, are answered by the header at once with
// notifications: none of them may wait on that lock.
#include "parcel/treelist/test/TreeListFixture.h"

#include "win/hostonly/DialogScript.h"

namespace treelisttest {
namespace {

class HeaderUnderLock : public TreeListTest {
protected:
    void AddAutomaticColumn(const wchar_t* heading)
    {
        LVCOLUMNW lv{};
        lv.mask = LVCF_TEXT;
        lv.pszText = const_cast<wchar_t*>(heading);
        Send(TLM_INSERTCOLUMN, (WPARAM)Send(TLM_GETCOLUMNCOUNT), (LPARAM)&lv);
    }
};

// Window-model lines about waits (a wait that could never end reports one).
std::vector<std::wstring> WaitReports()
{
    std::vector<std::wstring> waits;
    for (const std::wstring& line : win::TakeOutput())
        if (line.find(L"wait") != std::wstring::npos) waits.push_back(line);
    return waits;
}

// The header's x of the right edge of a column.
int DividerX(HWND header, int column)
{
    RECT r{};
    SendMessageW(header, HDM_GETITEMRECT, column, (LPARAM)&r);
    return r.right;
}

TEST_F(HeaderUnderLock, ASecondAutomaticColumnShrinksTheFirstWithoutWaiting)
{
    Create(TVS_HASLINES, 0, 300, 100);
    win::TakeOutput();
    AddAutomaticColumn(L"A");
    const LRESULT alone = Send(TLM_GETCOLUMNWIDTH, 0);
    AddAutomaticColumn(L"B");
    EXPECT_EQ(WaitReports(), std::vector<std::wstring>{});
    EXPECT_EQ(alone / 2, Send(TLM_GETCOLUMNWIDTH, 1));
    EXPECT_EQ(alone - alone / 2, Send(TLM_GETCOLUMNWIDTH, 0)) << "the first shares the width with the second";
    // The lock is free again (not held, not over-released): a notification handler may call back.
    SetHandler([this](NMHDR*) { return (LRESULT)(Send(TVM_GETCOUNT) >= 0 ? 0 : 1); });
    EXPECT_NE(nullptr, Insert(L"after"));
    EXPECT_EQ(WaitReports(), std::vector<std::wstring>{});
}

// Each on a control of its own: a lock over-released by one path would hide the wait of the next.
TEST_F(HeaderUnderLock, DraggingOrDoubleClickingADividerDoesNotWait)
{
    struct Path {
        const char* what;
        void (*act)(HWND header, int x);
        bool best;  // the column takes its best width, else the dragged one
    } paths[] = {
        {"drag",
         [](HWND header, int x) {
             SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 2));
             SendMessageW(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 20, 2));
             SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(x + 20, 2));
         },
         false},
        {"double click",
         [](HWND header, int x) { SendMessageW(header, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, 2)); }, true},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.what);
        SetUp();  // a fresh parent and control
        Create(TVS_HASLINES, 0, 300, 100);
        AddColumn(L"A", 80);
        AddColumn(L"B", 80);
        Insert(L"a rather long first label");
        HWND header = (HWND)Send(TLM_GETHEADER);
        ASSERT_NE(nullptr, header);
        SetFocus(parent_);
        win::TakeOutput();
        p.act(header, DividerX(header, 0));
        EXPECT_EQ(WaitReports(), std::vector<std::wstring>{});
        if (p.best) {
            EXPECT_NE(80, Send(TLM_GETCOLUMNWIDTH, 0)) << "the best width of the first column";
        } else {
            EXPECT_EQ(100, Send(TLM_GETCOLUMNWIDTH, 0));
        }
        EXPECT_EQ(tree_, GetFocus()) << "the control takes the focus";
    }
}

}  // namespace
}  // namespace treelisttest
