/*
 * Draws a design elevation as up to two entities: a POINT whose z carries the height, and a block
 * reference whose attributes show it as text. Both symbol routines go through one insertion helper
 * and hand it a callback that builds each attribute from its definition, so they differ only in
 * how they place and size the text. The reference is added to the database first and then reopened
 * for its attributes.
 */
#include "vertical/commands/GradeSymbol.h"

#include "base/block/BlockFiles.h"
#include "base/block/DefinitionAttributes.h"
#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "vertical/module/VerticalModule.h"
#include "vertical/core/ElevationText.h"

void AddDesignSpotHeight(AcGePoint3d point)
{
    // The guard lives until the function returns, so the point is added while this layer is
    // current.
    CLayer layer(_T("土方"), _T("设计地形离散点"), 1);
    AcDbPoint* pPoint = new AcDbPoint(point);
    AcDbObjectId id;
    // A point the database did not take still belongs to this function and must be deleted here.
    if (!AddEntToDb(pPoint, id)) delete pPoint;
}

namespace {

// A reference of the block at the position in the current space, with one attribute per non-constant
// definition in the definition's order; the messages of a missing block or a reference that will not open.
void InsertWithAttributes(const AcGePoint3d& position, AcDbObjectId blockId, double s, const MakeAttribute& make)
{
    if (blockId.isNull()) {
        acutPrintf(_T("\n没有找到块实体"));
        return;
    }
    AcDbBlockReference* pNew = new AcDbBlockReference(position, blockId);
    pNew->setScaleFactors(AcGeScale3d(s, s, s));
    AcDbObjectId refId;
    if (!AddEntToDb(pNew, refId)) {
        delete pNew;
        acutPrintf(_T("\n不能打开实体"));
        return;
    }
    // The reference is reached again through its id, since the attributes are appended to an
    // entity already in the database.
    AcDbBlockReference* pRef = nullptr;
    if (acdbOpenObject(pRef, refId, AcDb::kForWrite) != Acad::eOk) {
        acutPrintf(_T("\n不能打开实体"));
        return;
    }
    AppendDefinitionAttributes(pRef, blockId, make);
    // Left open for write, the reference would refuse later opens.
    pRef->close();
}

// The attribute fields every symbol copies from its definition, its height included.
AcDbAttribute* AttributeFrom(const AcDbAttributeDefinition* pDef, const CString& text)
{
    AcDbAttribute* pAtt = AttributeFromDefinition(pDef, text);
    pAtt->setHeight(pDef->height());
    return pAtt;
}

}  // namespace

AcDbObjectId ElevationSymbolBlock(const ACHAR* name)
{
    CString root;
    GetSoftPath(root);
    AcDbObjectId blockId;
    InSertBlockFromDwgToCurDb(root + _T("Sys\\Customer\\竖向\\地坪标高.dwg"), name, blockId);
    return blockId;
}

void InsertGradeSymbol(AcGePoint3d position, int form, double value, int decimals, double textHeight)
{
    AcDbObjectId styleId;
    GetTextStyleId(_T("宋体"), styleId);
    // A text height of 4.5 gives s = 1.5, and the attribute height 3 * s is 4.5 again.
    const double s = textHeight / 3;
    const CString text = FormatElevation(value, decimals);
    AcDbObjectId blockId;
    InSertBlockFromDwgToCurDb(verticalmodule::InstallRoot() + _T("Sys\\Customer\\竖向\\地坪标高.dwg"),
                              form == 1 ? _T("地坪标高标注1") : _T("地坪标高标注"), blockId);
    // The attribute sits at its scaled place, left on its baseline, 3s high in the 宋体 style.
    InsertWithAttributes(position, blockId, s, [&](const AcDbAttributeDefinition* pDef) {
        AcDbAttribute* pAtt = AttributeFrom(pDef, text);
        const AcGePoint3d d = pDef->position();
        // Plan offsets scale with the block but z does not: at s = 1.5 a definition at (2, 1, 0)
        // lands 3 right and 1.5 up from the position.
        pAtt->setPosition(position + AcGeVector3d(s * d.x, s * d.y, d.z));
        pAtt->setHeight(3 * s);
        if (!styleId.isNull()) pAtt->setTextStyle(styleId);
        return pAtt;
    });
}

void InsertElevationBlock(AcGePoint3d position, AcDbObjectId blockId, const CString& text, double scale)
{
    const double s = scale;
    InsertWithAttributes(position, blockId, s, [&](const AcDbAttributeDefinition* pDef) {
        AcDbAttribute* pAtt = AttributeFrom(pDef, text);
        const AcGePoint3d a = pDef->alignmentPoint();
        pAtt->setPosition(position + pDef->position().asVector());
        // The modes are set before the alignment point, because left, baseline text takes none;
        // once centred, the text is placed by that point and not by its position.
        pAtt->setHorizontalMode(kTextCenter);
        pAtt->setVerticalMode(kTextBase);
        pAtt->setAlignmentPoint(position + AcGeVector3d(s * a.x, s * a.y, a.z));
        pAtt->setHeight(s);
        return pAtt;
    });
}

void InsertOutdoorElevation(AcGePoint3d position, double value, double textHeight, int decimals)
{
    CLayer layer(_T("竖向"), _T("地坪标高"), 1);
    const AcDbObjectId blockId = ElevationSymbolBlock(_T("室外标高"));
    if (blockId.isNull()) {
        acutPrintf(_T("\n没有找到\"室外标高\"内部块定义"));
        // Leaving here also skips the spot height, so a missing block adds nothing to the surface.
        return;
    }
    InsertElevationBlock(position, blockId, FormatElevation(value, decimals), textHeight);
    // The z is the value shown, not the z of the position passed in.
    AddDesignSpotHeight(AcGePoint3d(position.x, position.y, value));
}
