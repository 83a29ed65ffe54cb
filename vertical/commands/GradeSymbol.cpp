#include "vertical/commands/GradeSymbol.h"

#include "base/block/BlockFiles.h"
#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "vertical/app/VerticalModule.h"
#include "vertical/core/ElevationText.h"

void AddDesignSpotHeight(AcGePoint3d point)
{
    CLayer layer(_T("土方"), _T("设计地形离散点"), 1);
    AcDbPoint* pPoint = new AcDbPoint(point);
    AcDbObjectId id;
    if (!AddEntToDb(pPoint, id)) delete pPoint;
}

namespace {

// An attribute of the definition at the position in the symbol scaled by s, left on its baseline.
AcDbAttribute* GradeAttribute(const AcDbAttributeDefinition* pDef, const AcGePoint3d& position, double s,
                              const CString& text, AcDbObjectId styleId)
{
    AcDbAttribute* pAtt = new AcDbAttribute();
    pAtt->setPropertiesFrom(pDef, true);
    pAtt->setInvisible(pDef->isInvisible());
    const AcGePoint3d d = pDef->position();
    pAtt->setPosition(position + AcGeVector3d(s * d.x, s * d.y, d.z));
    pAtt->setHeight(pDef->height());
    pAtt->setRotation(pDef->rotation());
    pAtt->setTag(pDef->tagConst());
    pAtt->setTextStyle(pDef->textStyle());
    pAtt->setWidthFactor(pDef->widthFactor());
    pAtt->setFieldLength(pDef->fieldLength());
    pAtt->setTextString(text);
    pAtt->setHeight(3 * s);
    if (!styleId.isNull()) pAtt->setTextStyle(styleId);
    return pAtt;
}

}  // namespace

void InsertGradeSymbol(AcGePoint3d position, int form, double value, int decimals, double textHeight)
{
    AcDbObjectId styleId;
    GetTextStyleId(_T("宋体"), styleId);
    const double s = textHeight / 3;
    const CString text = FormatElevation(value, decimals);
    AcDbObjectId blockId;
    InSertBlockFromDwgToCurDb(verticalmodule::InstallRoot() + _T("Sys\\Customer\\竖向\\地坪标高.dwg"),
                              form == 1 ? _T("地坪标高标注1") : _T("地坪标高标注"), blockId);
    if (blockId.isNull()) {
        acutPrintf(_T("\n没有找到块实体"));
        return;
    }
    AcDbBlockReference* pNew = new AcDbBlockReference(position, blockId);
    AcDbObjectId refId;
    if (!AddEntToDb(pNew, refId)) {
        delete pNew;
        acutPrintf(_T("\n不能打开实体"));
        return;
    }
    AcDbBlockReference* pRef = nullptr;
    if (acdbOpenObject(pRef, refId, AcDb::kForWrite) != Acad::eOk) {
        acutPrintf(_T("\n不能打开实体"));
        return;
    }
    AcDbBlockTableRecord* pBlock = nullptr;
    if (acdbOpenObject(pBlock, blockId, AcDb::kForRead) == Acad::eOk) {
        AcDbBlockTableRecordIterator* pIter = nullptr;
        pBlock->newIterator(pIter);
        for (; !pIter->done(); pIter->step()) {
            AcDbEntity* pEnt = nullptr;
            if (pIter->getEntity(pEnt, AcDb::kForRead) != Acad::eOk) continue;
            const AcDbAttributeDefinition* pDef = AcDbAttributeDefinition::cast(pEnt);
            if (pDef && !pDef->isConstant()) {
                AcDbAttribute* pAtt = GradeAttribute(pDef, position, s, text, styleId);
                AcDbObjectId attId;
                if (pRef->appendAttribute(attId, pAtt) != Acad::eOk)
                    delete pAtt;
                else
                    pAtt->close();
            }
            pEnt->close();
        }
        delete pIter;
        pBlock->close();
    }
    pRef->setScaleFactors(AcGeScale3d(s, s, s));
    pRef->close();
}
