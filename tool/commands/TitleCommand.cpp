/*
 * Shows the title dialog once, resolves the two style names and then starts one placement jig
 * after another with the same values. Unlike the masked text command it has no switch for
 * repeating: the loop ends when a jig places nothing.
 */
#include "tool/commands/TitleCommand.h"

#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTables.h"
#include "ed/AcApDocManager.h"
#include "sys/Crt.h"
#include "tool/entities/PlacementJigs.h"
#include "tool/module/ToolModule.h"
#include "tool/ui/TextHistory.h"
#include "tool/ui/TmbzDlg.h"

void cmdTitle()
{
    acDocManager->pushResourceHandle(toolmodule::Instance());
    CTmbzDlg dlg;
    if (dlg.DoModal() == IDOK) {
        CLayer layer(L"标注", L"符号标注", 1);
        AcDbTextStyleTable* pTable = nullptr;
        if (acdbHostApplicationServices()->workingDatabase()->getSymbolTable(pTable, AcDb::kForRead) == Acad::eOk) {
            AcDbObjectId titleStyle, scaleStyle;
            // A name that is not in the table gives a null id without a message, and the title is
            // still offered for placing.
            if (pTable->getAt(dlg.m_titleStyleName, titleStyle) != Acad::eOk) titleStyle = AcDbObjectId::kNull;
            if (pTable->getAt(dlg.m_scaleStyleName, scaleStyle) != Acad::eOk) scaleStyle = AcDbObjectId::kNull;
            // The table is needed only for the two lookups and is closed before the user starts to
            // drag.
            pTable->close();
            RememberTextHistory(L"tmtext", L"value", dlg.m_title);
            const double scale = _ttof(g_Optbook.drawScale);
            int placed = 0;
            do {
                AsdkTmDimJig jig(AcGePoint3d::kOrigin, dlg.m_title, dlg.m_scaleText, _ttof(dlg.m_titleHeight), scale,
                                 _ttof(dlg.m_scaleHeight), titleStyle, scaleStyle, dlg.m_titleType, dlg.m_showScale);
                jig.doIt();
                placed = jig.m_placed;
            } while (placed);
        }
    }
    acDocManager->popResourceHandle();
}
