#include "cadhost/CadHostDrawing.h"

#include "db/AcDbDatabase.h"
#include "ed/AcApDocManager.h"
#include "ed/acedads.h"
#include "render/AcGiRenderDrawing.h"
#include "sys/Utf8.h"
#include "sys/hostonly/FileIo.h"

namespace cadhost {

namespace {

void say(const std::wstring& text) { acutPrintf(L"\n%ls", text.c_str()); }

}  // namespace

bool openDrawing(const std::string& file)
{
    // The manager's first drawing was made before any plug-in could hear of it: the run's drawing, a new one
    // or the file, is made now, so that every document reactor is told of it.
    AcApDocument* empty = acDocManager->curDocument();
    const std::wstring path = hostsys::fromUtf8(file);
    const Acad::ErrorStatus es =
        file.empty() ? acDocManager->appContextNewDocument() : acDocManager->appContextOpenDocument(path.c_str());
    if (es != Acad::eOk) return false;
    if (empty && empty != acDocManager->curDocument()) acDocManager->closeDocument(empty);
    return true;
}

// Every output goes to its temporary beside its target first, and only when all are written are they renamed
// over the targets, so a run leaves all its outputs or none. Targets are taken as the user gave them.
bool writeOutputs(const Options& o)
{
    AcApDocument* doc = acDocManager->curDocument();
    if (!doc) return !(o.save.size() || o.dxf.size() || o.svg.size() || o.png.size());
    AcDbDatabase* db = doc->database();
    hostsys::FileBatch batch;
    auto stage = [&](const std::string& target, bool keepBackup, std::wstring& temp) {
        std::string why;
        temp = hostsys::fromUtf8(batch.stage(target, keepBackup, &why));
        if (temp.empty()) say(L"\"" + hostsys::fromUtf8(target) + L"\" 无法写出: " + hostsys::fromUtf8(why));
        return !temp.empty();
    };
    // The database reports a failed write through the host's problem report itself.
    auto written = [&](Acad::ErrorStatus es, const std::wstring& what, const std::string& target) {
        if (es == Acad::eOk) return true;
        const ACHAR* why = db->fileErrorMessage();
        if (!why || !*why) say(what + L" \"" + hostsys::fromUtf8(target) + L"\"。");
        return false;
    };
    std::wstring temp;
    if (!o.save.empty() &&
        !(stage(o.save, true, temp) && written(db->saveAs(temp.c_str(), false), L"无法保存图形", o.save)))
        return false;
    if (!o.dxf.empty() && !(stage(o.dxf, false, temp) && written(db->dxfOut(temp.c_str()), L"无法写出 DXF 文件", o.dxf)))
        return false;
    if (!o.svg.empty() || !o.png.empty()) {
        std::wstring svg, png;
        if ((!o.svg.empty() && !stage(o.svg, false, svg)) || (!o.png.empty() && !stage(o.png, false, png))) return false;
        // The pictures look along the current view (plan unless -VIEW chose another).
        AcGiRenderOptions options;
        options.widthPx = o.widthPx;
        options.heightPx = o.heightPx;
        options.background = o.blackBackground ? 0x000000 : 0xFFFFFF;
        options.hasWindow = o.window;
        options.windowMin = AcGePoint2d(o.window1[0], o.window1[1]);
        options.windowMax = AcGePoint2d(o.window2[0], o.window2[1]);
        resbuf view;
        if (acedGetVar(L"VIEWDIR", &view) == RTNORM && view.restype == RT3DPOINT)
            options.viewDirection = AcGeVector3d(view.resval.rpoint[X], view.resval.rpoint[Y], view.resval.rpoint[Z]);
        std::string error;
        if (!acgiRenderDrawing(db, db->modelSpaceId(), hostsys::toUtf8(svg), hostsys::toUtf8(png), options, &error)) {
            // The message names the picture the user asked for, not its temporary.
            for (const auto& [t, target] : {std::pair{hostsys::toUtf8(svg), o.svg}, std::pair{hostsys::toUtf8(png), o.png}})
                if (!t.empty())
                    for (size_t at; (at = error.find(t)) != std::string::npos;) error.replace(at, t.size(), target);
            say(hostsys::fromUtf8(error));
            return false;
        }
    }
    std::string why, target;
    if (!batch.commit(&why, &target)) {
        say(L"\"" + hostsys::fromUtf8(target) + L"\" 无法写出: " + hostsys::fromUtf8(why));
        return false;
    }
    return true;
}

}  // namespace cadhost
