#pragma once
// The tree-list control, window class "TreeList": a tree view whose rows carry further columns under a
// header, with check boxes, per-cell colours and images, in-place editors and tool tips. It answers the
// tree-view messages in their wide forms; a cell of column c is addressed by setting TLIF_COLUMN in the
// TVITEM mask and putting c into cChildren. Every deliverable that shows it links this one library.
#include "win/CommCtrl.h"
#include "win/WinUser.h"

#define TREELIST_CLASSNAME L"TreeList"

// Item mask extensions.
#define TLIF_COLUMN 0x8000
#define TLIF_OWNTEXT 0x80000000u
#define TLIF_TIPDELAY 0x40000000u

// Extra insert positions (hInsertAfter).
#define TLI_AFTERPARENT ((HTREEITEM)(ULONG_PTR)0xFFFF0005u)
#define TLI_BEFOREPARENT ((HTREEITEM)(ULONG_PTR)0xFFFF0006u)
#define TLI_INDEX(n) ((HTREEITEM)(ULONG_PTR)(0xFFE00000u + (unsigned)(n)))

// Extra TVM_GETNEXTITEM codes.
#define TLGN_HOTCOLUMN 12
#define TLGN_CARETCOLUMN 13
#define TLGN_NEXTSELECTED 14
#define TLGN_FOCUS 15
#define TLGN_FOCUSCOLUMN 16
#define TLGN_NEXTSELECTEDCHILD 17

// Extra hit-test flags; the hit column is in bits 24-31.
#define TLHT_ONSUBITEMSPACE 0x100000
#define TLHT_ONSUBITEMICON 0x200000
#define TLHT_ONSUBITEMLABEL 0x400000
#define TLHT_PASTCOLUMNS 0x800000
#define TLHT_COLUMN(flags) (((flags) >> 24) & 0xFF)

// Extended styles (TVM_SETEXTENDEDSTYLE).
#define TLX_MULTISELECT 0x1000
#define TLX_NOHSCROLL 0x2000
#define TLX_ODDHEIGHT 0x4000
#define TLX_TOGGLESTATEBIT 0x8000
#define TLX_GRIDLINES 0x10000
#define TLX_ALTROWCOLOR 0x20000
#define TLX_CELLSELECT 0x40000
#define TLX_FULLROWMARK 0x80000
#define TLX_TIPNOTIFY 0x100000

// Colour table indices (TVM_SETBKCOLOR / TVM_GETBKCOLOR wParam).
#define TLC_BACKGROUND 0
#define TLC_ODDROW 1
#define TLC_EVENROW 2
#define TLC_GRID 3
#define TLC_TEXT 4
#define TLC_SIGN 5
#define TLC_BUTTONFRAME 6
#define TLC_HOTTEXT 7
#define TLC_ROWMARKODD 8
#define TLC_ROWMARKEVEN 9
#define TLC_INSERTMARK 10
#define TLC_COUNT 11

// TVM_GETITEMRECT wParam: the cell of the column in bits 24-31.
#define TLR_CELL 0x80
#define TLR_CELLLABEL 0x81

// TVM_EDITLABELW wParam: column in bits 0-28, editor kind in bits 29-30, whole cell in bit 31.
#define TLEDIT_COLUMN(c) ((WPARAM)(c)&0x1FFFFFFF)
#define TLEDIT_KIND(k) ((WPARAM)(k) << 29)
#define TLEDIT_FULLCELL 0x80000000u

// Private messages.
#define TLM_SETCOLUMNIMAGEBASE 0x1145
#define TLM_SETCOLUMNAUTOEDIT 0x1146
#define TLM_ORDERCHILDRENEX 0x1147
#define TLM_GETITEMDATA 0x1148
#define TLM_GETITEMDATASIZE 0x1149
#define TLM_SETITEMDATASIZE 0x114A
#define TLM_GETCOLUMNWIDTH 0x114B
#define TLM_SETCOLUMNWIDTH 0x114C
#define TLM_GETCOLUMN 0x114D
#define TLM_SETCOLUMN 0x114E
#define TLM_GETROWOFITEM 0x114F
#define TLM_GETROWCOUNT 0x1150
#define TLM_GETITEMOFROW 0x1151
#define TLM_GETTEXTCOLOR 0x1152
#define TLM_SETTEXTCOLOR 0x1153
#define TLM_GETBKCOLOR 0x1154
#define TLM_SETBKCOLOR 0x1155
#define TLM_SETHOTCELL 0x1156
#define TLM_SELECTCELL 0x1157
#define TLM_INSERTCOLUMN 0x1158
#define TLM_DELETECOLUMN 0x1159
#define TLM_GETCOLUMNCOUNT 0x115A
#define TLM_GETHEADER 0x115B

// wParam of TLM_SETTEXTCOLOR / TLM_SETBKCOLOR.
#define TLCELL(item, column) ((WPARAM)(((ULONG_PTR)(item)&0xFFFFFF) | ((WPARAM)(column) << 24)))

// Private notifications.
#define TLN_GETTIPTEXT ((UINT)-432)
#define TLN_CHECKCLICK ((UINT)-433)

// Automatic editing per column (TLM_SETCOLUMNAUTOEDIT wParam: mode | flags, column << 8, separator << 16,
// maximum << 24).
#define TLE_EDIT 1
#define TLE_COMBO 2
#define TLE_DROPLIST 3
#define TLE_CYCLE 4
#define TLE_DBLCLICK 0x10
#define TLE_FULLWIDTH 0x20
#define TLE_POINTERLIST 0x40
#define TLE_ENTERONLY 0x80
#define TLAUTOEDIT(mode, column, separator, maximum)                                                                   \
    ((WPARAM)(((mode)&0xFF) | (((column)&0xFF) << 8) | (((separator)&0xFF) << 16) | (((maximum)&0xFF) << 24)))

// The in-place editor's commands to the control (WM_COMMAND high word, control id 3).
#define TLEN_ACCEPT 0x1578
#define TLEN_CANCEL 0x1579
#define TREELIST_EDITOR_ID 3
#define TREELIST_HEADER_ID 1
#define TREELIST_TOOLTIP_ID 2
#define TREELIST_TIPTIMER 14610

// TLM_ORDERCHILDRENEX: the comparer sees the control, both handles, both item data and lParamSort.
typedef int (*PFNTLCOMPAREEX)(HWND, HTREEITEM, HTREEITEM, LPARAM, LPARAM, LPARAM);
struct TVSORTEX {
    HTREEITEM hParent = nullptr;
    PFNTLCOMPAREEX lpfnCompare = nullptr;
    LPARAM lParam = 0;
};

// Registers the class once per process; 1 when the class exists (now or before), 0 on failure.
int RegisterTreeListClass();
