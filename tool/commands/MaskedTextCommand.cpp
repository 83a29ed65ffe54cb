/*
 * Shows the text dialog once and then runs a placement jig with its values, again and again while
 * the dialog asks for continuous placing and the last jig reports a placed text. The style name is
 * resolved to an id before the first jig, and the resource handle pushed for the dialog is popped
 * on every path.
 */
#include "tool/commands/MaskedTextCommand.h"

#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTables.h"
#include "ed/AcApDocManager.h"
#include "ed/acedDisplay.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/Crt.h"
#include "tool/entities/PlacementJigs.h"
#include "tool/module/ToolModule.h"
#include "tool/ui/DhwzDlg.h"
#include "tool/ui/TextHistory.h"

#include <cmath>

void cmdMaskedText()
{
    const double scale = _ttof(g_Optbook.drawScale);
    AcGeMatrix3d ucs;
    acedGetCurrentUCS(ucs);
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    ucs.getCoordSystem(origin, xAxis, yAxis, zAxis);
    // The UCS X axis in world coordinates gives the UCS turn. With the UCS at 30 degrees and 15
    // typed, the text is placed at 45.
    const double ucsAngle = std::atan2(xAxis.y, xAxis.x);

    acDocManager->pushResourceHandle(toolmodule::Instance());
    CDhwzDlg dlg;
    if (dlg.DoModal() == IDOK) {
        AcDbTextStyleTable* pTable = nullptr;
        if (acdbHostApplicationServices()->workingDatabase()->getSymbolTable(pTable, AcDb::kForRead) == Acad::eOk) {
            AcDbObjectId style;
            if (pTable->getAt(dlg.m_styleName, style) != Acad::eOk) {
                acutPrintf(L"\n没有找到%ls样式", dlg.m_styleName.GetString());
                // An unknown style does not stop the command: the jigs get a null id.
                style = AcDbObjectId::kNull;
            }
            pTable->close();
            RememberTextHistory(L"text", L"value", dlg.m_content);
            CLayer layer(L"标注", L"标注文字", 1);
            const double rotation = _ttof(dlg.m_angle) * AcGe::kPi / 180 + ucsAngle;
            int placed = 0;
            do {
                AsdkTextJig jig(AcGePoint3d::kOrigin, dlg.m_content, rotation, dlg.m_alignIndex, _ttof(dlg.m_height),
                                scale, style, dlg.m_mask);
                jig.doIt();
                placed = jig.m_placed;
            } while (dlg.m_continuous && placed);
        }
    }
    acDocManager->popResourceHandle();
}
