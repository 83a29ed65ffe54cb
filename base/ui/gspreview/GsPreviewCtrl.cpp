/*
 * Draws AcGi drawables in a child window through a graphics device, view and models that InitGS
 * makes and Teardown releases. An owner adds its own drawables to the view, or has ShowDatabase
 * copy a database, fit the view to its extents and show its model space. That copy sits in a list
 * shared by the module's controls and must live as long as a view draws from it. Mouse handlers
 * move the camera and invalidate the window, and OnPaint redraws it.
 */
#include "base/ui/gspreview/GsPreviewCtrl.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "gi/AcGiWorldDraw.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTableRecords.h"
#include "ed/AcApDocManager.h"
#include "ed/acedDisplay.h"
#include "ed/acedads.h"
#include "win/AdUiDockControlBar.h"

namespace {

const UINT kPanCursor = 1478, kNormalCursor = 1194, kOrbitCursor = 159;

// The side databases on display in this module; each goes when the next drawing is shown.
std::vector<std::unique_ptr<AcDbDatabase>>& sideDatabases()
{
    static std::vector<std::unique_ptr<AcDbDatabase>> list;
    return list;
}

bool anyDocument() { return acDocManager != nullptr && acDocManager->documentCount() > 0; }

}  // namespace

// A block's entities drawn when the view is drawn (the record is opened for read then, not kept open).
class CGsBlockDrawable : public AcGiDrawable {
public:
    explicit CGsBlockDrawable(AcDbObjectId block) : m_block(block) {}

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override
    {
        AcDbBlockTableRecord* record = nullptr;
        // A block that cannot be opened draws nothing. kTrue reports the drawing as complete, so
        // no separate pass for each viewport is requested.
        if (acdbOpenObject(record, m_block, AcDb::kForRead) != Acad::eOk) return Adesk::kTrue;
        AcDbBlockTableRecordIterator* it = nullptr;
        if (record->newIterator(it) == Acad::eOk) {
            for (; !it->done(); it->step()) {
                AcDbEntity* ent = nullptr;
                // An entity that fails to open is skipped; continue still runs step(), so the loop
                // moves on.
                if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
                mode->geometry().draw(ent);
                ent->close();
            }
            delete it;
        }
        record->close();
        return Adesk::kTrue;
    }

private:
    AcDbObjectId m_block;
};

BEGIN_MESSAGE_MAP(CGsPreviewCtrl, CStatic)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
ON_WM_LBUTTONDOWN()
ON_WM_MBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_SETFOCUS()
ON_WM_LBUTTONDBLCLK()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CGsPreviewCtrl::CGsPreviewCtrl() = default;
CGsPreviewCtrl::~CGsPreviewCtrl() { Teardown(); }

AcGiDrawable* CGsPreviewCtrl::shownDrawing() const { return m_shown.get(); }

void CGsPreviewCtrl::ReleaseSideDatabases() { sideDatabases().clear(); }

int CGsPreviewCtrl::SideDatabaseCount() { return static_cast<int>(sideDatabases().size()); }

void CGsPreviewCtrl::InitGS(HINSTANCE module, bool ownModel)
{
    m_panCursor = LoadCursor(module, MAKEINTRESOURCE(kPanCursor));
    m_normalCursor = LoadCursor(module, MAKEINTRESOURCE(kNormalCursor));
    m_orbitCursor = LoadCursor(module, MAKEINTRESOURCE(kOrbitCursor));
    SetClassLongPtr(m_hWnd, GCLP_HCURSOR, 0);
    // A repeated call reloads the cursors but keeps the graphics objects; m_manager marks them as
    // present until Teardown clears it.
    if (m_manager != nullptr) return;
    m_manager = acgsGetGsManager();
    m_factory = m_manager->getGSClassFactory();
    m_device = m_manager->createAutoCADDevice(m_hWnd);
    CRect client;
    GetClientRect(&client);
    // OnSize ignores sizes that arrive before there is a device, so the current size is passed on
    // here.
    m_device->onSize(client.Width(), client.Height());
    m_view = m_factory->createView();
    // Without a model of its own, model() stays null and ShowDatabase adds its drawable with that
    // null.
    if (ownModel) {
        m_model = m_manager->createAutoCADModel();
        m_ownModel = true;
    }
    m_secondModel = m_manager->createAutoCADModel();
    m_device->add(m_view);
}

void CGsPreviewCtrl::SetBackground()
{
    if (m_device == nullptr) return;
    AcColorSettings colours;
    acedGetCurrentColors(&colours);
    resbuf rb;
    // Model space is assumed when the variable cannot be read.
    int tilemode = 1;
    if (acedGetVar(_T("TILEMODE"), &rb) == RTNORM) tilemode = rb.resval.rint;
    // The mask keeps the three colour bytes. Pure red, 0x0000FF here, becomes 0xFF0000 for the
    // device, while green stays in the middle byte.
    const DWORD bgr = (tilemode != 0 ? colours.dwGfxModelBkColor : colours.dwGfxLayoutBkColor) & 0xFFFFFF;
    // The display gives 0x00BBGGRR; the device takes 0x00RRGGBB.
    m_device->setBackgroundColor(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF));
    if (m_view != nullptr) {
        m_view->invalidate();
        m_view->update();
    }
}

void CGsPreviewCtrl::Release()
{
    // The view lets go of its drawables before the model they were added with is destroyed.
    // Clearing the pointer and flag below keeps Teardown from destroying that model again.
    if (m_view != nullptr) m_view->eraseAll();
    if (m_ownModel && m_model != nullptr) {
        m_manager->destroyAutoCADModel(m_model);
        m_model = nullptr;
        m_ownModel = false;
    }
}

void CGsPreviewCtrl::LoadDrawing(const CString& path)
{
    if (!anyDocument()) return;
    // Stored before the read, so drawingPath() names the requested file even when reading it
    // fails.
    m_path = path;
    // readDwgFile needs a database built without the default drawing, hence false; true leaves it
    // unattached to any document.
    AcDbDatabase db(false, true);
    if (db.readDwgFile(path, 0x20, false) != Acad::eOk) return;
    // db ends with this method, which is why ShowDatabase displays a copy.
    ShowDatabase(&db);
}

void CGsPreviewCtrl::ShowDatabase(AcDbDatabase* db)
{
    if (!anyDocument() || db == nullptr || m_view == nullptr) return;
    // The order matters: the view drops the drawable, then the drawable goes, then the database
    // holding its block. If a later step fails, the view stays empty.
    m_view->eraseAll();
    m_shown.reset();
    sideDatabases().clear();
    AcDbDatabase* raw = nullptr;
    if (db->wblock(raw) != Acad::eOk || raw == nullptr) return;
    // The new database belongs to the caller of wblock; the unique_ptr frees it on the early
    // returns below.
    std::unique_ptr<AcDbDatabase> copy(raw);
    AcDbBlockTable* blocks = nullptr;
    if (copy->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecord* model = nullptr;
    const Acad::ErrorStatus es = blocks->getAt(ACDB_MODEL_SPACE, model, AcDb::kForRead);
    blocks->close();
    if (es != Acad::eOk) return;
    // The view direction and twist of the current drawing's active viewport.
    acedVports2VportTableRecords();
    // The call above writes the live viewport settings to the table, so the record read here is
    // current. Looking down Z without twist is the fallback when it cannot be read.
    AcGeVector3d dir = AcGeVector3d::kZAxis;
    double twist = 0;
    AcDbViewportTable* vports = nullptr;
    if (acdbHostApplicationServices()->workingDatabase()->getViewportTable(vports, AcDb::kForRead) == Acad::eOk) {
        AcDbSymbolTableRecord* rec = nullptr;
        if (vports->getAt(_T("*Active"), rec, AcDb::kForRead) == Acad::eOk) {
            if (auto* active = AcDbViewportTableRecord::cast(rec)) {
                dir = active->viewDirection();
                twist = active->viewTwist();
            }
            rec->close();
        }
        vports->close();
    }
    const AcGeVector3d d = dir.isZeroLength() ? AcGeVector3d::kZAxis : dir.normal();
    const AcGePoint3d lo = copy->extmin(), hi = copy->extmax();
    const AcGePoint3d centre = lo + (hi - lo) / 2;
    AcGeVector3d up = d.perpVector().normal();
    up.transformBy(AcGeMatrix3d::rotation(twist, -d));
    // With d along Z and up along X, side is Y. So up runs across the picture, and side is what
    // setView receives as its up vector.
    const AcGeVector3d side = d.crossProduct(up);
    // The extents in the frame (centre; up, side, d) give the field.
    const AcGeMatrix3d toFrame = AcGeMatrix3d::alignCoordSys(
        centre, up, side, d, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    // Bits 0, 1 and 2 of i pick the low or high x, y and z: i = 5 gives (hi.x, lo.y, hi.z). In a
    // slanted view any corner may be outermost, so all eight are measured.
    for (int i = 0; i < 8; ++i) {
        AcGePoint3d c((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        c.transformBy(toFrame);
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    m_view->setView(centre + d, centre, side, maxX - minX, maxY - minY, AcGsView::kParallel);
    // The drawable keeps just the object id, so the record can be closed below and opened again at
    // each draw.
    m_shown = std::make_unique<CGsBlockDrawable>(model->objectId());
    m_view->add(m_shown.get(), m_model);
    m_view->invalidate();
    m_view->update();
    model->close();
    // Handing the copy to the list keeps the database alive after this method returns, for later
    // repaints.
    sideDatabases().push_back(std::move(copy));
}

void CGsPreviewCtrl::OnPaint()
{
    // Constructing the paint DC validates the window even if nothing is drawn; without it Windows
    // would go on sending WM_PAINT.
    CPaintDC dc(this);
    if (acedGetAcadDwgView() != nullptr) {
        if (m_view != nullptr) {
            m_view->invalidate();
            m_view->update();
        }
    } else if (m_device != nullptr) {
        // Without a drawing view the device is gone; the owner builds a new control on its next refresh.
        Teardown();
    }
}

void CGsPreviewCtrl::OnSize(UINT, int cx, int cy)
{
    if (m_device != nullptr) m_device->onSize(cx, cy);
}

BOOL CGsPreviewCtrl::OnMouseWheel(UINT, short delta, CPoint)
{
    if (m_view != nullptr) {
        m_view->zoom(delta < 0 ? 0.5 : 1.5);
        Invalidate();
    }
    return TRUE;
}

void CGsPreviewCtrl::OnLButtonDown(UINT, CPoint point)
{
    SetFocus();
    m_orbiting = true;
    SetCapture();
    // Windows would bring a class cursor back on mouse moves, so it is cleared for the drag and
    // the cursor set by hand stays.
    SetClassLongPtr(m_hWnd, GCLP_HCURSOR, 0);
    ::SetCursor(m_orbitCursor);
    m_lastX = point.x;
    m_lastY = point.y;
}

void CGsPreviewCtrl::OnMButtonDown(UINT, CPoint point)
{
    SetFocus();
    m_panning = true;
    SetCapture();
    SetClassLongPtr(m_hWnd, GCLP_HCURSOR, 0);
    ::SetCursor(m_panCursor);
    m_lastX = point.x;
    m_lastY = point.y;
}

void CGsPreviewCtrl::OnLButtonUp(UINT, CPoint)
{
    m_orbiting = false;
    SetClassLongPtr(m_hWnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(m_normalCursor));
    ReleaseCapture();
    FocusDrawing();
}

void CGsPreviewCtrl::OnMButtonUp(UINT, CPoint)
{
    ReleaseCapture();
    m_panning = false;
    SetClassLongPtr(m_hWnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(m_normalCursor));
    FocusDrawing();
}

void CGsPreviewCtrl::OnMouseMove(UINT, CPoint point)
{
    // Panning is tested first, so it wins when both buttons are down. A drag from (100, 50) to
    // (110, 45), right and up, gives the offset (-10, -5): the camera goes left and down, so the
    // picture follows the mouse.
    if (m_view != nullptr && m_panning) {
        // The pixel offset back through the device transform into view coordinates: the picture follows.
        AcGeVector3d offset(m_lastX - point.x, point.y - m_lastY, 0);
        offset.transformBy(m_view->worldToDeviceMatrix().inverse());
        offset.transformBy(m_view->viewingMatrix());
        m_view->dolly(offset);
        Invalidate();
        m_lastX = point.x;
        m_lastY = point.y;
    } else if (m_view != nullptr && m_orbiting) {
        // A virtual trackball over the viewport.
        int left = 0, bottom = 0, right = 0, top = 0;
        m_view->getViewport(left, bottom, right, top);
        const double w = right - left + 1, h = top - bottom + 1;
        const double cx = left + w / 2, cy = bottom + h / 2, r = 0.4 * std::min(w, h);
        auto ball = [&](int x, int y) {
            AcGeVector3d v((x - cx) / r, (cy - y) / r, 0);
            // A point within r of the centre is lifted onto the unit sphere, and one outside is
            // pulled back to its rim with z = 0. The centre gives (0, 0, 1), and a point r to its
            // right gives (1, 0, 0).
            const double len = v.length();
            if (len > 1)
                v = v.normal();
            else
                v.z = std::sqrt(1 - len * len);
            return v;
        };
        const AcGeVector3d a = ball(m_lastX, m_lastY), b = ball(point.x, point.y);
        // Both vectors have length 1, so the cross product is the turning axis and its length l
        // the sine of the angle between them.
        const AcGeVector3d axis = a.crossProduct(b);
        // From the centre to half of r rightwards, the axis is (0, 0.5, 0), so u is 0 and the turn
        // is asin(0.5), 30 degrees. When the mouse has not moved, l is 0; the fixed t avoids
        // dividing by it.
        const double u = std::atan2(axis.x, axis.y), l = axis.length();
        const double t = l != 0 ? std::acos(axis.z / l) + 1.570796326795 : 1.570796326795;
        // The roll and first orbit line the camera up with the axis, the middle orbit makes the
        // turn, and the last two undo the alignment in reverse order. The min keeps rounding from
        // taking asin out of its range.
        m_view->roll(u);
        m_view->orbit(0, t);
        m_view->orbit(std::asin(std::min(l, 1.0)), 0);
        m_view->orbit(0, -t);
        m_view->roll(-u);
        Invalidate();
        m_lastX = point.x;
        m_lastY = point.y;
    }
    // A leave message comes only after a request, and each request serves once; OnMouseLeave
    // clears the flag so the next move asks again.
    if (!m_tracking) {
        TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1};
        TrackMouseEvent(&track);
        m_tracking = true;
    }
}

void CGsPreviewCtrl::OnMouseLeave()
{
    m_tracking = false;
    FocusDrawing();
}

void CGsPreviewCtrl::OnSetFocus(CWnd*)
{
    SetClassLongPtr(m_hWnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(m_normalCursor));
}

void CGsPreviewCtrl::OnLButtonDblClk(UINT flags, CPoint point) { CStatic::OnLButtonDblClk(flags, point); }

void CGsPreviewCtrl::OnDestroy()
{
    // The device was created on this window, so it is released while the handle is still valid.
    Teardown();
    CStatic::OnDestroy();
}

void CGsPreviewCtrl::FocusDrawing()
{
    if (CView* view = acedGetAcadDwgView()) view->SetFocus();
}

void CGsPreviewCtrl::Teardown()
{
    // A null manager means InitGS has not run or the objects are already released, so the calls
    // from OnPaint, OnDestroy and the destructor may follow one another.
    if (m_manager == nullptr) return;
    if (m_view != nullptr) {
        // The view is emptied and taken off the device before it is deleted; the models follow,
        // and the device they were shown on goes last.
        m_view->eraseAll();
        if (m_device != nullptr) m_device->erase(m_view);
        m_factory->deleteView(m_view);
        m_view = nullptr;
    }
    if (m_secondModel != nullptr) {
        m_factory->deleteModel(m_secondModel);
        m_secondModel = nullptr;
    }
    if (m_ownModel && m_model != nullptr) m_manager->destroyAutoCADModel(m_model);
    m_model = nullptr;
    m_ownModel = false;
    if (m_device != nullptr) m_manager->destroyAutoCADDevice(m_device);
    m_device = nullptr;
    m_manager = nullptr;
    m_factory = nullptr;
}
