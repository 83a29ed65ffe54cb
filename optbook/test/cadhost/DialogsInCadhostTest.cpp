// optbook's dialogs driven by cadhost scripts: system parameters, layer standard, sheet categories and
// shortcut keys, with the drawing, settings and files they leave.
#include <gtest/gtest.h>

#include <fstream>

#include "optbook/test/cadhost/TestRoot.h"

namespace {

// Drives the dialogs of a separate cadhost process by script and judges them by what they leave:
// printed settings, drawing entries, layer states and the files under a TestRoot. Scripts are
// plain text joined from a command name, the lines built by Dialog, and K37_TO commands that print
// the state afterwards. Since one process reads the whole script, the order of its lines is the
// order of the user's actions. A fresh TestRoot keeps the files of one case from reaching the
// next.
std::string Entry(const std::string& dict, const std::string& key)
{
    return "K37_TOENTRY\n" + dict + "\n" + key + "\n";
}

// The dialog actions as script lines.
std::string Dialog(std::initializer_list<const char*> actions)
{
    // One line for one action, with no command in front, so calls can be chained to go on in the
    // same open dialog. An empty list gives an empty string.
    std::string lines;
    for (const char* action : actions) lines += std::string("<dialog ") + action + ">\n";
    return lines;
}

TEST(SystemParametersDialog, UnitSwitchSetsTheScaleAndOkWritesTheDrawingParameters)
{
    struct Case {
        const char* what;
        // The unit switch rewrites the scale at once, so a scale typed by hand has to come after
        // it. In the third case 1000 becomes 500 by typing, and going from 1 to 2 keeps that 500.
        std::string actions;
        const char* settings;
    } cases[] = {
        {"0 to 1", Dialog({"expect 203", "select 256 1", "ok"}), "XTCS [1000] [3.0] 1"},
        {"1 back to 0", Dialog({"select 256 1", "select 256 0", "ok"}), "XTCS [1] [3.0] 0"},
        {"1 to 2 keeps", Dialog({"select 256 1", "set 218 500", "select 256 2", "set 219 2.5", "ok"}),
         "XTCS [500] [2.5] 2"},
        {"cancel", Dialog({"select 256 1", "cancel"}), "XTCS [1] [3.0] 0"},
    };
    for (const Case& c : cases) {
        TestRoot root;
        suite::CadhostResult r =
            root.Run("K37_XTCS\n" + c.actions + "K37_TOSETTINGS\n" + Entry("绘图比例1", "比例数据") +
                     Entry("单位换算", "换算类型") + Entry("缩放线宽", "缩放线宽"));
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.out;
        EXPECT_NE(r.out.find(c.settings), std::string::npos) << c.what << "\n" << r.out;
        // After OK none of the three entries asked for may be missing. After cancel it is enough
        // that a missing one is reported, which shows that the drawing was not written.
        const bool written = std::string(c.what) != "cancel";
        EXPECT_EQ(r.out.find("ENTRY NONE") == std::string::npos, written) << c.what << "\n" << r.out;
    }
}

TEST(SystemParametersDialog, RefusesAScaleOrHeightThatIsNoPositiveNumber)
{
    for (const char* bad : {"set 218 abc", "set 218 0", "set 219 -1", "set 219 \"\""}) {
        TestRoot root;
        // The refused OK leaves the dialog open, so the script needs the cancel to close it. The
        // settings and the drawing must then still be as they were before the dialog.
        suite::CadhostResult r = root.Run("K37_XTCS\n" + Dialog({bad, "ok", "cancel"}) + "K37_TOSETTINGS\n" +
                                          Entry("绘图比例1", "比例数据"));
        ASSERT_EQ(r.status, 0) << bad << "\n" << r.out;
        EXPECT_NE(r.out.find("请输入大于0的数值"), std::string::npos) << bad << "\n" << r.out;
        EXPECT_NE(r.out.find("XTCS [1] [3.0] 0"), std::string::npos) << bad << "\n" << r.out;
        EXPECT_NE(r.out.find("ENTRY NONE"), std::string::npos) << bad << "\n" << r.out;
    }
}

// A layer standard with its rows written in different ways. The value of 道路中线 has single blanks
// and a bare 0, those of 道路边线 and 坐标标注 are already in the normal form, and 坏键 has three fields
// where the others have eight, so it cannot be read as a layer. The names under 系统 are the groups
// that become the top rows of the dialog.
const char* const kLayerConfig = "; 图层标准\n"
                                 "[系统]\n"
                                 "ITEM=道路 标注\n"
                                 "\n"
                                 "[道路]\n"
                                 "ITEM=道路中线 道路边线 坏键\n"
                                 "道路中线=道路中线 1 0 CENTER 0 0 0 0\n"
                                 "道路边线=道路边线  7  0.300  Continuous  0  0  0  0\n"
                                 "坏键=只有 三个 字段\n"
                                 "\n"
                                 "[标注]\n"
                                 "ITEM=坐标标注\n"
                                 "坐标标注=坐标标注  3  0.000  Continuous  0  0  0  0\n";

// Layers of the drawing: the two road layers coloured 5, the label layer and a layer of the user's.
const char* const kDrawingLayers =
    "-LAYER\nNew\n道路中线\nNew\n道路边线\nNew\n坐标标注\nMake\n杂项\nColor\n5\n道路中线,道路边线\n\n";

// The layer dialog with the road group opened by a double click: its rows are then 0 道路, 1 道路中线, 2 道路边线, 3 坏键,
// 4 标注.
std::string LayerDialog(std::initializer_list<const char*> actions)
{
    // The expect line makes sure that the right dialog is open before cells are addressed. Rows
    // are counted as they stand after the double click: 标注 moves from row 1 to row 4 once the
    // three keys of 道路 are shown.
    return "K37_TCGL\n" + Dialog({"expect 4030", "cell 1233 0 0 dblclick"}) + Dialog(actions);
}

TEST(LayerDialog, OkWritesEveryReadableKeyInTheNormalFormAndRecoloursTheLayers)
{
    TestRoot root;
    root.WriteGbk("Sys/LayerConfig.ini", kLayerConfig);
    suite::CadhostResult r = root.Run(std::string(kDrawingLayers) + LayerDialog({"end 1010"}) + "K37_TOLAYERS\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string file = root.ReadUtf8("Sys/LayerConfig.ini");
    // The single blanks have become double ones, 0 has become 0.000, and two blanks follow the
    // last field. The key before the equals sign is not touched.
    EXPECT_NE(file.find("道路中线=道路中线  1  0.000  CENTER  0  0  0  0  \r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("道路边线=道路边线  7  0.300  Continuous  0  0  0  0  \r\n"), std::string::npos) << file;
    // A value that could not be read is written back as it was, and its key stays in the ITEM
    // list, so OK loses nothing from the file.
    EXPECT_NE(file.find("坏键=只有 三个 字段\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("ITEM=道路中线 道路边线 坏键\r\n"), std::string::npos) << file;
    // The drawing had this layer in colour 5, so the 1 shows that OK applied the standard to it.
    // 杂项 is not in the standard and keeps its 7.
    EXPECT_NE(r.out.find("LAYER 道路中线 on 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("LAYER 道路边线 on 7"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("LAYER 杂项 on 7"), std::string::npos) << r.out;
}

TEST(LayerDialog, NamesAndColoursAreEditedInTheTree)
{
    struct Case {
        const char* what;
        std::string actions;
        const char* value;  // the value of 道路中线 written
        const char* layer;  // the drawing's layer after OK
    } cases[] = {
        {"rename", Dialog({"cell 1233 1 1 dblclick", "key 0 end", "key 0 2", "key 0 enter"}),
         "道路中线=道路中线2  1  0.000", "LAYER 道路中线2 on 1"},
        {"true colour", Dialog({"cell 1233 1 2 dblclick", "color 255,128,0"}), "道路中线=道路中线  255,128,0  0.000",
         "LAYER 道路中线 on 255,128,0"},
        {"blue true colour", Dialog({"cell 1233 1 2 dblclick", "color 0,0,200"}), "道路中线=道路中线  0,0,200  0.000",
         "LAYER 道路中线 on 0,0,200"},
        {"index colour", Dialog({"cell 1233 1 2 dblclick", "color 3"}), "道路中线=道路中线  3  0.000",
         "LAYER 道路中线 on 3"},
        {"colour cancelled", Dialog({"cell 1233 1 2 dblclick", "cancel"}), "道路中线=道路中线  1  0.000",
         "LAYER 道路中线 on 1"},
        {"blank in the name", Dialog({"cell 1233 1 1 dblclick", "key 0 end", "key 0 space", "key 0 x", "key 0 enter"}),
         "道路中线=道路中线  1  0.000", "LAYER 道路中线 on 1"},
    };
    for (const Case& c : cases) {
        TestRoot root;
        root.WriteGbk("Sys/LayerConfig.ini", kLayerConfig);
        // LayerDialog with no actions opens the dialog and the group without closing it, so the
        // actions of the case go on in the same dialog until end 1010 accepts it.
        suite::CadhostResult r = root.Run(std::string(kDrawingLayers) + LayerDialog({}) + c.actions +
                                          Dialog({"end 1010"}) + "K37_TOLAYERS\n");
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.out;
        const std::string file = root.ReadUtf8("Sys/LayerConfig.ini");
        EXPECT_NE(file.find(c.value), std::string::npos) << c.what << "\n" << file;
        EXPECT_NE(r.out.find(c.layer), std::string::npos) << c.what << "\n" << r.out;
        // Compares two truth values, so the message must appear for the name with a blank and must
        // be absent in the other cases.
        EXPECT_EQ(r.out.find("图层名不能为空或含有空格") != std::string::npos,
                  std::string(c.what) == "blank in the name")
            << c.what << "\n"
            << r.out;
    }
}

TEST(LayerDialog, CancelLeavesTheFileAndTheDrawingAlone)
{
    TestRoot root;
    root.WriteGbk("Sys/LayerConfig.ini", kLayerConfig);
    // Read as bytes, not as converted text, so that a change of encoding or line ends would show
    // as well.
    const std::string before = root.Read("Sys/LayerConfig.ini");
    suite::CadhostResult r = root.Run(std::string(kDrawingLayers) +
                                      LayerDialog({"cell 1233 1 2 dblclick", "color 3", "cancel"}) + "K37_TOLAYERS\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(root.Read("Sys/LayerConfig.ini"), before);
    // Still the 5 set by the drawing script: neither the 3 picked in the dialog nor the 1 of the
    // standard may reach the drawing after a cancel.
    EXPECT_NE(r.out.find("LAYER 道路中线 on 5"), std::string::npos) << r.out;
}

TEST(LayerDialog, AMissingLayerStandardShowsNoRowsAndWritesNothing)
{
    TestRoot root;
    std::filesystem::remove(root.Path() / "Sys" / "LayerConfig.ini");
    // The script cannot use LayerDialog here, because without the file there is no group row to
    // double-click. Accepting the empty dialog must not create the file.
    suite::CadhostResult r = root.Run("K37_TCGL\n" + Dialog({"end 1010"}));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "Sys" / "LayerConfig.ini"));
}

// Categories name keys of the layer standard. 坏键 is listed here although its value there has too
// few fields, so showing the category has to cope with a key that yields no layer.
const char* const kSheetCategories = "[道路]\n"
                                     "ITEM=道路中线 道路边线 坏键\n"
                                     "[标注]\n"
                                     "ITEM=坐标标注\n";

TEST(SheetCategoryDialog, ShowsTheLayersOfOneCategoryOrOfAllListed)
{
    struct Case {
        const char* what;
        std::string actions;
        // Layers that must be on or off afterwards. Choosing a category switches off the rest,
        // including layer 0 and 杂项, which the drawing script made current.
        std::vector<const char*> on, off;
    } cases[] = {
        {"empty name stays open", Dialog({"ok", "cancel"}), {"0", "道路中线", "坐标标注", "杂项"}, {}},
        {"one category", Dialog({"select 212 道路", "ok"}), {"道路中线", "道路边线"}, {"0", "坐标标注", "杂项"}},
        {"a typed category", Dialog({"set 200 标注", "ok"}), {"坐标标注"}, {"0", "道路中线", "杂项"}},
        {"all listed", Dialog({"check 219", "ok"}), {"道路中线", "道路边线", "坐标标注"}, {"0", "杂项"}},
        {"a deleted category",
         Dialog({"select 212 标注", "click 215", "check 219", "ok"}),
         {"道路中线", "道路边线"},
         {"0", "坐标标注", "杂项"}},
        {"content dialog stays open on its OK",
         Dialog({"select 212 道路", "click 216", "expect 202", "click 224", "click 224", "ok", "cancel", "ok"}),
         {"道路中线", "道路边线"},
         {"0", "坐标标注"}},
        {"cancel", Dialog({"select 212 道路", "cancel"}), {"0", "道路中线", "坐标标注", "杂项"}, {}},
    };
    for (const Case& c : cases) {
        TestRoot root;
        root.WriteGbk("Sys/LayerConfig.ini", kLayerConfig);
        root.WriteGbk("出图设置.ini", kSheetCategories);
        suite::CadhostResult r = root.Run(std::string(kDrawingLayers) + "K37_CTSZ\n" + c.actions + "K37_TOLAYERS\n");
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.out;
        for (const char* layer : c.on)
            EXPECT_NE(r.out.find(std::string("LAYER ") + layer + " on"), std::string::npos) << c.what << "\n" << r.out;
        for (const char* layer : c.off)
            EXPECT_NE(r.out.find(std::string("LAYER ") + layer + " off"), std::string::npos) << c.what << "\n" << r.out;
    }
}

TEST(SheetCategoryDialog, WithoutTheSheetCategoryFileNoLayerIsSwitched)
{
    TestRoot root;
    root.WriteGbk("Sys/LayerConfig.ini", kLayerConfig);
    std::filesystem::remove(root.Path() / "出图设置.ini");
    suite::CadhostResult r =
        root.Run(std::string(kDrawingLayers) + "K37_CTSZ\n" + Dialog({"select 212 道路", "ok"}) + "K37_TOLAYERS\n");
    ASSERT_EQ(r.status, 0) << r.out;
    // Searches the whole output, so a single layer switched off would fail the test. A category
    // that cannot be found must not be taken for an empty one, which would hide the drawing.
    EXPECT_EQ(r.out.find(" off"), std::string::npos) << r.out;
}

TEST(SheetCategoryDialog, NamesDifferingOnlyInCaseAreDuplicates)
{
    TestRoot root;
    root.WriteGbk("Sys/LayerConfig.ini", kLayerConfig);
    suite::CadhostResult r = root.Run("K37_CTSZ\n" + Dialog({"set 200 Road", "click 214", "set 200 road", "click 214",
                                                             "set 200 \"  \"", "click 214", "cancel"}));
    ASSERT_EQ(r.status, 0) << r.out;
    // Exactly one message: the first Road is new, road clashes with it despite the case, and the
    // blank name is refused without being called a duplicate.
    EXPECT_EQ(Count(r.out, "重名"), 1) << r.out;
}

// The alias dialog with its first two groups opened: rows 1 .. 14 are the drawing commands (1 LINE,
// 2 PLINE), row 15 the editing group and 16 its first command (ERASE).
std::string ShortcutDialog(std::initializer_list<const char*> actions)
{
    // The order of the double clicks matters. Opening row 0 puts 14 command rows below it, which
    // moves the second group from row 1 to row 15, where the second double click expects it.
    return "K37_KJSZ\n" + Dialog({"expect 205", "cell 123 0 0 dblclick", "cell 123 15 0 dblclick"}) + Dialog(actions);
}

TEST(ShortcutDialog, AliasesAreStoredInUpperCaseAndWrittenToTheAliasFile)
{
    TestRoot root;
    suite::CadhostResult r =
        root.Run(ShortcutDialog({"cell 123 1 0", "key 0 a", "key 0 b", "key 0 enter", "ok"}) + "K37_TOSETTINGS\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("KEY 绘图命令 AB LINE"), std::string::npos) << r.out;
    const std::string file = root.ReadUtf8("Sys/acad.pgp");
    EXPECT_NE(file.find("AB,        *LINE\r\n"), std::string::npos) << file;
    // The old line must be replaced and not left beside the new one. The line feed in front keeps
    // aliases that merely end in L from matching.
    EXPECT_EQ(file.find("\nL,        *LINE"), std::string::npos) << file;
}

TEST(ShortcutDialog, ADuplicateOrUnstorableAliasIsRefusedAndNothingStored)
{
    struct Case {
        const char* what;
        std::string actions;
        const char* message;
    } cases[] = {
        {"two groups", Dialog({"cell 123 16 0", "key 0 l", "key 0 enter", "ok", "cancel"}),
         "快捷命令被重复定义：绘图命令-L\r\n                    修改命令-L"},
        {"blank inside", Dialog({"cell 123 1 0", "key 0 a", "key 0 space", "key 0 b", "key 0 enter", "ok", "cancel"}),
         "命令 LINE 的别名 \"A B\""},
        {"cancel", Dialog({"cell 123 1 0", "key 0 q", "key 0 enter", "cancel"}), nullptr},
    };
    for (const Case& c : cases) {
        TestRoot root;
        const std::string before = root.Read("Sys/acad.pgp");
        suite::CadhostResult r = root.Run(ShortcutDialog({}) + c.actions + "K37_TOSETTINGS\n");
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.out;
        // The cancel case has no message to look for. The checks below hold for it as well: the
        // stored alias is still L and the alias file has not changed by a byte.
        if (c.message) {
            EXPECT_NE(r.out.find(c.message), std::string::npos) << c.what << "\n" << r.out;
        }
        EXPECT_NE(r.out.find("KEY 绘图命令 L LINE"), std::string::npos) << c.what << "\n" << r.out;
        EXPECT_EQ(root.Read("Sys/acad.pgp"), before) << c.what;
    }
}

TEST(ShortcutDialog, LinesTheUserDidNotEditKeepTheirBytes)
{
    TestRoot root;
    std::string original = root.Read("Sys/acad.pgp");
    // A line the code page cannot hold, one written without the usual blanks, and no line end at the end.
    const std::string pline = "PL,        *PLINE\r\n";
    // Guards the replacement below, which would throw if the line were not found.
    ASSERT_NE(original.find(pline), std::string::npos);
    original.replace(original.find(pline), pline.size(), "pl,*PLINE\n");
    original += "\xff\xfe,*BAD\r\nQQ,*QSAVE";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // cadhost starts. Binary mode keeps the mixed line ends as they are.
    std::ofstream(root.Path() / "Sys" / "acad.pgp", std::ios::binary) << original;

    suite::CadhostResult r = root.Run(ShortcutDialog({"ok"}));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(root.Read("Sys/acad.pgp"), original) << "OK with no edit";

    // Runs on the same root. The previous run left the file equal to the original, so one edit can
    // be compared with it directly.
    r = root.Run(ShortcutDialog({"cell 123 1 0", "key 0 a", "key 0 b", "key 0 enter", "ok"}));
    ASSERT_EQ(r.status, 0) << r.out;
    std::string edited = original;
    // The star directly before LINE keeps the search from stopping at PL, whose command is *PLINE.
    // The text replaced is 15 characters long, from the alias to the command, so its line end
    // stays.
    edited.replace(edited.find("L,        *LINE"), 15, "AB,        *LINE");
    EXPECT_EQ(root.Read("Sys/acad.pgp"), edited) << "only the edited line changes";
}

}  // namespace

namespace {

// The lines of the second text that differ from the first, trailing blanks and line ends left out.
std::vector<std::string> ChangedLines(const std::string& before, const std::string& after)
{
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        size_t at = 0;
        // A line feed at the very end does not add an empty last line, so texts with and without
        // it give the same list.
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            out.push_back(line);
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return out;
    };
    std::vector<std::string> a = lines(before), b = lines(after), changed;
    // Lines are compared by position. A replaced line counts once, but an inserted one would shift
    // those after it and make them count too.
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        if (i >= a.size() || i >= b.size() || a[i] != b[i]) changed.push_back(i < b.size() ? b[i] : "<gone>");
    return changed;
}

// Plays a whole working session in one process, saves the drawing and opens it in a second
// process, so what is checked has survived the save. The order of commands matters: the layer
// standard renames 道路中线 to 道路中线2 before the category is shown. The category still lists the old
// key, and the renamed layer stays on because the key leads to the new name.
TEST(OptbookSession, OneScriptSetsValuesParametersLayersACategoryAndAnAlias)
{
    TestRoot root;
    root.WriteGbk("出图设置.ini", "[道路]\nITEM=道路中线 道路红线\n");
    const std::string layersBefore = root.ReadUtf8("Sys/LayerConfig.ini");
    const std::string aliasesBefore = root.ReadUtf8("Sys/acad.pgp");
    const std::string drawing = (root.Path() / "session.dwg").string();
    const std::string script =
        "-LAYER\nNew\n道路中线\nNew\n道路红线\nNew\n杂项\n\n"
        "K37_HTBL\n500\nK37_WZDX\n2.5\nK37_DIMNUM\n2\n" +
        ("K37_XTCS\n" + Dialog({"select 256 1", "set 219 3.5", "ok"})) +
        ("K37_TCGL\n" + Dialog({"cell 1233 0 0 dblclick", "cell 1233 1 1 dblclick", "key 0 end", "key 0 2",
                                "key 0 enter", "cell 1233 1 2 dblclick", "color 30,60,90", "end 1010"})) +
        ("K37_CTSZ\n" + Dialog({"select 212 道路", "ok"})) +
        ("K37_KJSZ\n" + Dialog({"cell 123 0 0 dblclick", "cell 123 1 0", "key 0 l", "key 0 n", "key 0 enter", "ok"}));
    suite::CadhostResult r = root.Run(script, " --save " + drawing);
    ASSERT_EQ(r.status, 0) << r.out;

    // The empty line after K37_HTBL accepts the offered value, so the prompt shows the 500 given
    // in the first run without changing it.
    suite::CadhostResult saved = root.Run("K37_TOBZWS\nK37_HTBL\n\nK37_TOLAYERS\n" + Entry("绘图比例1", "比例数据") +
                                              Entry("文字高度", "高度数据") + Entry("单位换算", "换算类型"),
                                          " --open " + drawing);
    ASSERT_EQ(saved.status, 0) << saved.out;
    for (const char* expected : {"BZWS 2", "比例1:?<500>:", "ENTRY 1 1000", "ENTRY 1 3.5", "ENTRY 1 1",
                                 "LAYER 道路中线2 on 30,60,90", "LAYER 道路红线 on", "LAYER 杂项 off", "LAYER 0 off"})
        EXPECT_NE(saved.out.find(expected), std::string::npos) << expected << "\n" << saved.out;

    const std::vector<std::string> layerChanges = ChangedLines(layersBefore, root.ReadUtf8("Sys/LayerConfig.ini"));
    // Size first, since the next line reads element 0. One changed line also proves that the rest
    // of the standard was written back alike.
    ASSERT_EQ(layerChanges.size(), 1u);
    EXPECT_EQ(layerChanges[0], "道路中线=道路中线2  30,60,90  0.000  CENTER  0  0  0  0");
    const std::vector<std::string> aliasChanges = ChangedLines(aliasesBefore, root.ReadUtf8("Sys/acad.pgp"));
    ASSERT_EQ(aliasChanges.size(), 1u);
    EXPECT_EQ(aliasChanges[0], "LN,        *LINE");
}

}  // namespace
