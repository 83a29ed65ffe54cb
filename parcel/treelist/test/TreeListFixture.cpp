/*
 * Gives the tree-list tests a parent window that copies each WM_NOTIFY into a shared list and then
 * lets an optional handler choose the answer. SetUp clears windows, list and handler before it
 * makes the parent; a test then calls Create, and the helpers drive the control through window
 * messages alone. Codes and Of read the list back in order of arrival.
 */
#include "parcel/treelist/test/TreeListFixture.h"

#include <cstdint>
#include <cstring>

namespace treelisttest {
namespace {

// Kept at file level because the window procedure has no test object to reach; while it is empty,
// notifications are answered with 0.
Handler g_handler;

// The notification record lives only during the call, so values and text are copied out. The code
// decides which structure lParam points to, and reading the wrong one would pick up foreign
// memory.
LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NOTIFY) {
        NMHDR* hdr = (NMHDR*)lParam;
        Notification n;
        n.code = hdr->code;
        if (hdr->code == TVN_BEGINLABELEDITW || hdr->code == TVN_ENDLABELEDITW || hdr->code == TVN_GETDISPINFOW ||
            hdr->code == TVN_SETDISPINFOW) {
            NMTVDISPINFOW* d = (NMTVDISPINFOW*)lParam;
            n.itemNew = d->item.hItem;
            n.stateNew = d->item.state;
            n.columnNew = d->item.cChildren;
            n.text = d->item.pszText && d->item.pszText != LPSTR_TEXTCALLBACKW ? d->item.pszText : L"<none>";
        } else if ((int)hdr->code <= (int)TVN_FIRST && (int)hdr->code > (int)TVN_FIRST - 100 &&
                   hdr->code != TVN_KEYDOWN) {
            // Seen as signed numbers the tree-view codes run down from TVN_FIRST, -400, so the
            // test takes -400 to -499. TVN_KEYDOWN lies among them but carries a different,
            // smaller record.
            NMTREEVIEWW* t = (NMTREEVIEWW*)lParam;
            n.itemNew = t->itemNew.hItem;
            n.itemOld = t->itemOld.hItem;
            n.stateNew = t->itemNew.state;
            n.stateOld = t->itemOld.state;
            n.columnNew = t->itemNew.cChildren;
            n.action = t->action;
        } else if (hdr->code == NM_CLICK || hdr->code == NM_DBLCLK || hdr->code == NM_RCLICK ||
                   hdr->code == TLN_CHECKCLICK || hdr->code == TLN_GETTIPTEXT) {
            // A standard tree view sends a bare NMHDR with its click codes; this control sends the
            // full record with item and column.
            NMTREEVIEWW* t = (NMTREEVIEWW*)lParam;
            n.itemNew = t->itemNew.hItem;
            n.stateNew = t->itemNew.state;
            n.columnNew = t->itemNew.cChildren;
        }
        // Recorded before the handler runs, so notifications that the handler itself sets off come
        // later in the list.
        Recorded().push_back(n);
        return g_handler ? g_handler(hdr) : 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

std::vector<Notification>& Recorded()
{
    static std::vector<Notification> r;
    return r;
}

void SetHandler(Handler handler) { g_handler = std::move(handler); }

void TreeListTest::SetUp()
{
    // Destroying windows can still send notifications, so the list is cleared after it and not
    // before.
    win::DestroyAllWindows();
    Recorded().clear();
    g_handler = nullptr;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = L"TreeListTestParent";
    // The class may be left from an earlier test, in which case this call fails harmlessly; its
    // result isn't looked at.
    RegisterClassExW(&wc);
    ASSERT_EQ(1, RegisterTreeListClass());
    parent_ = CreateWindowExW(0, L"TreeListTestParent", L"parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
}

void TreeListTest::TearDown()
{
    // The handler may refer to locals of the finished test, so it goes before the windows, whose
    // destruction can still notify the parent.
    g_handler = nullptr;
    win::DestroyAllWindows();
}

HWND TreeListTest::Create(DWORD style, DWORD exStyle, int width, int height)
{
    tree_ = CreateWindowExW(0, TREELIST_CLASSNAME, nullptr, WS_CHILD | WS_VISIBLE | style, 0, 0, width, height, parent_,
                            (HMENU)(UINT_PTR)123, nullptr, nullptr);
    if (exStyle) Send(TVM_SETEXTENDEDSTYLE, 0, exStyle);
    return tree_;
}

HTREEITEM TreeListTest::Insert(const wchar_t* text, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCTW ins;
    ins.hParent = parent;
    ins.hInsertAfter = after;
    // Text is the only field announced, so the rest of the record stays unset.
    ins.itemex.mask = TVIF_TEXT;
    ins.itemex.pszText = const_cast<wchar_t*>(text);
    return (HTREEITEM)Send(TVM_INSERTITEMW, 0, (LPARAM)&ins);
}

// Answers "<invalid>" when the control refuses the query, which tells a bad item from an empty
// text.
std::wstring TreeListTest::Text(HTREEITEM item, int column)
{
    wchar_t buffer[300] = {};
    TVITEMW tv{};
    tv.mask = TVIF_TEXT | TLIF_COLUMN;
    tv.hItem = item;
    tv.cChildren = column;
    tv.pszText = buffer;
    tv.cchTextMax = 300;
    if (!Send(TVM_GETITEMW, 0, (LPARAM)&tv)) return L"<invalid>";
    return buffer;
}

void TreeListTest::AddColumn(const wchar_t* heading, int width)
{
    LVCOLUMNW lv{};
    lv.mask = LVCF_TEXT | LVCF_WIDTH;
    lv.pszText = const_cast<wchar_t*>(heading);
    lv.cx = width;
    // The current count serves as the index, so the new column goes behind the existing ones.
    Send(TLM_INSERTCOLUMN, (WPARAM)Send(TLM_GETCOLUMNCOUNT), (LPARAM)&lv);
}

void TreeListTest::SetCell(HTREEITEM item, int column, const wchar_t* text)
{
    TVITEMW tv{};
    tv.mask = TVIF_TEXT | TLIF_COLUMN;
    tv.hItem = item;
    tv.cChildren = column;
    tv.pszText = const_cast<wchar_t*>(text);
    Send(TVM_SETITEMW, 0, (LPARAM)&tv);
}

RECT TreeListTest::ItemRect(HTREEITEM item, WPARAM flags)
{
    RECT r{};
    uint32_t handle = (uint32_t)(ULONG_PTR)item;
    // The message expects the item handle in the first bytes of the rectangle; handles are 32-bit
    // numbers, so they just fill r.left.
    std::memcpy(static_cast<void*>(&r), &handle, sizeof handle);
    Send(TVM_GETITEMRECT, flags, (LPARAM)&r);
    return r;
}

// Gives a point for mouse tests: 6 pixels into the text and halfway down the row, so top 20 and
// bottom 36 give y 28. The column sits in the top byte of the flags, 0x02000081 for column 2.
POINT TreeListTest::LabelPoint(HTREEITEM item, int column)
{
    RECT r = ItemRect(item, 0x81 | ((WPARAM)column << 24));
    return POINT{r.left + 6, (r.top + r.bottom) / 2};
}

std::vector<UINT> TreeListTest::Codes() const
{
    std::vector<UINT> codes;
    for (const Notification& n : Recorded()) codes.push_back(n.code);
    return codes;
}

std::vector<Notification> TreeListTest::Of(UINT code) const
{
    std::vector<Notification> out;
    for (const Notification& n : Recorded())
        if (n.code == code) out.push_back(n);
    return out;
}

}  // namespace treelisttest
