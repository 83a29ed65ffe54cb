/*
 * Gives the numbers that tie the dialog templates, the tool bar, the view menu and the message
 * maps together. Some values repeat, such as 202 for a dialog and a control or 205 for a menu and
 * a button, which works because dialogs, menus and controls are looked up separately.
 */
#pragma once
// Resource and control ids of the plug-in's dialogs.
#include "sys/WinTypes.h"

namespace symbolchooser {

constexpr UINT IDD_SYMBOLCHOOSER = 2120;
constexpr UINT IDD_INSERT_SWC = 202;
constexpr UINT IDD_DRAW_SWJZ = 2770;
constexpr UINT IDD_DOCKDIALOG = 2769;
constexpr int IDC_BLOCK_LIST = 200;

// The 3D insertion dialogs.
constexpr int IDC_SCALE = 202;
constexpr int IDC_MODIFY = 203;
constexpr int IDC_BLOCKNAME = 204;
constexpr int IDC_CHOOSE_BLOCK = 205;
constexpr int IDC_ROTATION = 206;
constexpr int IDC_PICK_ANGLE = 207;
constexpr int IDC_STOREYS = 208;
constexpr int IDC_CHOOSE_BLOCK_JZ = 209;
constexpr int IDC_INSERT = 32780;

// The library chooser.
constexpr int IDC_LIBRARY_TREE = 10001;
constexpr int IDC_LIBRARY_DESCRIPTION = 10005;
constexpr int IDC_LIBRARY_PREVIEW = 10003;
constexpr int IDC_LIBRARY_LIST = 0xE900;
constexpr int IDC_FRAME_PLACEHOLDER = 200;
constexpr UINT IDR_CHOOSER_TOOLBAR = 201;
constexpr UINT ID_FIRST_BUTTON = 0x8000;
constexpr UINT ID_SECOND_BUTTON = 0x8001;
constexpr UINT ID_TOGGLE_TREE = 0x8002;
constexpr UINT ID_TOGGLE_PREVIEW = 0x8005;
constexpr UINT ID_TOGGLE_DESCRIPTION = 0x8006;
constexpr int IDC_VIEW_MENU = 0x8007;
constexpr UINT IDR_VIEW_MENU = 205;
// The ids from here to IDM_VIEW_DETAILS must stay consecutive: CDockDialog::OnViewStyle subtracts
// this one to index its table of styles.
constexpr UINT IDM_VIEW_ICONS = 32776;
constexpr UINT IDM_VIEW_DETAILS = 32779;

}  // namespace symbolchooser
