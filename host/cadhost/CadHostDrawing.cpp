#include "cadhost/CadHostDrawing.h"

#include "db/AcDbDatabase.h"
#include "ed/AcApDocManager.h"
#include "ed/acedads.h"
#include "render/AcGiRenderDrawing.h"
#include "sys/Utf8.h"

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

bool writeOutputs(const Options& o)
{
    bool ok = true;
    AcApDocument* doc = acDocManager->curDocument();
    if (!o.save.empty()) {
        std::wstring path = hostsys::fromUtf8(o.save);
        if (!doc || doc->database()->saveAs(path.c_str(), true) != Acad::eOk) {
            const ACHAR* why = doc ? doc->database()->fileErrorMessage() : nullptr;
            say(why && *why ? why : L"无法保存图形 \"" + path + L"\"。");
            ok = false;
        }
    }
    if (!o.dxf.empty()) {
        std::wstring path = hostsys::fromUtf8(o.dxf);
        if (!doc || doc->database()->dxfOut(path.c_str()) != Acad::eOk) {
            const ACHAR* why = doc ? doc->database()->fileErrorMessage() : nullptr;
            say(why && *why ? why : L"无法写出 DXF 文件 \"" + path + L"\"。");
            ok = false;
        }
    }
    if ((!o.svg.empty() || !o.png.empty()) && doc) {
        std::string error;
        AcDbDatabase* db = doc->database();
        // The pictures look along the current view (plan unless -VIEW chose another).
        AcGiRenderOptions options;
        resbuf view;
        if (acedGetVar(L"VIEWDIR", &view) == RTNORM && view.restype == RT3DPOINT)
            options.viewDirection = AcGeVector3d(view.resval.rpoint[X], view.resval.rpoint[Y], view.resval.rpoint[Z]);
        if (!acgiRenderDrawing(db, db->modelSpaceId(), o.svg, o.png, options, &error)) {
            say(hostsys::fromUtf8(error));
            ok = false;
        }
    }
    return ok;
}

}  // namespace cadhost
