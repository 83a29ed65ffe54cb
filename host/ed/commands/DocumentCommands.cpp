// Drawing files and state: NEW, OPEN, SAVE, SAVEAS, QSAVE, DXFOUT, DXFIN, CLOSE, -LAYER, UNDO marks, REGEN, ZOOM
// and -VIEW.
#include <cmath>
#include <filesystem>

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
    Acad::ErrorStatus es = doc->database()->saveAs(path.c_str(), true);
    if (es != Acad::eOk) {
        const ACHAR* why = doc->database()->fileErrorMessage();
        failCommand(why && *why ? std::wstring(why) : L"无法保存图形 \"" + path + L"\"。");
        return false;
    }
    doc->setFileName(path);
    doc->setModified(false);
    SysVars::instance().setText(L"DWGNAME", path.substr(path.find_last_of(L"/\\") + 1));
    return true;
}

// On the wide name itself: a conversion to the narrow form fails on characters the locale lacks.
bool hasFolder(const std::wstring& name) { return name.find_last_of(L"/\\") != std::wstring::npos; }

void saveAsCommand()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (!doc) return;
    auto name = askString((L"\n输入文件名 <" + std::wstring(doc->fileName()) + L">: ").c_str(), true);
    if (!name) return;
    std::wstring path = trim(*name).empty() ? std::wstring(doc->fileName()) : trim(*name);
    saveTo(doc, path);
}

// QSAVE writes to the drawing's file without asking once the drawing has one.
void qsaveCommand()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (!doc) return;
    if (hasFolder(doc->fileName()))
        saveTo(doc, doc->fileName());
    else
        saveAsCommand();
}

void dxfOutCommand()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (!doc) return;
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
            qsaveCommand();
            if (doc->isModified()) return;  // not saved: the drawing stays open
        }
    }
    acDocManager->closeDocument(doc);
}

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
    AcDbObjectId id = findLayer(db, name);
    if (!id.isNull()) return id;
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return id;
    auto* rec = new AcDbLayerTableRecord;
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
        fn(rec);
        rec->close();
    }
}

void layerCommand()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return;
    while (true) {
        Answer opt = askKeyword(
            L"\n输入选项 [生成(M)/设置(S)/新建(N)/开(ON)/关(OFF)/颜色(C)/冻结(F)/解冻(T)/锁定(LO)/解锁(U)]: ",
            L"Make Set New ON OFF Color Freeze Thaw LOck Unlock");
        if (opt.kind != Answer::kKeyword) return;
        const std::wstring& k = opt.keyword;
        if (k == L"Color") {
            Answer c = askReal(L"\n输入颜色名或颜色号 (1-255): ");
            if (c.kind != Answer::kValue) return;
            auto names = askString(L"\n输入图层名列表: ", true);
            if (!names) return;
            AcCmColor color;
            color.setColorIndex(static_cast<Adesk::UInt16>(c.number));
            eachLayer(db, trim(*names), [&](AcDbLayerTableRecord* r) { r->setColor(color); });
            continue;
        }
        auto names = askString(L"\n输入图层名: ", true);
        if (!names) return;
        std::wstring name = trim(*names);
        if (name.empty()) continue;
        if (k == L"Make" || k == L"New" || k == L"Set") {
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

// Marks are kept so that a back-to-mark can be answered; the database keeps no undo record, so going
// back is refused with a message rather than pretended.
std::vector<int>& undoMarks()
{
    static std::vector<int> marks;
    return marks;
}

void undoCommand()
{
    Answer a = askKeyword(L"\n输入要放弃的操作数目或 [自动(A)/控制(C)/开始(BE)/结束(E)/标记(M)/后退(B)] <1>: ",
                          L"Auto Control BEgin End Mark Back");
    if (a.is(L"Mark")) {
        undoMarks().push_back(1);
        ed().print(L"\n已设置放弃标记。");
    } else if (a.is(L"BEgin") || a.is(L"End") || a.is(L"Auto") || a.is(L"Control")) {
        if (a.is(L"Auto") || a.is(L"Control")) askKeyword(L"\n输入选项: ", L"ON OFF All None One Combine");
    } else if (a.is(L"Back") || a.kind == Answer::kEnter) {
        ed().print(L"\n** 本图形不能放弃 **");
    }
}

void regenCommand()
{
    ed().print(L"\n正在重生成模型。");
    regenerate(acdbHostApplicationServices()->workingDatabase());
}

void setView(double cx, double cy, double height)
{
    SysVars& v = SysVars::instance();
    if (SysVar* c = v.find(L"VIEWCTR")) c->point[0] = cx, c->point[1] = cy;
    if (SysVar* s = v.find(L"VIEWSIZE")) s->real = height > 0 ? height : 1.0;
}

void zoomExtents()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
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
    if (!any || !db) return;
    SysVar* screen = SysVars::instance().find(L"SCREENSIZE");
    double aspect = screen && screen->point[1] > 0 ? screen->point[0] / screen->point[1] : 16.0 / 9.0;
    double w = all.maxPoint().x - all.minPoint().x, h = all.maxPoint().y - all.minPoint().y;
    setView((all.minPoint().x + all.maxPoint().x) / 2, (all.minPoint().y + all.maxPoint().y) / 2,
            std::max(h, w / aspect) * 1.02);
}

void zoomCommand()
{
    Answer a = askPoint(L"\n指定窗口的角点，输入比例因子 (nX 或 nXP)，或者 "
                        L"[全部(A)/中心(C)/范围(E)/上一个(P)/比例(S)/窗口(W)] <实时>: ",
                        L"All Center Extents Previous Scale Window", nullptr, RSG_OTHER);
    SysVars& v = SysVars::instance();
    static double prev[3] = {0, 0, 0};
    SysVar* c = v.find(L"VIEWCTR");
    double before[3] = {c->point[0], c->point[1], v.real(L"VIEWSIZE")};
    auto window = [&](const AcGePoint3d& p, const AcGePoint3d* q) {
        AcGePoint3d other;
        if (!q) {
            Answer b = askPoint(L"\n指定对角点: ", L"", &p);
            if (b.kind != Answer::kValue) return;
            other = b.point;
            q = &other;
        }
        setView((p.x + q->x) / 2, (p.y + q->y) / 2, std::max(std::fabs(q->y - p.y), 1e-9));
    };
    if (a.kind == Answer::kValue) {
        window(a.point, nullptr);
    } else if (a.is(L"Window")) {
        Answer p = askPoint(L"\n指定第一个角点: ");
        if (p.kind == Answer::kValue) window(p.point, nullptr);
    } else if (a.is(L"Extents") || a.is(L"All")) {
        zoomExtents();
    } else if (a.is(L"Previous")) {
        if (prev[2] > 0) setView(prev[0], prev[1], prev[2]);
    } else if (a.is(L"Center")) {
        Answer p = askPoint(L"\n指定中心点: ");
        if (p.kind != Answer::kValue) return;
        Answer h = askDist(L"\n输入比例或高度: ", &p.point);
        setView(p.point.x, p.point.y, h.kind == Answer::kValue ? h.number : before[2]);
    } else if (a.kind == Answer::kKeyword) {
        // "2x", "0.5xp" or a plain factor of the drawing's size.
        std::wstring t = upper(trim(a.keyword));
        while (!t.empty() && (t.back() == L'X' || t.back() == L'P')) t.pop_back();
        double f = hostsys::crtAtof(t.c_str());
        if (f > 0) setView(before[0], before[1], before[2] / f);
    }
    prev[0] = before[0], prev[1] = before[1], prev[2] = before[2];
}

// The preset view directions, by name.
bool setPresetView(std::wstring name)
{
    name = upper(trim(name));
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
            SysVars::instance().setPoint(L"VIEWDIR", d.x, d.y, d.z);
            return true;
        }
    return false;
}

void viewCommand()
{
    // A preset name answers the first prompt too ("-view" "_top").
    Answer a = askKeyword(L"\n输入选项 [删除(D)/正交(O)/恢复(R)/保存(S)/设置(E)/窗口(W)]: ",
                          L"Delete Orthographic Restore Save sEttings Window Top BOttom Front BAck Left RIght SWiso "
                          L"SEiso NEiso NWiso");
    if (a.kind != Answer::kKeyword) return;
    if (setPresetView(a.keyword)) return;
    if (a.is(L"Orthographic") || a.is(L"Restore")) {
        auto name = askString(L"\n输入视图名称: ", false);
        if (!name) return;
        if (!setPresetView(*name)) ed().print(L"\n未找到视图 \"" + trim(*name) + L"\"。");
    } else if (a.is(L"Save") || a.is(L"Delete")) {
        askString(L"\n输入视图名称: ", false);
    }
}

const HostCommand kNew(L"NEW", newCommand);
const HostCommand kOpen(L"OPEN", openCommand);
const HostCommand kSave(L"SAVE", saveAsCommand);
const HostCommand kSaveAs(L"SAVEAS", saveAsCommand);
const HostCommand kQsave(L"QSAVE", qsaveCommand);
const HostCommand kClose(L"CLOSE", closeCommand);
const HostCommand kDxfOut(L"DXFOUT", dxfOutCommand);
const HostCommand kDxfIn(L"DXFIN", dxfInCommand);
const HostCommand kLayer(L"-LAYER", layerCommand);
const HostCommand kUndo(L"UNDO", undoCommand);
const HostCommand kRegen(L"REGEN", regenCommand);
const HostCommand kZoom(L"ZOOM", zoomCommand, ACRX_CMD_TRANSPARENT);
const HostCommand kView(L"-VIEW", viewCommand);

}  // namespace

}  // namespace hosted
