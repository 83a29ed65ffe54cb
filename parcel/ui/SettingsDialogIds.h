#pragma once
// Resource and control ids of the parcel settings dialogs: the tabbed dialog and its three pages, the
// attribute settings dialog and the batch attribute editor.

// Dialogs.
#define IDD_PARCELHATCH 244   // "地块参数设置": tabs and the configuration buttons
#define IDD_ATTCONFIG 5642    // page "基本参数"
#define IDD_TCPZ 5641         // page "填充配置"
#define IDD_ZBCONFIG 242      // page "指标缺省" and SETDEF
#define IDD_SETATTRIBUTE 256  // "属性设置"
#define IDD_SXMEND 265        // batch attribute editing

// Menus and images.
#define IDR_SCHEME_MENU 250     // popup of the fill-scheme trees
#define IDR_ATTRIBUTE_MENU 258  // popup of "属性设置"
#define IDB_SWATCH_FRAME 2251   // 13 x 13 frame of a colour swatch

// Dialog 244.
#define IDC_PH_TAB 591
#define IDC_PH_STYLE 588
#define IDC_PH_STYLE_CHOOSE 589
#define IDC_PH_DEFAULTS 565
#define IDC_PH_IMPORT 599
#define IDC_PH_EXPORT 598
#define IDC_PH_AUTOUPDATE 600   // "自动更新子类": no setting uses it
#define IDC_PH_ATTSETTINGS 601  // "属性设置": no command is bound
#define IDC_PH_PLACEHOLDER 584

// Page 5642.
#define IDC_AC_TREE 135
#define IDC_AC_PLACEHOLDER 573
#define IDC_AC_ADD 521
#define IDC_AC_MODIFY 522
#define IDC_AC_DELETE 523
#define IDC_AC_UP 524
#define IDC_AC_DOWN 525
#define IDC_AC_EXCEL 533
#define IDC_AC_EXCEL_CHOOSE 587
#define IDC_AC_STYLE 534
#define IDC_AC_PICK 526
#define IDC_AC_STYLE_CHOOSE 520
#define IDC_AC_CODE 580
#define IDC_AC_LANDUSE 585
#define IDC_AC_MIXEDUSE 586
#define IDC_AC_RATIO 588
#define IDC_AC_FLOORAREA 589
#define IDC_AC_LANDAREA 590

// Page 5641.
#define IDC_TP_CODECOLOR 588
#define IDC_TP_MIXEDCOLOR 589
#define IDC_TP_MIXEDGROUP 597
#define IDC_TP_BYLANDUSE 594
#define IDC_TP_BYATTRIBUTE 593
#define IDC_TP_ATTRIBUTE 595
#define IDC_TP_MATCHLABEL 596
#define IDC_TP_MATCH 577
#define IDC_TP_TREE 123
#define IDC_TP_PLACEHOLDER 592

// Popup 250.
#define ID_SCHEME_ADD 32771
#define ID_SCHEME_ADDCHILD 32772
#define ID_SCHEME_INSERT 32775
#define ID_SCHEME_DELETE 32776
#define ID_SCHEME_UP 32777
#define ID_SCHEME_DOWN 32778
#define ID_SCHEME_TOP 32779
#define ID_SCHEME_BOTTOM 32780

// Dialog 242 and 265.
#define IDC_GRID 564
#define IDC_ZB_DEFAULTS 565
#define IDC_ZB_DEFAULTS2 566

// Dialog 256 and its popup 258.
#define IDC_SA_TREE 123
#define IDC_SA_PLACEHOLDER 573
#define ID_ATTRIBUTE_ADD 32773
#define ID_ATTRIBUTE_DELETE 32774
