// Test plug-in linked against optbook and base: reads the label decimals through GetBzWs, shows and writes
// the per-drawing entries, and lists the drawing's layers and the settings the dialogs change.
#include "base/dict/DrawingDict.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbTexts.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbXrecord.h"
#include "ed/AcEdCommandStack.h"
#include "ed/acedads.h"
#include "ed/acrx.h"
#include "ge/AcGeConstants.h"
#include "optbook/OptbookExport.h"

#include <cstdlib>
#include <string>

namespace {

bool AskText(const wchar_t* prompt, CString& text)
{
    ACHAR buffer[256] = {0};
    // The first argument lets the answer contain spaces, so Enter alone ends it. A cancel returns
    // false and leaves the text as it was.
    if (acedGetString(1, prompt, buffer, 256) != RTNORM) return false;
    text = buffer;
    return true;
}

void ShowBzWs()
{
    // Starts at -1 so that a value left unset by GetBzWs would show up in the output.
    int decimals = -1;
    GetBzWs(decimals);
    acutPrintf(L"\nBZWS %d", decimals);
}

// Every item of the record "dictionary/key": "ENTRY <type> <value>" per item, "ENTRY NONE" without one.
void ShowEntry()
{
    CString dictName, key;
    // A cancelled prompt prints nothing at all, which differs from ENTRY NONE for a record that
    // was not found.
    if (!AskText(L"\n词典: ", dictName) || !AskText(L"\n关键字: ", key)) return;
    AcDbDictionary* pNamed = nullptr;
    acdbHostApplicationServices()->workingDatabase()->getNamedObjectsDictionary(pNamed, AcDb::kForRead);
    AcDbObjectId subId, recordId;
    AcDbDictionary* pSub = nullptr;
    AcDbXrecord* pRecord = nullptr;
    // The open is tried just when the lookup succeeded, so subId is valid there and pSub is usable
    // exactly when found is true. The parent can be closed as soon as the child is open.
    bool found =
        pNamed->getAt(dictName, subId) == Acad::eOk && acdbOpenObject(pSub, subId, AcDb::kForRead) == Acad::eOk;
    pNamed->close();
    if (found) {
        found =
            pSub->getAt(key, recordId) == Acad::eOk && acdbOpenObject(pRecord, recordId, AcDb::kForRead) == Acad::eOk;
        // Closed in this branch because pSub was not opened when the first step failed.
        pSub->close();
    }
    if (!found) {
        acutPrintf(L"\nENTRY NONE");
        return;
    }
    resbuf* chain = nullptr;
    // Hands out a chain of its own that the caller must release, so the record can be closed
    // before the items are walked.
    pRecord->rbChain(&chain);
    pRecord->close();
    for (resbuf* item = chain; item; item = item->rbnext) {
        // The type code decides which member of the value union is valid: 1070 an integer, 1040 a
        // real, 1 a string. Other types show their code alone. A real 500 prints as 500.0.
        if (item->restype == 1070)
            acutPrintf(L"\nENTRY 1070 %d", item->resval.rint);
        else if (item->restype == 1040)
            acutPrintf(L"\nENTRY 1040 %.1f", item->resval.rreal);
        else if (item->restype == 1)
            acutPrintf(L"\nENTRY 1 %ls", item->resval.rstring);
        else
            acutPrintf(L"\nENTRY %d", item->restype);
    }
    acutRelRb(chain);
}

// A text entry as base writes its drawing parameters.
void WriteTextEntry()
{
    CString dictName, key, value;
    // The prompts stop at the first cancel, so an incomplete answer writes nothing. The value goes
    // first in the call although it is asked for last.
    if (AskText(L"\n词典: ", dictName) && AskText(L"\n关键字: ", key) && AskText(L"\n内容: ", value))
        dist_dwg_WriteDiction(value, dictName, key);
}

// "LAYER <name> <on|off> <colour>" for every layer, the colour as "r,g,b" or its index.
void ShowLayers()
{
    AcDbLayerTable* pTable = nullptr;
    acdbHostApplicationServices()->workingDatabase()->getLayerTable(pTable, AcDb::kForRead);
    AcDbLayerTableIterator* pIter = nullptr;
    pTable->newIterator(pIter);
    for (; !pIter->done(); pIter->step()) {
        AcDbLayerTableRecord* pLayer = nullptr;
        // A layer that cannot be opened is passed over; the loop header still steps the iterator.
        if (pIter->getRecord(pLayer, AcDb::kForRead) != Acad::eOk) continue;
        const ACHAR* name = nullptr;
        pLayer->getName(name);
        AcCmColor color = pLayer->color();
        CString colorText;
        // True for a true colour, which has no index of its own and is shown by its three
        // components.
        if (color.isByColor())
            colorText.Format(L"%d,%d,%d", color.red(), color.green(), color.blue());
        else
            colorText.Format(L"%d", color.colorIndex());
        // The name points into the layer record, so it has to be printed before the close.
        acutPrintf(L"\nLAYER %ls %ls %ls", name, pLayer->isOff() ? L"off" : L"on", colorText.GetString());
        pLayer->close();
    }
    // The iterator belongs to the caller, unlike the table, which is closed and not deleted.
    delete pIter;
    pTable->close();
}

// Prints the shared g_Optbook as it stands in memory, so a script sees what a dialog left there.
void ShowSettings()
{
    acutPrintf(L"\nXTCS [%ls] [%ls] %d", g_Optbook.drawScale.GetString(), g_Optbook.textHeight.GetString(),
               g_Optbook.unitConversion);
    for (int g = 0; g < g_Optbook.shortcutGroups.GetSize(); ++g) {
        const CShortCutKeyGroup& group = g_Optbook.shortcutGroups[g];
        // The aliases are read with the index of the commands, so both arrays of a group must have
        // the same length and order.
        for (int c = 0; c < group.commands.GetSize(); ++c)
            acutPrintf(L"\nKEY %ls %ls %ls", group.groupName.GetString(), group.aliases[c].GetString(),
                       group.commands[c].GetString());
    }
}

// "LINE x1,y1 x2,y2 <layer>", "PLINE x,y … <layer>", "INSERT <block> x,y sx,sy <degrees> <layer>" and "TEXT <text> x,y <height> <h> <v> <layer>" for the entities of model space.
void ShowEntities()
{
    AcDbBlockTable* pTable = nullptr;
    acdbHostApplicationServices()->workingDatabase()->getBlockTable(pTable, AcDb::kForRead);
    AcDbBlockTableRecord* pSpace = nullptr;
    pTable->getAt(ACDB_MODEL_SPACE, pSpace, AcDb::kForRead);
    pTable->close();
    AcDbBlockTableRecordIterator* pIter = nullptr;
    pSpace->newIterator(pIter);
    for (; !pIter->done(); pIter->step()) {
        AcDbEntity* pEnt = nullptr;
        if (pIter->getEntity(pEnt, AcDb::kForRead) != Acad::eOk) continue;
        // The layer name is a copy that the caller frees, which happens below for entities of
        // every kind, printed or not.
        ACHAR* layer = pEnt->layer();
        // A cast gives null for an entity of another class, so the chain picks the first kind that
        // fits. %g keeps six significant digits: 250000 prints in full, 1000000 as 1e+06.
        if (AcDbLine* pLine = AcDbLine::cast(pEnt)) {
            acutPrintf(L"\nLINE %g,%g %g,%g %ls", pLine->startPoint().x, pLine->startPoint().y, pLine->endPoint().x,
                       pLine->endPoint().y, layer);
        } else if (AcDbPolyline* pPline = AcDbPolyline::cast(pEnt)) {
            CString points;
            for (unsigned i = 0; i < pPline->numVerts(); ++i) {
                AcGePoint2d p;
                pPline->getPointAt(i, p);
                CString point;
                point.Format(L" %g,%g", p.x, p.y);
                points += point;
            }
            acutPrintf(L"\nPLINE%ls %ls", points.GetString(), layer);
        } else if (AcDbBlockReference* pRef = AcDbBlockReference::cast(pEnt)) {
            AcDbBlockTableRecord* pBlock = nullptr;
            // Stays in the row when the block definition cannot be opened; pBlock is then null and
            // is not closed below.
            const ACHAR* name = L"?";
            if (acdbOpenObject(pBlock, pRef->blockTableRecord(), AcDb::kForRead) == Acad::eOk) pBlock->getName(name);
            // The name belongs to the open block, hence the close after printing. The rotation is
            // stored in radians, so a quarter turn prints as 90.
            acutPrintf(L"\nINSERT %ls %g,%g %g,%g %g %ls", name, pRef->position().x, pRef->position().y,
                       pRef->scaleFactors().sx, pRef->scaleFactors().sy, pRef->rotation() * 180 / AcGe::kPi,
                       layer);
            if (pBlock) pBlock->close();
        } else if (AcDbText* pText = AcDbText::cast(pEnt)) {
            // Justified text is anchored at its alignment point. Centred and top-aligned text of
            // height 3 shows as "3 1 3".
            acutPrintf(L"\nTEXT %ls %g,%g %g %d %d %ls", pText->textStringConst(), pText->alignmentPoint().x,
                       pText->alignmentPoint().y, pText->height(), int(pText->horizontalMode()),
                       int(pText->verticalMode()), layer);
        }
        std::free(layer);
        pEnt->close();
    }
    delete pIter;
    pSpace->close();
}

struct TestCommand {
    const wchar_t* name;
    AcRxFunctionPtr handler;
};

// The one list behind both adding and removing commands; a new entry here needs no other change.
const TestCommand kCommands[] = {{L"K37_TOBZWS", ShowBzWs},         {L"K37_TOENTRY", ShowEntry},
                                 {L"K37_TOTEXT", WriteTextEntry},   {L"K37_TOLAYERS", ShowLayers},
                                 {L"K37_TOSETTINGS", ShowSettings}, {L"K37_TOENTS", ShowEntities}};

}  // namespace

// The host looks this function up by its plain name, so it needs C linkage and must stay visible
// in the shared library.
extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    for (const TestCommand& command : kCommands) {
        // The global name is the local one with an underscore, so K37_TOENTS also runs as
        // _K37_TOENTS. Removal goes by the global name and must build it the same way.
        std::wstring global = std::wstring(L"_") + command.name;
        if (msg == AcRx::kInitAppMsg)
            acedRegCmds->addCommand(L"ASDKKESTRA", global.c_str(), command.name,
                                    ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, command.handler);
        else if (msg == AcRx::kUnloadAppMsg)
            acedRegCmds->removeCmd(L"ASDKKESTRA", global.c_str());
    }
    // Allows the host to unload the plug-in later, which it otherwise refuses.
    if (msg == AcRx::kInitAppMsg) acrxUnlockApplication(appId);
    return AcRx::kRetOK;
}
