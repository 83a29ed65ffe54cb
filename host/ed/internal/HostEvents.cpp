// Script inputs that are events rather than answers: the cursor resting over the drawing (input-point
// monitors and their tooltip) and a double-click in the drawing view (window-message filters, with the
// entity under the cursor as the pick-first set). Also the pick-first rule at command start.
#include "db/hostonly/AcDbDiagnostics.h"
#include "db/AcDbEntity.h"
#include "db/AcDbOpen.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/AcEdInputPointManager.h"
#include "ed/AcEdWinMsg.h"
#include "ed/internal/Editor.h"
#include "ed/internal/Selection.h"
#include "win/WinUser.h"

namespace hosted {

namespace {

// The entity of "<dblclick 2A>" or the one at "<dblclick x,y>".
AcDbObjectId target(const Input& in, AcGePoint3d& at)
{
    if (auto p = parsePoint(in.text, AcGePoint3d(0, 0, 0))) {
        at = *p;
        return entityAt(at, pickTolerance());
    }
    return idFromHandle(in.text);
}

void doubleClick(const Input& in)
{
    AcGePoint3d at(0, 0, 0);
    AcDbObjectId id = target(in, at);
    Selection& sel = Selection::instance();
    sel.pickFirst.clear();
    if (!id.isNull()) sel.pickFirst.push_back(id);
    MSG msg;
    msg.hwnd = adsw_acadDocWnd();
    msg.message = WM_LBUTTONDBLCLK;
    msg.wParam = MK_LBUTTON;
    Editor::instance().print(L"\n<双击 " + in.text + L">");
    hostFilterWinMsg(msg);  // unconsumed, the host's own double-click only leaves the entity selected
}

void hover(const Input& in)
{
    auto p = parsePoint(in.text, AcGePoint3d(0, 0, 0));
    AcApDocument* doc = acDocManager->curDocument();
    if (!p || !doc) return;
    double tol = pickTolerance();
    AcDbObjectIdArray aperture;
    std::vector<AcDbObjectId> near = entitiesMeeting({*p}, tol);
    for (auto it = near.rbegin(); it != near.rend(); ++it) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, *it, AcDb::kForRead) != Acad::eOk) continue;
        bool meets = crossesWindow(ent, AcGePoint3d(p->x - tol, p->y - tol, 0), AcGePoint3d(p->x + tol, p->y + tol, 0));
        ent->close();
        if (meets) aperture.append(*it);
    }
    std::wstring tooltip = doc->inputPointManager()->notify(AcEdInputPoint(doc, *p, aperture));
    if (!tooltip.empty()) Editor::instance().print(L"\n[提示] " + tooltip);
}

// A command that does not use the pick-first set starts with it cleared.
void commandStart(AcEdCommand* command)
{
    if (!(command->commandFlags() & ACRX_CMD_USEPICKSET)) Selection::instance().pickFirst.clear();
}

// Objects left open when a command returns are the command's fault; the host names them.
void commandEnd(const std::wstring& name)
{
    if (Editor::instance().commandActive()) return;
    for (const std::wstring& line : acdbOpenObjectReport())
        Editor::instance().print(L"\n** 命令 " + name + L" 结束时对象仍打开: " + line);
}

const bool installed = [] {
    Editor& ed = Editor::instance();
    ed.setEventHandler(Input::kDblClick, doubleClick);
    ed.setEventHandler(Input::kHover, hover);
    ed.addCommandStartHook(commandStart);
    ed.addCommandEndHook(commandEnd);
    return true;
}();

}  // namespace

}  // namespace hosted
