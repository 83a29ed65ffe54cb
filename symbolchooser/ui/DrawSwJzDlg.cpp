/*
 * Inserts a building made of one storey block repeated upwards, with a flat roof on top. OnInsert
 * checks the fields, brings the block into the current drawing and then loops: a jig places the
 * ground storey, copies are stacked above it, BuildRoof covers the top one, and
 * ComposeBuildingBlock joins the parts into one block. One id list collects storeys and roof parts
 * through all these steps, so whatever is to join the building must be appended to it. The loop
 * ends when the jig places nothing.
 */
#include "symbolchooser/ui/DrawSwJzDlg.h"

#include "base/block/BlockFiles.h"
#include "base/block/BlockRefs.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"

#include <cstdlib>
#include "symbolchooser/ui/BuildingBlock.h"
#include "symbolchooser/module/SymbolchooserModule.h"
#include "symbolchooser/ui/DialogIds.h"
#include "symbolchooser/jig/AcEdBlockDrag.h"
#include "symbolchooser/roof/RoofBuilder.h"
#include "win/Resources.h"

namespace symbolchooser {

void CDrawSwJzDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate dialog = InsertTemplate(IDD_DRAW_SWJZ, L"插入三维建筑", 108, 78);
    // Rows are 16 units apart. The two buttons' ids must match the message map below.
    AddParameterRow(dialog, L"层数：", IDC_STOREYS, 16);
    AddParameterRow(dialog, L"缩放比例：", IDC_SCALE, 32);
    AddParameterRow(dialog, L"旋转角(度)：", IDC_ROTATION, 48, IDC_PICK_ANGLE, L"图面拾取");
    AddParameterRow(dialog, L"图块名称：", IDC_BLOCKNAME, 64, IDC_CHOOSE_BLOCK_JZ, L"选择图块");
    AddInsertButtons(dialog, 88);
    win::RegisterDialog(module, dialog);
}

namespace {

// The layer of the outline inside a storey block.
const ACHAR* const kOutlineLayer = _T("PP-JZW-ZZ");

// The roof over the top storey: its outline, taken from the exploded reference, goes on the roof layer and
// gets the roof; every other exploded piece is dropped. The ids of what the roof adds go into the list.
void BuildRoof(AcDbObjectId topId, double scale, const CString& roofLayer, AcDbObjectIdArray& ids)
{
    AcDbVoidPtrArray pieces;
    {
        AcDbObjectPointer<AcDbBlockReference> pTop(topId, AcDb::kForRead);
        if (pTop.openStatus() != Acad::eOk) return;
        // Exploding creates new entities outside the database that belong to this function: each
        // must be added to the drawing or deleted. The braces close the reference before the
        // drawing is changed.
        pTop->explode(pieces);
    }

    for (void* p : pieces) {
        auto* pEnt = static_cast<AcDbEntity*>(p);
        ACHAR* name = pEnt->layer();
        // The name is copied because layer() returns a string the caller has to free.
        CString layer = name;
        free(name);
        if (layer.CompareNoCase(kOutlineLayer) != 0) {
            delete pEnt;
            continue;
        }
        // 256 is AutoCAD's ByLayer, so the outline takes the colour of its layer.
        pEnt->setColorIndex(256, true);
        AcDbObjectId outlineId;
        if (!AddEntToDb(pEnt, outlineId)) {
            delete pEnt;
            continue;
        }
        ChangeEntLayer(outlineId, roofLayer);
        BuildFlatRoof(outlineId, 0.5 * scale, 0.5 * scale, 0.5 * scale, roofLayer, &ids);
        // The outline only serves to build the roof and is erased afterwards; the roof's own parts
        // are already in ids.
        DeleteEnt(outlineId);
    }
}

}  // namespace

CDrawSwJzDlg::CDrawSwJzDlg(CWnd* parent) : CInsertDialogBase(IDD_DRAW_SWJZ, true, parent)
{
    m_fields.storeys = _T("6");
    m_fields.scale = _T("1.0");
    m_fields.rotation = _T("0.0");
}

BEGIN_MESSAGE_MAP(CDrawSwJzDlg, CInsertDialogBase)
ON_BN_CLICKED(IDC_INSERT, OnInsert)
ON_BN_CLICKED(IDC_CHOOSE_BLOCK_JZ, OnChooseBlock)
ON_BN_CLICKED(IDC_PICK_ANGLE, OnPickAngle)
END_MESSAGE_MAP()

void CDrawSwJzDlg::OnCancel()
{
    ClearAcadCmdLine();
    CInsertDialogBase::OnCancel();
}

void CDrawSwJzDlg::OnInsert()
{
    CreateLayer(_T("三维"), _T("三维屋顶"));
    LayerParam roof;
    GetLayerParam(_T("三维"), _T("三维屋顶"), roof);
    UpdateData(TRUE);
    // A non-empty text is the message to show; it stops the insertion before the block is imported
    // and the editor command begins.
    const CString refusal = m_fields.Refusal(true);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    AcDbObjectId blockId;
    InSertBlockFromDwgToCurDb(m_drawingPath, m_fields.blockName, blockId);
    // Paired with CompleteEditorCommand after the loop, so leave the loop by break, not by return.
    BeginEditorCommand();
    const double rotation = m_fields.RotationRadians();
    const double scale = m_fields.Scale();
    const int storeys = m_fields.StoreyCount();
    AcGePoint3d planStart(0, 0, 0);
    for (;;) {
        AcDbObjectIdArray ids;
        auto* pJig = new AcEdBlockDrag(blockId, AcGePoint3d(planStart.x, planStart.y, 0), scale, rotation, 1);
        pJig->doIt();
        // The results are copied out because the jig is deleted before they are used.
        const AcGePoint3d base = pJig->position;
        const AcDbObjectId firstId = pJig->appendedId;
        const int appended = pJig->appended;
        delete pJig;
        if (appended != 1) break;
        ids.append(firstId);
        // With scale 2, base z 0 and 3 storeys, the step is 6: copies go to z 6 and 12, and the
        // one at 12, k == 2, gets the roof. With 1 storey the loop does not run, and the placed
        // reference stays as it is, without a roof.
        const double step = 3.0 * scale;
        double z = base.z + step;
        for (int k = 1; k < storeys; ++k) {
            AcDbObjectId storeyId;
            InsertBlockRef(blockId, storeyId, AcGePoint3d(base.x, base.y, z), scale, rotation);
            ids.append(storeyId);
            z += step;
            if (k == storeys - 1) BuildRoof(storeyId, scale, roof.layerName, ids);
        }
        // The parts are erased only once the block that holds them exists: a failed composition keeps them.
        if (ids.length() > 1 && !ComposeBuildingBlock(ids, base, 1.0).isNull()) {
            for (int i = 0; i < ids.length(); ++i) DeleteEnt(ids[i]);
            CAD_FlushAcadGraphicsQueue();
        }
        // The next jig starts from this plan position, but at z 0.
        planStart = base;
    }
    CompleteEditorCommand();
}

}  // namespace symbolchooser
