#pragma once
// Resource ids of building's dialogs and their controls.

// Generation dialog "建筑生成".
#define IDD_DRAWBUILDING 2220
#define IDC_SHOWLAYER 297
#define IDC_SHOWSUBLINE 298
#define IDC_SHOWSHADOW 299
#define IDC_SHOWHATCH 300
#define IDC_BLDTYPE 301
#define IDC_HATCHCOLOR 302
#define IDC_SHADOWCOLOR 303
#define IDC_GETBUILDING 304
#define IDC_UNUSEDMEND 307
#define IDC_FLOORHEIGHT 2418
#define IDC_FLOORCOUNT 206
#define IDC_FLOORELEVATION 207
#define IDC_WALLHEIGHT 208
#define IDC_SHADOWHEIGHT 209
#define IDC_SHADOWANGLE 210
#define IDC_SUNDIST 211
#define IDC_LINEWIDTH 212
#define IDC_OFFSETDIST 213
#define IDC_TEXTHEIGHT 214
#define IDC_MODIFY 2015
#define IDC_DRAWOUTLINE 2016
#define IDC_SELECTPLINES 2017
#define IDC_PICKPOINT 2018
#define IDC_HIDE 2019

// Type dialog "修改类型".
#define IDD_BLDTYPE 2222
// Floor label dialog "层显示" (text height 214, radius 207).
#define IDD_MENDLAYER 4224
#define IDC_FORMTEXT 309
#define IDC_FORMDOTS 310
// Fill switch dialog "建筑填充开关".
#define IDD_JZTC 2188
#define IDC_JZTC_CATEGORY 1245
#define IDC_JZTC_BLOCKS 1256
#define IDC_JZTC_PATTERNS 1257
#define IDC_JZTC_BOTH 1258
#define IDC_JZTC_NONE 1259
// Building number dialog "建筑编号" (text height 214).
#define IDD_DIMJZCODE 2225
#define IDC_JZCODE_NUMBER 2151
#define IDC_JZCODE_CIRCLE 311
// Building list dialog "建筑一览表" (the column switches and widths are listed in JzTableDlg.cpp).
#define IDD_JZTABLE 2191
#define IDC_JZTABLE_ROWHEIGHT 1273
#define IDC_JZTABLE_TEXTHEIGHT 1318
#define IDC_JZTABLE_TITLEHEIGHT 1319
#define IDC_JZTABLE_PRECISION 1270
#define IDC_JZTABLE_TYPE 1274
// Table style pictures "建筑一览表".
#define IDD_JZTBL 4219
// Legend table dialog "建筑图例制表".
#define IDD_TLZB 2219
#define IDC_TLZB_LIST 2079
#define IDC_TLZB_FRAME 2078
#define IDC_TLZB_PREVIEW 6789
#define IDC_TLZB_ALL 2080
#define IDC_TLZB_CLEAR 2081
#define IDC_TLZB_INVERT 2082
#define IDC_TLZB_COUNT 1323
#define IDC_TLZB_COLUMNS 1315
#define IDC_TLZB_DRAW 1314
// Indicator dialog "经济指标表".
#define IDD_ECONOMYTARGET 206
#define IDC_ECONOMY_LIST 123
#define IDC_ECONOMY_FRAME 1001
#define IDC_ECONOMY_MEASURE 308
#define IDC_ECONOMY_UPDATE 309
#define IDC_ECONOMY_DRAW 2052
// Site element dialogs: the draw and select buttons they share.
#define IDC_SITE_DRAW 2052
#define IDC_SITE_SELECT 2053
// Wall dialog "绘制围墙".
#define IDD_DRAWWQ 2200
#define IDC_WQ_SHAPE 275
#define IDC_WQ_HEIGHT 2043
#define IDC_WQ_PICTURE 281
#define IDB_WQ_WALL 2046
#define IDB_WQ_OPEN 2049
#define IDB_WQ_RETAINING 2204
#define IDB_WQ_RETAININGWALL 2205
// Pit dialog "绘制池坑" (its 2052 is "确定").
#define IDD_DRAWCK 2193
#define IDC_CK_SHAPE 275
#define IDC_CK_DEPTH 276
#define IDC_CK_PICTURE 277
#define IDB_CK_RECT 2040
#define IDB_CK_ROUND 2042
// Oil tank dialog "储油罐".
#define IDD_DRAWCYG 2197
#define IDC_CYG_WIDTH 2279
#define IDC_CYG_RADIUS 207
#define IDC_CYG_PICTURE 278
#define IDB_CYG 2044
// Storage yard dialog "绘制堆场".
#define IDD_DRAWDC 2206
#define IDC_DC_SHAPE 275
#define IDC_DC_WIDTH 2279
#define IDC_DC_PICTURE 283
#define IDB_DC_GENERAL 2207
#define IDB_DC_BULK 2208
// Parking palette "停车位" and its tool bar.
#define IDD_TCW 2218
#define IDC_TCW_LENGTH 206
#define IDC_TCW_WIDTH 2279
#define IDC_TCW_PICKLENGTH 312
#define IDC_TCW_PICKWIDTH 313
#define IDR_TCW_TOOLBAR 2227
#define IDC_TCW_DRAW 32768
#define IDC_TCW_PICK 32769
// The legend dialog's button images (made into icons for the buttons).
#define IDB_TLZB_ALL 2056
#define IDB_TLZB_CLEAR 2057
#define IDB_TLZB_INVERT 2058
// Flat roof dialog "布置平屋顶".
#define IDD_DRAWPWD 2215
#define IDC_PWD_THICKNESS 289
#define IDC_PWD_EAVE 2279
#define IDC_PWD_PARAPET 2043
#define IDC_PWD_PICTURE 2216
#define IDB_PWD 2216
// Window layout dialog "布置窗户".
#define IDD_CREATEWIN 2127
#define IDC_WIN_FLOORS 2015
#define IDC_WIN_SILL 4029
#define IDC_WIN_WIDTH 1033
#define IDC_WIN_HEIGHT 2037
#define IDC_WIN_FLOORHEIGHT 2041
#define IDC_WIN_SEQUENCE 2047
#define IDC_WIN_MIDPOINT 2050
#define IDC_WIN_TWOPOINTS 2051
#define IDC_WIN_ONEBYONE 2551
// Wind rose dialog "绘制风玫瑰" (the 16 direction edits are listed in DrawFmgDlg.cpp).
#define IDD_DRAWFMG 2189
#define IDC_FMG_NAME 1267
#define IDC_FMG_COUNT 2757
#define IDC_FMG_FACTOR 2183
#define IDC_FMG_TABS 1266
// Colonnade dialog "绘制柱廊".
#define IDD_DRAWZL 2210
#define IDC_ZL_MODE 284
#define IDC_ZL_SHAPE 285
#define IDC_ZL_HEIGHT 2043
#define IDC_ZL_ROWS 286
#define IDC_ZL_COLUMNS 207
#define IDC_ZL_ROWSPACING 208
#define IDC_ZL_COLUMNSPACING 209
#define IDC_ZL_PICKROW 313
#define IDC_ZL_PICKCOLUMN 2015
#define IDC_ZL_PICTURE 2078
#define IDB_ZL_RECT 2211
#define IDB_ZL_CIRCLE 2212
// Pergola dialog "绘制花架" (its 2052 "绘线" and 2053 "选线" close it).
#define IDD_DRAWHJ 2214
#define IDC_HJ_HEIGHT 2043
#define IDC_HJ_HEIGHTLABEL 2044
#define IDC_HJ_WIDTH 208
#define IDC_HJ_PICKWIDTH 314
#define IDC_HJ_SPACING 276
#define IDC_HJ_PICKSPACING 315
#define IDC_HJ_SINGLE 316
#define IDC_HJ_REGULAR 287
#define IDC_HJ_ONEBYONE 288
