/*
 * Shows one block of a library drawing in a control and lets the mouse orbit, pan and zoom it.
 * ShowLibraryBlock finds or reads the drawing, ReadBlockInfo gives the description and the box,
 * FrameBlock aims the view, and a drawable holding the block's id is added to it. The chooser form
 * takes ShowBlockCopy instead, which works on a copied-out database. The view refers to the
 * drawable and the drawable to the database, so they are let go in that order: erase the view,
 * free the drawable, delete the database if it is owned.
 */
#include "symbolchooser/preview/GsPreviewCtrl.h"

#include <algorithm>
#include <cmath>

#include "db/AcDbTexts.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTableRecords.h"
#include "ed/AcApDocManager.h"
#include "ed/acedDisplay.h"
#include "ed/acedads.h"
#include "gi/AcGiWorldDraw.h"
#include "sys/FileApi.h"
#include "win/AdUiDockControlBar.h"

namespace {
const UINT kPanCursor = 1478, kNormalCursor = 1194, kOrbitCursor = 159;
// Stands in for the description when the block has no comment or has not been read.
const ACHAR* const kNoDescription = _T("未找到图块说明");
}  // namespace

// The shown block's entities, drawn when the view is drawn (the record is opened for read then).
class CLibraryBlockDrawable : public AcGiDrawable {
public:
    explicit CLibraryBlockDrawable(AcDbObjectId block) : m_block(block) {}
    AcDbObjectId block() const { return m_block; }

protected:
    // Opens the record by id on every draw, so the database behind m_block must outlive this
    // object. A record that cannot be opened draws nothing; kTrue tells the graphics system that
    // no separate drawing per viewport is needed.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override
    {
        AcDbBlockTableRecord* record = nullptr;
        if (acdbOpenObject(record, m_block, AcDb::kForRead) != Acad::eOk) return Adesk::kTrue;
        AcDbBlockTableRecordIterator* it = nullptr;
        if (record->newIterator(it) == Acad::eOk) {
            for (; !it->done(); it->step()) {
                AcDbEntity* ent = nullptr;
                // One entity that cannot be opened is passed over, and the rest of the block still
                // shows.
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
ON_WM_SETFOCUS()
ON_WM_LBUTTONDBLCLK()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CGsPreviewCtrl::CGsPreviewCtrl(bool chooserForm) : m_chooserForm(chooserForm) {}

// The drawing goes first, while the view still exists to be erased.
CGsPreviewCtrl::~CGsPreviewCtrl()
{
    ReleaseLibraryDrawing();
    DestroyGraphics();
}

// Can be called before each display: the cursors are loaded again, but the device, view and model
// are built only when there is no device. In the chooser form a model is made only for a non-zero
// flag; otherwise m_model stays null and is passed on as null when a drawable is added.
void CGsPreviewCtrl::InitGraphics(HINSTANCE module, int flag)
{
    m_panCursor = LoadCursor(module, MAKEINTRESOURCE(kPanCursor));
    m_normalCursor = LoadCursor(module, MAKEINTRESOURCE(kNormalCursor));
    m_orbitCursor = LoadCursor(module, MAKEINTRESOURCE(kOrbitCursor));
    // With a class cursor set, Windows would put it back on each mouse move and undo the SetCursor
    // calls made while dragging. The setting belongs to the window class, not to this control
    // alone.
    SetClassLongPtr(m_hWnd, GCLP_HCURSOR, 0);
    if (m_device) return;
    m_initialised = static_cast<BYTE>(flag);
    m_manager = acgsGetGsManager();
    m_factory = m_manager->getGSClassFactory();
    m_device = m_manager->createAutoCADDevice(m_hWnd);
    CRect client;
    GetClientRect(&client);
    m_device->onSize(client.Width(), client.Height());
    m_view = m_factory->createView();
    if (!m_chooserForm || flag) m_model = m_manager->createAutoCADModel();
    if (m_chooserForm) m_device->setBackgroundColor(0);
    m_device->add(m_view);
    m_initialised = 1;
}

// Takes apart what InitGraphics built: the view leaves the device before the factory deletes it,
// and the device goes last. Each pointer is cleared, so a repeated call finds nothing to destroy
// and a later InitGraphics builds everything again.
void CGsPreviewCtrl::DestroyGraphics()
{
    if (!m_manager) return;
    if (m_view) {
        m_view->eraseAll();
        if (m_device) m_device->erase(m_view);
        m_factory->deleteView(m_view);
        m_view = nullptr;
    }
    if (m_model) m_manager->destroyAutoCADModel(m_model);
    m_model = nullptr;
    if (m_device) m_manager->destroyAutoCADDevice(m_device);
    m_device = nullptr;
    m_initialised = 0;
}

void CGsPreviewCtrl::ApplyBackgroundColor()
{
    if (!m_device || !m_view) return;
    AcColorSettings colours;
    acedGetCurrentColors(&colours);
    resbuf rb;
    // Model space is assumed when the variable cannot be read. A non-zero TILEMODE selects the
    // model background, zero the layout one.
    int tilemode = 1;
    if (acedGetVar(_T("TILEMODE"), &rb) == RTNORM) tilemode = rb.resval.rint;
    m_device->setBackgroundColor((tilemode != 0 ? colours.dwGfxModelBkColor : colours.dwGfxLayoutBkColor) & 0xFFFFFF);
    m_view->invalidate();
    m_view->update();
}

// The view holds a plain pointer to the drawable, so it is erased before the drawable is freed. A
// database that belongs to an open document is only forgotten, since m_ownsDb is false for it.
void CGsPreviewCtrl::ReleaseLibraryDrawing()
{
    if (m_view) m_view->eraseAll();
    m_shown.reset();
    if (m_ownsDb) delete m_libraryDb;
    m_libraryDb = nullptr;
    m_ownsDb = false;
}

// Sets m_description and the block's box, and answers 0 when the block cannot be opened. The
// maximum comes before the minimum in the parameters. A block with nothing to measure still
// answers 1 and leaves both points as the caller set them.
int CGsPreviewCtrl::ReadBlockInfo(AcDbDatabase* database, AcGePoint3d& maxPoint, AcGePoint3d& minPoint,
                                  const CString& blockName)
{
    AcDbBlockTable* table = nullptr;
    if (!database || database->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return 0;
    AcDbBlockTableRecord* block = nullptr;
    const Acad::ErrorStatus es = table->getAt(blockName, block, AcDb::kForRead);
    // The record was opened on its own, so the table can close here, before the result is checked.
    table->close();
    if (es != Acad::eOk) return 0;
    m_description = block->comments();
    m_description.Trim();
    if (m_description.IsEmpty()) m_description = kNoDescription;
    // Two boxes are kept: one of the real extents, and one of the attribute definitions that have
    // none. They are joined after the loop.
    bool first = true, anyText = false;
    AcGePoint3d textMin, textMax;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (block->newIterator(it) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbEntity* ent = nullptr;
            if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
            AcDbExtents extents;
            if (ent->getGeomExtents(extents) == Acad::eOk) {
                if (first) {
                    minPoint = extents.minPoint();
                    maxPoint = extents.maxPoint();
                    first = false;
                } else {
                    minPoint.x = std::min(minPoint.x, extents.minPoint().x);
                    minPoint.y = std::min(minPoint.y, extents.minPoint().y);
                    maxPoint.x = std::max(maxPoint.x, extents.maxPoint().x);
                    maxPoint.y = std::max(maxPoint.y, extents.maxPoint().y);
                }
            } else if (auto* attribute = AcDbAttributeDefinition::cast(ent)) {
                // The text box an attribute definition would fill: characters × width factor × height wide.
                const AcGePoint3d p = attribute->position();
                const double h = attribute->height();
                const CString text = attribute->textStringConst();
                // Four characters of height 2 and width factor 1 at (0, 0) reach to (8, 2).
                const AcGePoint3d far(p.x + text.GetLength() * attribute->widthFactor() * h, p.y + h, p.z);
                if (!anyText) {
                    textMin = p;
                    textMax = far;
                    anyText = true;
                } else {
                    textMin.x = std::min(textMin.x, p.x);
                    textMin.y = std::min(textMin.y, p.y);
                    textMax.x = std::max(textMax.x, far.x);
                    textMax.y = std::max(textMax.y, far.y);
                }
            }
            ent->close();
        }
        delete it;
    }
    block->close();
    if (anyText) {
        // With no measured geometry the text box is the whole box; otherwise it can only widen the
        // other.
        if (first) {
            minPoint = textMin;
            maxPoint = textMax;
        } else {
            minPoint.x = std::min(minPoint.x, textMin.x);
            minPoint.y = std::min(minPoint.y, textMin.y);
            maxPoint.x = std::max(maxPoint.x, textMax.x);
            maxPoint.y = std::max(maxPoint.y, textMax.y);
        }
    }
    return 1;
}

namespace {

// Compares without case, as Windows paths do, and stops at the first match; null when no open
// document has this file.
AcApDocument* OpenDocumentOf(const CString& path)
{
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    AcApDocument* found = nullptr;
    for (; !it->done() && !found; it->step())
        if (path.CompareNoCase(it->document()->fileName()) == 0) found = it->document();
    delete it;
    return found;
}

// The view direction and twist of the current drawing's active viewport.
void ActiveView(AcGeVector3d& direction, double& twist)
{
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    AcDbViewportTable* vports = nullptr;
    if (!working || working->getViewportTable(vports, AcDb::kForRead) != Acad::eOk) return;
    AcDbSymbolTableRecord* record = nullptr;
    if (vports->getAt(_T("*Active"), record, AcDb::kForRead) == Acad::eOk) {
        if (auto* active = AcDbViewportTableRecord::cast(record)) {
            direction = active->viewDirection();
            twist = active->viewTwist();
        }
        record->close();
    }
    vports->close();
}

}  // namespace

// The old preview is cleared before anything is checked, so a missing file leaves the control
// empty. From the lock onwards, each way out has to unlock the document again.
void CGsPreviewCtrl::ShowLibraryBlock(CString drawingPath, CString blockName)
{
    if (m_chooserForm) {
        ShowBlockCopy(drawingPath, blockName);
        return;
    }
    // View, drawable, database, in this order: each refers to the next.
    if (m_view) m_view->eraseAll();
    m_shown.reset();
    if (m_ownsDb) delete m_libraryDb;
    m_libraryDb = nullptr;
    m_ownsDb = false;
    if (!acDocManager->curDocument() || !PathFileExists(drawingPath)) return;
    AcGePoint3d minPoint, maxPoint;
    m_description = kNoDescription;
    InitGraphics(AfxGetResourceHandle(), 1);
    ApplyBackgroundColor();
    AcApDocument* current = acDocManager->curDocument();
    const bool locked = acDocManager->lockDocument(current, AcAp::kWrite) == Acad::eOk;
    m_shownDrawing = drawingPath;
    auto unlock = [&] {
        if (locked) acDocManager->unlockDocument(current);
    };
    // A drawing open in the editor is shown from its live database, which belongs to the document
    // and must not be deleted here. Any other is read into a database of its own, owned by this
    // control until the next release.
    if (AcApDocument* open = OpenDocumentOf(drawingPath)) {
        m_libraryDb = open->database();
    } else {
        auto* read = new AcDbDatabase(false, true);
        if (read->readDwgFile(drawingPath, 0x20, false) != Acad::eOk) {
            acutPrintf(_T("\n无法读取文件信息"));
            delete read;
            unlock();
            return;
        }
        m_libraryDb = read;
        m_ownsDb = true;
    }
    // The points are passed maximum first. On failure the database just read is released again,
    // and the description stays at the default text set above.
    if (!ReadBlockInfo(m_libraryDb, maxPoint, minPoint, blockName)) {
        unlock();
        ReleaseLibraryDrawing();
        acutPrintf(_T("\n没有找到内部块"));
        return;
    }
    AcDbBlockTable* table = nullptr;
    // ReadBlockInfo has closed the record, so the name is looked up again, this time for the id
    // that the drawable keeps.
    AcDbObjectId blockId;
    if (m_libraryDb->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
        table->getAt(blockName, blockId);
        table->close();
    }
    FrameBlock(minPoint, maxPoint);
    if (!blockId.isNull()) {
        m_shown = std::make_unique<CLibraryBlockDrawable>(blockId);
        m_view->add(m_shown.get(), m_model);
        m_view->invalidate();
        m_view->update();
    }
    unlock();
}

// Aims the view as the current drawing is seen and fits it to the box. The axes built from the
// view direction and twist give a matrix from world to view, in which the two corners yield the
// width and height of the field.
void CGsPreviewCtrl::FrameBlock(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint)
{
    AcGeVector3d direction(0, 0, 0);
    double twist = 0;
    ActiveView(direction, twist);
    const AcGeVector3d z = direction.isZeroLength() ? direction : direction.normal();
    AcGeVector3d x = z.perpVector().normal();
    // The twist turns the x axis about the reversed view direction; y then follows from z and x,
    // which keeps the three axes right-handed.
    x.transformBy(AcGeMatrix3d::rotation(twist, -z));
    const AcGeVector3d y = z.crossProduct(x);
    const AcGePoint3d centre = minPoint + (maxPoint - minPoint) * 0.5;
    const AcGeMatrix3d toView = AcGeMatrix3d::alignCoordSys(centre, x, y, z, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                            AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
    AcGePoint3d low = minPoint, high = maxPoint;
    low.transformBy(toView);
    high.transformBy(toView);
    // The camera stands one unit from the centre along the view direction. With a parallel
    // projection that distance does not change the size; the field does.
    m_view->setView(centre + z, centre, y, std::fabs(high.x - low.x), std::fabs(high.y - low.y), AcGsView::kParallel);
}

// Copies the block out into a database of its own, where its entities become model space. The
// source drawing is local and closes on return, so the drawable must refer to the copy. This
// method does not set up the graphics: without a view from InitGraphics the copy is kept but
// nothing is drawn.
void CGsPreviewCtrl::ShowBlockCopy(const CString& drawingPath, const CString& blockName)
{
    if (!PathFileExists(drawingPath)) return;
    m_description = kNoDescription;
    if (m_device) m_device->setBackgroundColor(0);
    if (m_view) m_view->eraseAll();
    m_shown.reset();
    ReleaseLibraryDrawing();
    AcApDocument* current = acDocManager->curDocument();
    const bool locked = current && acDocManager->lockDocument(current, AcAp::kWrite) == Acad::eOk;
    m_shownDrawing = drawingPath;
    AcGePoint3d minPoint, maxPoint;
    AcDbDatabase source(false, true);
    AcDbObjectId blockId;
    AcDbBlockTable* table = nullptr;
    // The steps depend on each other from left to right, and a failed one leaves m_libraryDb null,
    // so the part below shows nothing.
    if (source.readDwgFile(drawingPath, 0x20, false) == Acad::eOk &&
        ReadBlockInfo(&source, maxPoint, minPoint, blockName) &&
        source.getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
        table->getAt(blockName, blockId);
        table->close();
        AcDbDatabase* copy = nullptr;
        if (!blockId.isNull() && source.wblock(copy, blockId) == Acad::eOk && copy) {
            // The caller of wblock owns the new database, so the next release deletes it.
            m_libraryDb = copy;
            m_ownsDb = true;
        }
    }
    AcDbBlockTableRecord* model = nullptr;
    if (m_libraryDb && m_libraryDb->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
        table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForRead);
        table->close();
    }
    if (model && m_view) {
        FrameBlock(minPoint, maxPoint);
        // The block is now the copy's model space, so that record is what the drawable walks. It
        // is open for read here, which does not stop the drawable from opening it for read too.
        m_shown = std::make_unique<CLibraryBlockDrawable>(model->objectId());
        m_view->add(m_shown.get(), m_model);
        m_view->invalidate();
        m_view->update();
    }
    if (model) model->close();
    if (locked) acDocManager->unlockDocument(current);
}

void CGsPreviewCtrl::OnPaint()
{
    // Made even when nothing is drawn, because it validates the window; without it Windows would
    // keep sending paint messages.
    CPaintDC dc(this);
    if (acedGetAcadDwgView() && m_view) {
        m_view->invalidate();
        m_view->update();
    } else if (!acedGetAcadDwgView() && !m_chooserForm) {
        // Without a drawing view the device is gone; the next display makes a new one.
        DestroyGraphics();
    }
}

void CGsPreviewCtrl::OnSize(UINT, int cx, int cy)
{
    if (m_device && cx < 10000 && acedGetAcadDwgView()) m_device->onSize(cx, cy);
}

void CGsPreviewCtrl::OnSetFocus(CWnd*)
{
    SetClassLongPtr(m_hWnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(m_normalCursor));
}

// Capture keeps the moves and the button release coming when the pointer leaves the control. The
// class cursor is cleared so that the orbit cursor stays during the drag, and m_lastPoint is where
// the first move is measured from.
void CGsPreviewCtrl::OnLButtonDown(UINT, CPoint point)
{
    SetFocus();
    m_orbiting = 1;
    SetCapture();
    SetClassLongPtr(m_hWnd, GCLP_HCURSOR, 0);
    ::SetCursor(m_orbitCursor);
    m_lastPoint = point;
}

void CGsPreviewCtrl::OnMButtonDown(UINT, CPoint point)
{
    SetFocus();
    m_panning = 1;
    SetCapture();
    SetClassLongPtr(m_hWnd, GCLP_HCURSOR, 0);
    ::SetCursor(m_panCursor);
    m_lastPoint = point;
}

// Ends the drag, puts the normal cursor back and gives the keyboard to the drawing again, since
// the press had taken the focus.
void CGsPreviewCtrl::OnLButtonUp(UINT, CPoint)
{
    m_orbiting = 0;
    SetClassLongPtr(m_hWnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(m_normalCursor));
    ReleaseCapture();
    FocusDrawing();
}

void CGsPreviewCtrl::OnMButtonUp(UINT, CPoint)
{
    ReleaseCapture();
    m_panning = 0;
    SetClassLongPtr(m_hWnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(m_normalCursor));
    FocusDrawing();
}

// Each move turns or shifts the view by the step since the last one, then makes the new point the
// start of the next.
void CGsPreviewCtrl::OnMouseMove(UINT, CPoint point)
{
    const bool anyDocument = acDocManager->documentCount() > 0;
    if (m_view && anyDocument && m_orbiting) {
        SetFocus();
        // A trackball over the viewport: the press and the new point on a sphere of 0.4 of the smaller side.
        int left = 0, bottom = 0, right = 0, top = 0;
        m_view->getViewport(left, bottom, right, top);
        const int w = right - left + 1, h = bottom - top + 1;
        const int cx = static_cast<int>(w * 0.5 + left), cy = static_cast<int>(h * 0.5 + top);
        const double r = std::min(std::abs(w), std::abs(h)) * 0.4;
        // In a viewport of 200 by 100 the radius is 40. A point 20 right of the centre becomes
        // (0.5, 0, 0.866) on the sphere; one 80 right is outside it and is pulled to the rim at
        // (1, 0, 0).
        auto ball = [&](const CPoint& p) {
            AcGeVector3d a((p.x - cx) / r, (cy - p.y) / r, 0);
            const double d = a.x * a.x + a.y * a.y;
            if (d <= 1) return AcGeVector3d(a.x, a.y, std::sqrt(1 - d));
            return a.normal();
        };
        // The cross product gives the axis of the turn, and its length is the sine of the angle.
        // From the centre to 20 right in that viewport the axis is (0, 0.5, 0), a turn of 30
        // degrees.
        const AcGeVector3d n = ball(m_lastPoint).crossProduct(ball(point));
        const double roll = std::atan2(n.x, n.y);
        double len = n.length();
        // With no movement the axis has no length, so a fixed quarter turn avoids dividing by
        // zero.
        const double tilt = len == 0 ? 1.570796326795 : std::acos(n.z / len) + 1.570796326795;
        // Rounding could lift the length just above 1, where asin has no value.
        len = std::min(len, 1.0);
        // The view offers only roll and orbit about its own axes. Roll and tilt bring the wanted
        // axis into place, the middle orbit turns about it, and the last two calls undo the first
        // two in reverse order.
        m_view->roll(roll);
        m_view->orbit(0, tilt);
        m_view->orbit(std::asin(len), 0);
        m_view->orbit(0, -tilt);
        m_view->roll(-roll);
        Invalidate();
        m_lastPoint = point;
    }
    if (m_view && anyDocument && m_panning) {
        SetFocus();
        // The camera moves against the hand so that the picture follows it. Window y grows
        // downwards, hence the opposite signs: a drag 10 right and 5 down gives (-10, 5, 0) in
        // pixels.
        AcGeVector3d offset(m_lastPoint.x - point.x, point.y - m_lastPoint.y, 0);
        // The inverse device matrix takes the pixels to world units, and the viewing matrix turns
        // those into the camera's own axes for dolly.
        offset.transformBy(m_view->viewingMatrix() * m_view->worldToDeviceMatrix().inverse());
        m_view->dolly(offset);
        Invalidate();
        m_lastPoint = point;
    }
    if (!m_tracking) {
        // Asks for hover and leave messages, and tries again on later moves while m_tracking is 0.
        TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1};
        m_tracking = TrackMouseEvent(&track) ? 1 : 0;
    }
}

// Only the sign of the turn counts, not its size. TRUE marks the message as handled.
BOOL CGsPreviewCtrl::OnMouseWheel(UINT, short delta, CPoint)
{
    if (m_view) {
        m_view->zoom(delta < 0 ? 0.5 : 1.5);
        Invalidate();
    }
    return TRUE;
}

void CGsPreviewCtrl::OnLButtonDblClk(UINT flags, CPoint point) { CStatic::OnLButtonDblClk(flags, point); }

// The database and drawable go with the window; the destructor's second release then finds null
// pointers.
void CGsPreviewCtrl::OnDestroy()
{
    ReleaseLibraryDrawing();
    CStatic::OnDestroy();
}

void CGsPreviewCtrl::FocusDrawing()
{
    if (CView* view = acedGetAcadDwgView()) view->SetFocus();
}
