#pragma once
// Operations shared by the parts of the control (items, selection, sorting, columns, painting, input,
// editing, tool tips). All run with the state's lock held; Notify releases it around the parent's call.
#include <cstring>

#include "parcel/treelist/TreeListState.h"

namespace treelist {

using S = TreeListState;

// Holds the lock for a handler's lifetime. A wait that fails (the lock is already held on this thread) took
// nothing, so nothing is given back.
class LockGuard {
public:
    explicit LockGuard(S& s) : s_(s), held_(s_.lock.Acquire()) {}
    ~LockGuard()
    {
        if (held_) s_.lock.Release();
    }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

private:
    S& s_;
    bool held_;
};

// Notifications (lock released around SendMessage). `FillNotifyItem` fills an item as every notification
// reports it: stateMask, pszText, cchTextMax and iImage -1 unless set afterwards, cChildren = column.
LRESULT Notify(S& s, UINT code, NMHDR* hdr);
LRESULT NotifyPlain(S& s, UINT code);
void FillNotifyItem(S& s, TVITEMW& item, uint32_t h, int column, UINT mask);
UINT EffectiveState(S& s, uint32_t h, int column);
LRESULT NotifyTree(S& s, UINT code, UINT action, uint32_t oldItem, int oldColumn, UINT oldMask, uint32_t newItem,
                   int newColumn, UINT newMask, POINT pt = POINT{});

// Items (TreeListItems.cpp).
uint32_t InsertItem(S& s, const TVINSERTSTRUCTW* ins);
LRESULT DeleteItem(S& s, uint32_t h);
void DeleteAllItems(S& s, bool relayout);
LRESULT GetItem(S& s, TVITEMW* item);
LRESULT SetItem(S& s, TVITEMW* item);
int Expand(S& s, uint32_t h, bool partial);  // 0 done, 1 refused, -1 the item vanished
LRESULT ExpandMessage(S& s, WPARAM action, uint32_t h);
void RebuildRows(S& s, uint32_t from);
bool HasChildren(S& s, uint32_t h);
void ApplyChildrenValue(TreeListNode* n, int children, bool hasChild);
// Text and image of a cell, callbacks asked from the parent into `buffer` (kTextBuffer characters).
const wchar_t* CellText(S& s, uint32_t h, int column, wchar_t* buffer, int* length);
int CellImage(S& s, uint32_t h, int column, bool selected);
// Asks the parent whether an item with a children callback shows a button.
void AskChildren(S& s, uint32_t h);
void ClampTopRow(S& s);

// Selection, navigation, marks and colours (TreeListSelect.cpp).
int Select(S& s, uint32_t h, int column, UINT action);
int ToggleSelection(S& s, uint32_t h, int column, UINT action);
LRESULT EnsureVisible(S& s, uint32_t h, int column);
// The dialog driver's locator of "cell <ctrl> <row> <column>"; registered with the class, withdrawn with it.
void RegisterCellLocator(bool registered);
LRESULT GetNextItem(S& s, UINT code, uint32_t h);
BOOL GetItemRect(S& s, WPARAM flags, RECT* rect);
// TVM_GETITEMRECT takes the item in the first 4 bytes of the rectangle.
inline void PutItem(RECT& rect, uint32_t h) { std::memcpy(static_cast<void*>(&rect), &h, sizeof h); }
LRESULT SetHotCell(S& s, uint32_t h, int column);
LRESULT SetInsertMark(S& s, uint32_t h, bool after);
LRESULT SetCellColor(S& s, WPARAM cell, COLORREF color, bool background);
LRESULT GetCellColor(S& s, uint32_t h, int column, bool background);
uint32_t NextInTree(S& s, uint32_t h, uint32_t stop);  // full tree order, children before siblings

// Sorting (TreeListSort.cpp). kind: 0 labels, 1 TVSORTCB, 2 TVSORTEX.
LRESULT SortChildren(S& s, uint32_t parent, bool recurse, int kind, LPARAM sort);

// Columns (TreeListColumns.cpp).
LRESULT InsertColumn(S& s, int index, const LVCOLUMNW* column);
LRESULT DeleteColumn(S& s, int column);
void RebuildColumnEdges(S& s);
LRESULT OnHeaderNotify(S& s, NMHEADERW* nm);
// The header notifications OnHeaderNotify handles; the others are answered 0 without the lock.
bool HeaderNotifyActedOn(UINT code);
bool ResizeAutoColumns(S& s, int delta);
LRESULT ColumnMessage(S& s, UINT msg, WPARAM wParam, LPARAM lParam);

// Layout and painting (TreeListLayout.cpp, TreeListPaint.cpp).
bool UpdateFonts(S& s);
void UpdateRowHeight(S& s);
void DefaultColors(S& s);
void BuildCheckBoxes(S& s);
void DestroyOwnStateImages(S& s);
void UpdatePageRows(S& s);
void OnSize(S& s, int width, int height);
void UpdateHScroll(S& s);
void UpdateVScroll(S& s);
LRESULT OnScroll(S& s, UINT msg, WPARAM wParam);
bool SetTopRow(S& s, int top);
bool SetScrollX(S& s, int x);
int MaxTopRow(S& s);
int MaxScrollX(S& s);
void RepaintCell(S& s, uint32_t h, int column);
void RepaintRow(S& s, uint32_t h);
void RepaintFromRow(S& s, int row);
void RepaintRows(S& s);
void MoveHeader(S& s);
void Paint(S& s, HDC dc, const RECT& update);
HIMAGELIST CreateDragImage(S& s, uint32_t h, int column);
int MeasureText(S& s, HFONT font, const wchar_t* text, int length);
HFONT FontOf(S& s, UINT state);
int LabelLeft(S& s, uint32_t h);  // content x where column 0's label starts

// Input (TreeListInput.cpp).
uint32_t HitTest(S& s, POINT pt, UINT* flags);
void OnButtonDown(S& s, UINT msg, WPARAM keys, POINT pt);
void OnLButtonUp(S& s, WPARAM keys, POINT pt);
void OnMouseMove(S& s, WPARAM keys, POINT pt);
void OnKeyDown(S& s, UINT key, LPARAM data);

// Editing (TreeListEdit.cpp).
HWND EditLabel(S& s, WPARAM wParam, uint32_t h);
int EndEdit(S& s, bool accept);
int StartAutoEdit(S& s, int column, UINT key);
void OnEditorCommand(S& s, WPARAM wParam);
LRESULT SetColumnAutoEdit(S& s, WPARAM wParam, LPARAM lParam);

// Tool tips (TreeListTips.cpp).
void CreateToolTip(S& s);
void UpdateTip(S& s, POINT pt);
void OnTipTimer(S& s);
void HideTip(S& s);

// Module-wide objects.
HFONT SharedFont(bool bold);
HPEN SharedLinePen();

}  // namespace treelist
