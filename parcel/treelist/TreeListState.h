#pragma once
// The control's records: nodes (one per item, holding column 0), cells (columns 1 and up) and the state
// block of one control window. Internal to the tree-list library.
#include <cstdint>
#include <string>
#include <vector>

#include "parcel/treelist/TreeList.h"
#include "parcel/treelist/TreeListOrder.h"
#include "win/WinBase.h"

namespace treelist {

constexpr int kMaxColumns = 32;
constexpr int kTextBuffer = 259;  // characters of a text asked from the parent (plus terminator)

// Callback bits (`callbackFlags`).
enum : uint8_t { CB_TEXT = 0x01, CB_IMAGE = 0x02, CB_SELIMAGE = 0x20, CB_CHILDREN = 0x40 };
// Node and cell flags (`flags`).
enum : uint8_t {
    NF_AUTOBUTTON = 0x01,  // the button follows the presence of children
    NF_BUTTON = 0x02,      // the item shows an expand button
    NF_IMAGEDRAWN = 0x04,
    NF_HOT = 0x08,
    NF_OWNTEXTCOLOR = 0x10,
    NF_OWNBKCOLOR = 0x20,
    NF_FOCUSOUTLINE = 0x40,
};

struct TreeListCell {
    std::wstring text;
    uint32_t state = 0;
    int32_t image = -2;
    int32_t textWidth = 0;
    uint8_t callbackFlags = 0;
    uint8_t flags = 0;
    COLORREF textColor = 0;
    COLORREF backColor = 0;
    uint16_t textLength() const { return (uint16_t)text.size(); }
};

struct TreeListNode : TreeListCell {
    LPARAM lParam = 0;
    int32_t selectedImage = 0;
    uint32_t row = 0;                                    // 1 + row index; 0 while hidden
    uint32_t firstChild = 0, lastChild = 0, parent = 0;  // the siblings are in the state's table
    int32_t level = 0;
    // `userDataSize` zero-filled bytes follow the record in the same allocation.
    unsigned char* userData() { return reinterpret_cast<unsigned char*>(this + 1); }
};

// Per-column automatic editing (TLM_SETCOLUMNAUTOEDIT); stays with the column position.
struct AutoEdit {
    uint8_t mode = 0;  // mode bits 0-2 with the TLE_ flags
    int maximum = 0;
    wchar_t separator = 0;
    int imageBase = -1;
    LPARAM choices = 0;
};

// The semaphore of count 1 guarding the block; handlers take it and release it around every call out.
struct TreeListLock {
    HANDLE semaphore = nullptr;
    bool Acquire() { return WaitForSingleObject(semaphore, INFINITE) == WAIT_OBJECT_0; }
    void Release() { ReleaseSemaphore(semaphore, 1, nullptr); }
};

struct TreeListState {
    HWND hwnd = nullptr;
    TreeListLock lock;
    HIMAGELIST stateImages = nullptr, normalImages = nullptr;
    HFONT font = nullptr, boldFont = nullptr, metricsFont = nullptr, tipFont = nullptr;
    HWND editWnd = nullptr, headerWnd = nullptr, toolTipWnd = nullptr;
    COLORREF colors[TLC_COUNT] = {};
    int fontHeight = 0, underlineOffset = 0, fixedPitchShift = 0;
    bool ownStateImages = false;
    int stateImageWidth = 0, stateImageHeight = 0, imageWidth = 0, imageHeight = 0;
    int rowHeight = 0;
    int indent = 19;
    int buttonCenter = 7;
    int contentWidth = 0;
    std::vector<uint32_t> rows;  // handle per row; size() is rowCount
    std::vector<TreeListNode*> nodes;
    // Each item's neighbours among its siblings, by handle beside the records: linking an item writes its
    // neighbours' entries without reading their records.
    struct Siblings {
        uint32_t prev = 0, next = 0;
    };
    std::vector<Siblings> siblings;
    std::vector<TreeListCell*> cells[kMaxColumns - 1];
    uint32_t maxHandle = 0;
    uint32_t itemCount = 0;
    uint32_t lastAllocated = 0;
    uint32_t userDataSize = 0;
    uint32_t firstRoot = 0, lastRoot = 0;
    int topRow = 0;
    int scrollX = 0;
    int clientWidth = 0, clientHeight = 0, rowsAreaHeight = 0;
    DWORD style = 0, exStyle = 0;
    int headerHeight = 0;
    int pageRowsPartial = 0, pageRows = 0;
    int columnCount = 0;
    int autoWidthColumns = 0;
    uint32_t selectedCount = 0;
    uint32_t anchorItem = 0;
    uint32_t caretItem = 0;
    int caretColumn = 0;
    uint32_t focusItem = 0;
    int focusColumn = 0;
    // Tool tip.
    uint32_t tipItem = 0;
    int tipColumn = 0;
    int tipTicks = 0;
    POINT tipPos{};
    // In-place editing.
    int editKind = 0;
    uint32_t editItem = 0;
    int editColumn = 0;
    bool editCallback = false;
    // Scroll-bar caches: range and page last given.
    int hRange = -1, hPage = -1, vRange = -1, vPage = -1;
    int ellipsisWidthBold = 0, ellipsisWidth = 0;
    uint32_t hotItem = 0;
    int hotColumn = 0;
    uint32_t insertMarkItem = 0;
    int dragButton = 0;
    uint32_t dragItem = 0;
    int dragColumn = 0;
    wchar_t textBuffer1[kTextBuffer + 1] = {};
    wchar_t textBuffer2[kTextBuffer + 1] = {};
    wchar_t tipText[260] = {};
    AutoEdit autoEdit[kMaxColumns];
    int columnX[kMaxColumns + 2] = {};
    bool autoWidth[kMaxColumns] = {};
    int columnAlign[kMaxColumns] = {};
    bool colorSet[TLC_COUNT] = {};
    bool fixedHeight = false;
    bool busy = false;
    bool rootLines = false;
    bool hasFocus = false;
    bool enabled = true;
    bool pendingClick = false;
    bool rangePending = false;
    // Handlers running on the block; a control destroyed by its parent inside a notification is freed
    // only when the outermost one returns.
    int depth = 0;
    // The children of the parent that took the last sorted insert, in order, so that the binary search
    // can probe by index; dropped by every other change of a child list.
    ChildOrder sortedChildren;
    uint32_t sortedParent = 0;
    bool sortedValid = false;
    bool destroyed = false;

    int rowCount() const { return (int)rows.size(); }
    TreeListNode* Node(uint32_t h) const { return h && h <= maxHandle ? nodes[h] : nullptr; }
    uint32_t& Prev(uint32_t h) { return siblings[h].prev; }
    uint32_t& Next(uint32_t h) { return siblings[h].next; }
    // The cell of column c (>= 1), or null.
    TreeListCell* Cell(uint32_t h, int c) const { return cells[c - 1][h]; }
    TreeListCell* CellOrCreate(uint32_t h, int c);
    // Column 0 is the node itself.
    TreeListCell* AnyCell(uint32_t h, int c) const { return c == 0 ? (TreeListCell*)Node(h) : Cell(h, c); }
};

inline uint32_t Handle(HTREEITEM h) { return (uint32_t)(ULONG_PTR)h; }
inline HTREEITEM Item(uint32_t h) { return (HTREEITEM)(ULONG_PTR)h; }

constexpr uint32_t kRoot = 0xFFFF0000u, kFirst = 0xFFFF0001u, kLast = 0xFFFF0002u, kSort = 0xFFFF0003u;
constexpr uint32_t kAfterParent = 0xFFFF0005u, kBeforeParent = 0xFFFF0006u, kIndexBase = 0xFFE00000u;

TreeListState* StateOf(HWND hwnd);

}  // namespace treelist
