// Drawing files and state: NEW, OPEN, SAVE, SAVEAS, QSAVE, DXFOUT, DXFIN, CLOSE, -LAYER, REGEN,
// ZOOM and -VIEW (the preset directions).
#include <cmath>
#include <cwchar>
#include <filesystem>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbOpen.h"
#include "ed/AcApDocManager.h"
#include "ed/acedads.h"
#include "ed/commands/HostCommand.h"
#include "ed/internal/Editor.h"
#include "ed/internal/Regen.h"
#include "ed/internal/Selection.h"
#include "ed/internal/SysVars.h"
#include "sys/Crt.h"
#include "win/WinUser.h"

namespace hosted {

namespace {

Editor& ed() { return Editor::instance(); }

// Saving goes through the database's own temporary-file-and-rename save, so a failure loses nothing.
bool saveTo(AcApDocument* doc, const std::wstring& path)
{
    // The document's name and modified flag change only after this succeeds; closeCommand relies
    // on the flag to tell whether the save went through.
    Acad::ErrorStatus es = doc->database()->saveAs(path.c_str(), true);
    if (es != Acad::eOk) {
        const ACHAR* why = doc->database()->fileErrorMessage();
        // The database's own message is preferred, and the general one serves when that is null or
        // empty.
        failCommand(why && *why ? std::wstring(why) : L"无法保存图形 \"" + path + L"\"。");
        return false;
    }
    doc->setFileName(path);
    doc->setModified(false);
    // DWGNAME gets the part after the last separator, so "C:\a\b.dwg" gives "b.dwg". Without a
    // separator, npos + 1 wraps to 0 and the whole name is used.
    SysVars::instance().setText(L"DWGNAME", path.substr(path.find_last_of(L"/\\") + 1));
    return true;
}

// On the wide name itself: a conversion to the narrow form fails on characters the locale lacks.
bool hasFolder(const std::wstring& name) { return name.find_last_of(L"/\\") != std::wstring::npos; }

// Serves both SAVE and SAVEAS, and QSAVE for a drawing that has no folder in its name yet.
void saveAsCommand()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (!doc) return;
    auto name = askString((L"\n输入文件名 <" + std::wstring(doc->fileName()) + L">: ").c_str(), true);
    // No answer at all ends the command, while a blank one accepts the name shown in the prompt.
    if (!name) return;
    std::wstring path = trim(*name).empty() ? std::wstring(doc->fileName()) : trim(*name);
    saveTo(doc, path);
}

// QSAVE writes to the drawing's file without asking once the drawing has one.
void qsaveCommand()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (!doc) return;
    // A folder in the name is the sign that the drawing has a file; a bare name such as
    // "Drawing1.dwg" leads to the prompt.
    if (hasFolder(doc->fileName()))
        saveTo(doc, doc->fileName());
    else
        saveAsCommand();
}

// Writes a copy in DXF form. Unlike saveTo, it sets neither the document's name nor its modified
// flag, so the drawing still counts as unsaved if it did before.
void dxfOutCommand()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (!doc) return;
    // Only the extension is replaced: "a\plan.dwg" offers "a\plan.dxf".
    std::wstring fallback = std::filesystem::path(doc->fileName()).replace_extension(L".dxf").wstring();
    auto name = askString((L"\n输入文件名 <" + fallback + L">: ").c_str(), true);
    if (!name) return;
    std::wstring path = trim(*name).empty() ? fallback : trim(*name);
    if (doc->database()->dxfOut(path.c_str()) != Acad::eOk) {
        const ACHAR* why = doc->database()->fileErrorMessage();
        failCommand(why && *why ? std::wstring(why) : L"无法写出 DXF 文件 \"" + path + L"\"。");
    }
}

// The file opens as a drawing of its own, as a DXF is read into a new drawing.
void dxfInCommand()
{
    auto name = askString(L"\n输入文件名: ", true);
    if (!name || trim(*name).empty()) return;
    if (acDocManager->appContextOpenDocument(trim(*name).c_str()) != Acad::eOk) failCommand(acDocManager->lastError());
}

// A further drawing, which becomes current; the one before stays open.
void newCommand()
{
    if (acDocManager->appContextNewDocument() != Acad::eOk) failCommand(L"无法新建图形。");
}

// Takes the same route as DXFIN through the document manager; a blank or missing name does
// nothing, and a failure reports the manager's last error.
void openCommand()
{
    auto name = askString(L"\n输入要打开的图形文件名: ", true);
    if (!name || trim(*name).empty()) return;
    if (acDocManager->appContextOpenDocument(trim(*name).c_str()) != Acad::eOk) failCommand(acDocManager->lastError());
}

// Changes not saved yet are saved, dropped or kept open, as the user answers.
void closeCommand()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (!doc) return;
    if (doc->isModified()) {
        const std::wstring name = std::filesystem::path(doc->fileName()).filename().wstring();
        const int answer = MessageBoxW(nullptr, (L"是否将改动保存到 " + name + L"?").c_str(), L"关闭", MB_YESNOCANCEL);
        if (answer == IDCANCEL) return;
        if (answer == IDYES) {
            // This can end without saving, either because writing failed or because the user left
            // the name prompt, so the modified flag is read again afterwards.
            qsaveCommand();
            if (doc->isModified()) return;  // not saved: the drawing stays open
        }
    }
    // Reached when there was nothing to save, when the user answered No, or after a successful
    // save.
    acDocManager->closeDocument(doc);
}

// Failure is told by a null id, whether the table could not be opened or the name is not in it;
// callers test the id and not a status.
AcDbObjectId findLayer(AcDbDatabase* db, const std::wstring& name)
{
    AcDbLayerTable* table = nullptr;
    AcDbObjectId id;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return id;
    table->getAt(name.c_str(), id);
    table->close();
    return id;
}

AcDbObjectId makeLayer(AcDbDatabase* db, const std::wstring& name)
{
    // An existing layer is returned as it is, so Make and New can be repeated with the same name.
    // The lookup has closed the table again by the time it is opened for writing below.
    AcDbObjectId id = findLayer(db, name);
    if (!id.isNull()) return id;
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return id;
    auto* rec = new AcDbLayerTableRecord;
    // The record belongs to this function until add succeeds, so either failure has to delete it.
    // Once added it belongs to the database and must be closed, not deleted.
    if (rec->setName(name.c_str()) != Acad::eOk || table->add(id, rec) != Acad::eOk) {
        delete rec;
        failCommand(L"无效的图层名 \"" + name + L"\"。");
    } else {
        rec->close();
    }
    table->close();
    return id;
}

// Applies fn to each layer named in the comma list (wild cards allowed).
template <typename Fn>
void eachLayer(AcDbDatabase* db, const std::wstring& names, Fn fn)
{
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return;
    AcDbLayerTableIterator* it = nullptr;
    // Only ids are gathered while the iterator runs. The records are opened for writing after the
    // iterator is deleted and the table closed, so fn never changes a layer that is still open for
    // reading here.
    std::vector<AcDbObjectId> ids;
    if (table->newIterator(it) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbLayerTableRecord* rec = nullptr;
            if (it->getRecord(rec, AcDb::kForRead) != Acad::eOk) continue;
            const ACHAR* n = nullptr;
            rec->getName(n);
            if (n && wcMatch(n, names)) ids.push_back(rec->objectId());
            rec->close();
        }
        delete it;
    }
    table->close();
    if (ids.empty()) ed().print(L"\n未找到匹配的图层 \"" + names + L"\"。");
    for (const auto& id : ids) {
        AcDbLayerTableRecord* rec = nullptr;
        if (acdbOpenObject(rec, id, AcDb::kForWrite) != Acad::eOk) continue;
        // The record is closed right after the call, so fn must neither close it nor keep the
        // pointer.
        fn(rec);
        rec->close();
    }
}

// Asks for options over and over, applying each at once; an answer that is not a keyword, such as
// Enter or cancel, ends the command and keeps the changes made so far.
void layerCommand()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return;
    while (true) {
        Answer opt = askKeyword(
            L"\n输入选项 [生成(M)/设置(S)/新建(N)/开(ON)/关(OFF)/颜色(C)/冻结(F)/解冻(T)/锁定(LO)/解锁(U)]: ",
            L"Make Set New ON OFF Color Freeze Thaw LOck Unlock");
        if (opt.kind != Answer::kKeyword) return;
        // The keyword comes back in the spelling of the list above, capitals included, which is
        // why the comparisons say "LOck" and not "Lock". The reference stays good for the lambdas
        // below because opt lives until the end of the pass.
        const std::wstring& k = opt.keyword;
        // Colour is handled apart because it asks for its value before the layer names; the other
        // options need names only.
        if (k == L"Color") {
            Answer c = askReal(L"\n输入颜色名或颜色号 (1-255): ");
            if (c.kind != Answer::kValue) return;
            auto names = askString(L"\n输入图层名列表: ", true);
            if (!names) return;
            AcCmColor color;
            // The cast drops a fraction, so 3.7 selects colour 3.
            color.setColorIndex(static_cast<Adesk::UInt16>(c.number));
            eachLayer(db, trim(*names), [&](AcDbLayerTableRecord* r) { r->setColor(color); });
            continue;
        }
        auto names = askString(L"\n输入图层名: ", true);
        if (!names) return;
        std::wstring name = trim(*names);
        // A blank name returns to the option prompt instead of ending the command.
        if (name.empty()) continue;
        if (k == L"Make" || k == L"New" || k == L"Set") {
            // Set accepts only a layer that exists, while Make and New create it when needed. Of
            // the three, New alone leaves the current layer unchanged.
            AcDbObjectId id = k == L"Set" ? findLayer(db, name) : makeLayer(db, name);
            if (id.isNull()) {
                ed().print(L"\n未找到图层 \"" + name + L"\"。");
                continue;
            }
            if (k != L"New" && db->setClayer(id) != Acad::eOk) ed().print(L"\n不能将冻结的图层置为当前。");
        } else if (k == L"ON" || k == L"OFF") {
            eachLayer(db, name, [&](AcDbLayerTableRecord* r) { r->setIsOff(k == L"OFF"); });
        } else if (k == L"Freeze" || k == L"Thaw") {
            eachLayer(db, name, [&](AcDbLayerTableRecord* r) {
                if (r->setIsFrozen(k == L"Freeze") != Acad::eOk) ed().print(L"\n不能冻结当前图层。");
            });
        } else if (k == L"LOck" || k == L"Unlock") {
            eachLayer(db, name, [&](AcDbLayerTableRecord* r) { r->setIsLocked(k == L"LOck"); });
        }
    }
}

void regenCommand()
{
    ed().print(L"\n正在重生成模型。");
    regenerate(acdbHostApplicationServices()->workingDatabase());
}

// A view is its centre and height in drawing units. The width is not kept, since it follows from
// the shape of the screen.
struct View {
    double cx = 0, cy = 0, height = 0;
};

// Reads the view from the system variables that setView writes; a missing VIEWCTR counts as the
// origin.
View currentView()
{
    SysVars& v = SysVars::instance();
    const SysVar* c = v.find(L"VIEWCTR");
    return {c ? c->point[0] : 0.0, c ? c->point[1] : 0.0, v.real(L"VIEWSIZE")};
}

void setView(double cx, double cy, double height)
{
    SysVars& v = SysVars::instance();
    if (SysVar* c = v.find(L"VIEWCTR")) c->point[0] = cx, c->point[1] = cy;
    // A height that is not above zero becomes 1, so a later zoom never starts from an empty view.
    if (SysVar* s = v.find(L"VIEWSIZE")) s->real = height > 0 ? height : 1.0;
}

// The smallest view that shows the box whole on the screen's shape, enlarged by the margin.
void fitView(double x0, double y0, double x1, double y1, double margin)
{
    SysVar* screen = SysVars::instance().find(L"SCREENSIZE");
    // Width over height of the screen, with 16:9 assumed when SCREENSIZE is missing or has no
    // height.
    double aspect = screen && screen->point[1] > 0 ? screen->point[0] / screen->point[1] : 16.0 / 9.0;
    double w = std::fabs(x1 - x0), h = std::fabs(y1 - y0);
    // The height must hold the box's own height and also its width divided by the aspect. A box of
    // 200 by 50 at aspect 2 needs max(50, 100) = 100, and margin 1.02 makes that 102. The floor of
    // 1e-9 keeps a box shrunk to a point from giving a zero height.
    setView((x0 + x1) / 2, (y0 + y1) / 2, std::max(std::max(h, w / aspect), 1e-9) * margin);
}

// Joins the extents of the entities and fits the view to them with a margin of two percent.
// Entities that cannot be opened or have no valid extents are passed over.
void zoomExtents()
{
    AcDbExtents all;
    bool any = false;
    for (const auto& id : allEntities()) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
        AcDbExtents e;
        if (ent->getGeomExtents(e) == Acad::eOk && e.isValid()) {
            all.addExt(e);
            any = true;
        }
        ent->close();
    }
    // Without a single usable box the view stays as it was.
    if (any) fitView(all.minPoint().x, all.minPoint().y, all.maxPoint().x, all.maxPoint().y, 1.02);
}

// "2", "2x" or "0.5xp": the factor by which the view is enlarged; false for anything else.
bool zoomFactor(const std::wstring& text, double& factor)
{
    std::wstring t = upper(trim(text));
    // The length tests keep a bare "XP" or "X" from being cut down to nothing. Both suffixes are
    // simply removed, so "2", "2x" and "2xp" all give 2.
    if (t.size() > 2 && t.compare(t.size() - 2, 2, L"XP") == 0)
        t.resize(t.size() - 2);
    else if (t.size() > 1 && t.back() == L'X')
        t.pop_back();
    wchar_t* end = nullptr;
    factor = std::wcstod(t.c_str(), &end);
    // The number must take up the whole text, which rejects "2abc", and the finite test rejects
    // "inf" and "nan", which wcstod accepts. The factor is written even when the result is false.
    return !t.empty() && end == t.c_str() + t.size() && std::isfinite(factor) && factor > 0;
}

// The views ZOOM Previous goes back through, the newest last; the host keeps ten.
std::vector<View>& previousViews()
{
    // One list for the whole process, shared by the drawings that are open.
    static std::vector<View> views;
    return views;
}

// The height of a ZOOM Center view: a height, or nX for the current one enlarged n times; false when
// cancelled.
bool askCenterHeight(const AcGePoint3d& center, double& height)
{
    // On entry height holds the current view's height; it is both the default for Enter and the
    // base for an nX answer.
    const double now = height;
    while (true) {
        Answer h = askDist((L"\n输入比例或高度 <" + number(now) + L">: ").c_str(), &center, L"",
                           RSG_NONEG | RSG_NOZERO | RSG_OTHER);
        if (h.kind == Answer::kCancel) return false;
        if (h.kind == Answer::kEnter) return true;
        if (h.kind == Answer::kValue) {
            height = h.number;
            return true;
        }
        double f = 1;
        // A plain number has already been taken as a height above, so text counts as a factor only
        // with an X in it. With a current height of 100, "2x" gives 50.
        if (zoomFactor(h.keyword, f) && upper(h.keyword).find(L'X') != std::wstring::npos) {
            height = now / f;
            return true;
        }
        ed().print(L"\n需要数值距离、第二点或选项关键字。");
    }
}

// Tells zoomCommand whether to remember the view it started from. Going back has to differ from a
// new view: remembering there would make repeated Previous swap between two views.
enum class Zoomed { kNothing, kNewView, kBack };

// One ZOOM answer carried out.
Zoomed zoomOnce(const View& before)
{
    // Goes round again only when the answer is neither a point, an option nor a valid factor.
    while (true) {
        Answer a = askPoint(L"\n指定窗口的角点，输入比例因子 (nX 或 nXP)，或者 "
                            L"[全部(A)/中心(C)/范围(E)/上一个(P)/比例(S)/窗口(W)] <实时>: ",
                            L"All Center Extents Previous Scale Window", nullptr, RSG_OTHER);
        if (a.kind == Answer::kCancel || a.kind == Answer::kEnter) return Zoomed::kNothing;
        AcGePoint3d corner = a.point;
        if (a.is(L"Window")) {
            Answer p = askPoint(L"\n指定第一个角点: ");
            if (p.kind != Answer::kValue) return Zoomed::kNothing;
            corner = p.point;
        }
        // A point picked at the first prompt is already the first corner of a window; the Window
        // option merely asks for that corner separately.
        if (a.kind == Answer::kValue || a.is(L"Window")) {
            Answer q = askPoint(L"\n指定对角点: ", L"", &corner);
            if (q.kind != Answer::kValue) return Zoomed::kNothing;
            fitView(corner.x, corner.y, q.point.x, q.point.y, 1.0);
            return Zoomed::kNewView;
        }
        if (a.is(L"Previous")) {
            std::vector<View>& previous = previousViews();
            if (previous.empty()) {
                ed().print(L"\n未保存上一个视图。");
                return Zoomed::kNothing;
            }
            // The view is restored before its entry is removed, so the next Previous reaches the
            // one before it.
            setView(previous.back().cx, previous.back().cy, previous.back().height);
            previous.pop_back();
            return Zoomed::kBack;
        }
        // All and Extents do the same thing here.
        if (a.is(L"Extents") || a.is(L"All")) {
            zoomExtents();
            return Zoomed::kNewView;
        }
        if (a.is(L"Center")) {
            Answer p = askPoint(L"\n指定中心点: ");
            if (p.kind != Answer::kValue) return Zoomed::kNothing;
            double height = before.height;
            if (!askCenterHeight(p.point, height)) return Zoomed::kNothing;
            setView(p.point.x, p.point.y, height);
            return Zoomed::kNewView;
        }
        // Text that matched no option may itself be the factor; Scale replaces it with the answer
        // to its own prompt.
        std::wstring text = a.keyword;
        if (a.is(L"Scale")) {
            auto s = askString(L"\n输入比例因子 (nX 或 nXP): ", false);
            if (!s) return Zoomed::kNothing;
            text = *s;
        }
        double f = 1;
        if (zoomFactor(text, f)) {
            // The centre stays put and the height is divided: from a height of 100, factor 2 shows
            // 50 and factor 0.5 shows 200.
            setView(before.cx, before.cy, before.height / f);
            return Zoomed::kNewView;
        }
        ed().print(L"\n需要点或选项关键字。");
    }
}

void zoomCommand()
{
    // Must be read before zoomOnce, which overwrites the view variables.
    const View before = currentView();
    if (zoomOnce(before) != Zoomed::kNewView) return;
    std::vector<View>& previous = previousViews();
    previous.push_back(before);
    // The eleventh entry pushes out the oldest, which sits at the front.
    if (previous.size() > 10) previous.erase(previous.begin());
}

// The preset view directions, by name.
bool setPresetView(std::wstring name)
{
    name = upper(trim(name));
    // Accepts the language-independent form, so "_top" is looked up as "TOP".
    if (!name.empty() && name[0] == L'_') name = name.substr(1);
    struct Dir {
        const wchar_t* name;
        double x, y, z;
    };
    const Dir dirs[] = {{L"TOP", 0, 0, 1},   {L"BOTTOM", 0, 0, -1}, {L"FRONT", 0, -1, 0},  {L"BACK", 0, 1, 0},
                        {L"LEFT", -1, 0, 0}, {L"RIGHT", 1, 0, 0},   {L"SWISO", -1, -1, 1}, {L"SEISO", 1, -1, 1},
                        {L"NEISO", 1, 1, 1}, {L"NWISO", -1, 1, 1}};
    for (const Dir& d : dirs)
        if (name == d.name) {
            // The direction runs from the target towards the viewer, so TOP looks down from +Z.
            // Its length does not matter, hence the unscaled (-1, -1, 1) of SWISO. Centre and
            // height are not touched.
            SysVars::instance().setPoint(L"VIEWDIR", d.x, d.y, d.z);
            return true;
        }
    return false;
}

// Views are the preset directions only: no named view is saved or deleted.
void viewCommand()
{
    // A preset name answers the first prompt too ("-view" "_top").
    Answer a = askKeyword(L"\n输入选项 [正交(O)/恢复(R)]: ",
                          L"Orthographic Restore Top BOttom Front BAck Left RIght SWiso SEiso NEiso NWiso");
    if (a.kind != Answer::kKeyword) return;
    // Orthographic and Restore are not in the table of directions, so they fail here and go on to
    // the name prompt.
    if (setPresetView(a.keyword)) return;
    auto name = askString(L"\n输入视图名称: ", false);
    if (!name) return;
    if (!setPresetView(*name)) ed().print(L"\n未找到视图 \"" + trim(*name) + L"\"。");
}

// These objects are built during static initialisation, when globals of other source files may not
// exist yet; their constructors must not depend on such globals.
const HostCommand kNew(L"NEW", newCommand);
const HostCommand kOpen(L"OPEN", openCommand);
const HostCommand kSave(L"SAVE", saveAsCommand);
const HostCommand kSaveAs(L"SAVEAS", saveAsCommand);
const HostCommand kQsave(L"QSAVE", qsaveCommand);
const HostCommand kClose(L"CLOSE", closeCommand);
const HostCommand kDxfOut(L"DXFOUT", dxfOutCommand);
const HostCommand kDxfIn(L"DXFIN", dxfInCommand);
const HostCommand kLayer(L"-LAYER", layerCommand);
const HostCommand kRegen(L"REGEN", regenCommand);
// The transparent flag lets ZOOM run while another command is waiting for input.
const HostCommand kZoom(L"ZOOM", zoomCommand, ACRX_CMD_TRANSPARENT);
const HostCommand kView(L"-VIEW", viewCommand);

}  // namespace

}  // namespace hosted
