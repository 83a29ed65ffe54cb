#pragma once
// What the tree-list tests share: a parent window that records the control's notifications (and may run a
// handler inside one), a control created in it, and helpers to insert and read items.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "parcel/treelist/TreeList.h"
#include "win/hostonly/HeadlessWin.h"

namespace treelisttest {

struct Notification {
    UINT code = 0;
    HTREEITEM itemNew = nullptr, itemOld = nullptr;
    UINT stateNew = 0, stateOld = 0;
    int columnNew = 0;
    UINT action = 0;
    std::wstring text;  // pszText of a label-edit notification, "<none>" when null
};

class TreeListTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the control (200 x 100 unless given) in the recording parent, with the extended style.
    HWND Create(DWORD style, DWORD exStyle = 0, int width = 200, int height = 100);
    HTREEITEM Insert(const wchar_t* text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    std::wstring Text(HTREEITEM item, int column = 0);
    UINT State(HTREEITEM item) { return (UINT)Send(TVM_GETITEMSTATE, (WPARAM)item, 0); }
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessageW(tree_, msg, wParam, lParam); }
    void AddColumn(const wchar_t* heading, int width);
    void SetCell(HTREEITEM item, int column, const wchar_t* text);
    // Row centre of an item and the client x of its label start.
    POINT LabelPoint(HTREEITEM item, int column = 0);
    // TVM_GETITEMRECT of an item with the given flags.
    RECT ItemRect(HTREEITEM item, WPARAM flags);
    std::vector<UINT> Codes() const;
    std::vector<Notification> Of(UINT code) const;

    HWND parent_ = nullptr;
    HWND tree_ = nullptr;
};

// The notifications of the current test and what the parent answers to them.
std::vector<Notification>& Recorded();
using Handler = std::function<LRESULT(NMHDR*)>;
void SetHandler(Handler handler);

}  // namespace treelisttest
