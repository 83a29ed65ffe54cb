#pragma once
// Resource and control ids of drawinglib.

// The pane's dock dialog, its placeholder, tool bar and the tree's context menu.
#define IDD_DOCKDIALOG 200
#define IDC_FRAME_PLACEHOLDER 200
#define IDR_DOCK_TOOLBAR 201
#define IDR_TREE_MENU 204
#define IDC_DOCK_TOOLBAR 59392

// Tool bar commands.
#define ID_TOGGLE_TREE 32770
#define ID_TOGGLE_PREVIEW 32773
#define ID_TOGGLE_DESCRIPTION 32774
#define ID_SELECT_ALL 207
#define ID_INSERT_MODE 32788
#define ID_DELETE_BLOCKS 32786
#define ID_REPLACE_BLOCKS 32785
#define ID_INSERT_BLOCK 32784

// The tree's context menu.
#define ID_OPEN_FOLDER 32782
#define ID_RESCAN_FOLDER 32783
#define ID_NEW_FOLDER 32772
#define ID_DELETE_FOLDER 32773
#define ID_NEW_DRAWING 32774
#define ID_DELETE_DRAWING 32775

// The frames' bars and their children.
#define IDC_TREE_BAR 123
#define IDC_PREVIEW_BAR 10004
#define IDC_DESCRIPTION_BAR 10005
#define IDC_LIBRARY_TREE 10001
#define IDC_PREVIEW 10003
#define IDC_DESCRIPTION 10005

// Icon of a block without a preview.
#define IDI_NO_PREVIEW 203

// The name dialog of a new folder or library drawing.
#define IDD_NEW_DIR 2205
#define IDC_NAME_LABEL 214
#define IDC_NAME_EDIT 2076

// The list view's menus: a block's (2422) and the list's own (2455).
#define IDR_BLOCK_MENU 2422
#define IDR_LIST_MENU 2455
#define ID_VIEW_ICONS 32776
#define ID_VIEW_SMALL 32777
#define ID_VIEW_LIST 32778
#define ID_VIEW_DETAILS 32779
#define ID_VIEW_ICONS_BLOCK 32786
#define ID_VIEW_SMALL_BLOCK 32787
#define ID_VIEW_LIST_BLOCK 32788
#define ID_VIEW_DETAILS_BLOCK 32789
#define ID_SET_INSERT_MODE 32796

// Block rename.
#define IDD_RENAME_BLOCK 4201
#define IDC_OLD_NAME 201
#define IDC_NEW_NAME 2706

// Blocks copied from another drawing into a library drawing.
#define IDD_ADD_BLOCK 4232
#define IDC_LIBRARY_BLOCKS 202
#define IDC_SOURCE_BLOCKS 203
#define IDC_ADD_SELECTED 204
#define IDC_REMOVE_CHOSEN 205
#define IDC_ADD_ALL 2206
#define IDC_RENAME_CHOSEN 207

// The insertion settings of library blocks.
#define IDD_INSERT_TYPE 208
#define IDC_UNIT_MILLIMETRES 204
#define IDC_UNIT_METRES 218
#define IDC_AUTO_SCALE 217
#define IDC_EXPLODE 216

// The list view's block operations.
#define ID_INSERT_CURRENT 32780
#define ID_REPLACE_IN_DRAWING 32781
#define ID_RENAME_BLOCK 32768
#define ID_DELETE_SELECTED 32794
#define ID_INSERT_WITH_HOST 32782
#define ID_IMPORT_FROM_FILE 32795
#define ID_IMPORT_FROM_DRAWING 36780
#define ID_ADD_DRAWING_FILES 32769
#define ID_MAKE_BLOCK 32770
#define ID_UPDATE_PREVIEWS 32771

// The block-parameter tool window of the insertion command.
#define IDD_BLOCK_PARAMS 2406
#define IDC_SIZE_X 2036
#define IDC_SIZE_Y 207
#define IDC_SIZE_Z 208
#define IDC_SCALE_X 209
#define IDC_SCALE_Y 210
#define IDC_SCALE_Z 211
#define IDC_ANGLE 212
#define IDC_UNIFORM 213
#define IDC_MODE_SIZE 203
#define IDC_MODE_SCALE 205
