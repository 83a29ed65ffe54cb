/*
 * Edits one existing object by its runtime class. The command takes the id handed over or picked,
 * opens the object for read and passes it to the editor whose cast succeeds. Each editor copies
 * the values out, notes the object id, closes the object, asks the user, and only then reopens it
 * by id to write the answers. A cancelled dialog or prompt, or a failed reopening, leaves the
 * object unchanged by the editor.
 */
#include "tool/commands/ObjectEditCommand.h"

#include "base/dict/TextStyle.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTableRecords.h"
#include "ed/AcApDocManager.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "sys/Crt.h"
#include "tool/core/TextStyles.h"
#include "tool/entities/AsdkModusDimEntity.h"
#include "tool/entities/AsdkTmDimEntity.h"
#include "tool/entities/AsdkYcDimEntity.h"
#include "tool/entities/VOText.h"
#include "tool/module/ToolModule.h"
#include "tool/ui/DhwzDlg.h"
#include "tool/ui/TextHistory.h"
#include "tool/ui/TmbzDlg.h"
#include "tool/ui/YcbzDlg.h"
#include "tool/ui/ZfbzDlg.h"

#include <cstdlib>

namespace {

// The dialogs hold numbers as text; 3.14 becomes "3.1", and _ttof turns the text back into a
// number on the way out.
CString OneDecimal(double value) { return hostsys::crtFormat(L"%0.1f", value).c_str(); }

// Enter clears the override, so that the measured value shows again.
void EditDimension(AcDbDimension* pDim)
{
    double measured = 0.0;
    pDim->measurement(measured);
    // The text comes in an allocated buffer, which is copied and then freed here.
    ACHAR* text = pDim->dimensionText();
    CString current = text;
    std::free(text);
    const int decimals = pDim->dimdec();
    // Taken before close(), because the pointer may not be used afterwards.
    const AcDbObjectId id = pDim->objectId();
    pDim->close();
    if (current.IsEmpty()) {
        // An empty override means that the measured value is on show, so the prompt offers that.
        // The format is built first: 2 decimals give "%0.2f", which turns 12.3456 into "12.35".
        const std::wstring format = hostsys::crtFormat(L"%%0.%df", decimals);
        current = hostsys::crtFormat(format.c_str(), measured).c_str();
    }
    ACHAR answer[256] = {0};
    const CString prompt = hostsys::crtFormat(L"\n输入新标注值[回车-复原值]<%ls>:", current.GetString()).c_str();
    // The first argument 0 lets a space end the input, so the new text cannot contain one. Enter
    // returns RTNORM with an empty answer, which goes on to be written, while a cancel stops here.
    if (acedGetString(0, prompt, answer) != RTNORM) return;
    AcDbDimension* pWrite = nullptr;
    if (acdbOpenObject(pWrite, id, AcDb::kForWrite) != Acad::eOk) return;
    pWrite->setDimensionText(answer);
    pWrite->close();
}

// Copies the text's properties into the dialog that also makes new texts, and writes them back
// after OK. The pointer passed in is closed here and is invalid for the caller afterwards.
void EditText(VOText* pText)
{
    CDhwzDlg dlg;
    dlg.m_editMode = 1;
    ACHAR* text = pText->textString();
    dlg.m_content = text;
    std::free(text);
    AcDbObjectId style;
    pText->textstyle(style);
    const CString styleName = GetTextStyleName(style);
    CStringArray names;
    ListTextStyles(names);
    // The dialog wants the style as its position in the list of names; without a match its own
    // preset index stays.
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i] == styleName) dlg.m_styleIndex = i;
    short mode = 0;
    pText->allMode(mode);
    dlg.m_alignIndex = mode;
    pText->getScreenBack(dlg.m_mask);
    // The entity keeps radians and the dialog shows degrees: kPi / 2 appears as "90.0". The
    // reverse conversion is made before setRotation.
    dlg.m_angle = OneDecimal(pText->rotation() * 180 / AcGe::kPi);
    double height = 0.0;
    pText->height(height);
    dlg.m_height = OneDecimal(height);
    const AcDbObjectId id = pText->objectId();
    pText->close();
    if (dlg.DoModal() != IDOK) return;
    VOText* pWrite = nullptr;
    if (acdbOpenObject(pWrite, id, AcDb::kForWrite) != Acad::eOk) return;
    pWrite->setTextString(dlg.m_content);
    pWrite->setTextStyle(FindTextStyleId(dlg.m_styleName));
    pWrite->setScreenBack(dlg.m_mask);
    pWrite->setAllMode(short(dlg.m_alignIndex));
    pWrite->setRotation(_ttof(dlg.m_angle) * AcGe::kPi / 180);
    pWrite->setHeight(_ttof(dlg.m_height));
    pWrite->close();
}

// Works like EditText for a title with two lines of text, each with its own height and style. It
// closes the title that it is given.
void EditTitle(AsdkTmDimEntity* pTitle)
{
    CTmbzDlg dlg;
    dlg.m_remember = 0;
    dlg.m_titleHeight = OneDecimal(pTitle->getTextHeight());
    dlg.m_scaleHeight = OneDecimal(pTitle->getScaleTextHeight());
    dlg.m_title = pTitle->getContent();
    dlg.m_scaleText = pTitle->getScaleContent();
    dlg.m_titleType = pTitle->getDimType();
    // The dialog knows styles by name, so the ids become names here and are looked up again after
    // OK.
    dlg.m_titleStyleName = GetTextStyleName(pTitle->getStyleId());
    dlg.m_scaleStyleName = GetTextStyleName(pTitle->getScaleStyleId());
    dlg.m_showScale = pTitle->getShowScale();
    const AcDbObjectId id = pTitle->objectId();
    pTitle->close();
    if (dlg.DoModal() != IDOK) return;
    AsdkTmDimEntity* pWrite = nullptr;
    if (acdbOpenObject(pWrite, id, AcDb::kForWrite) != Acad::eOk) return;
    AcDbObjectId titleStyle, scaleStyle;
    GetTextStyleId(dlg.m_titleStyleName, titleStyle);
    GetTextStyleId(dlg.m_scaleStyleName, scaleStyle);
    pWrite->setTextHeight(_ttof(dlg.m_titleHeight));
    pWrite->setScaleTextHeight(_ttof(dlg.m_scaleHeight));
    pWrite->setContent(dlg.m_title);
    pWrite->setScaleContent(dlg.m_scaleText);
    pWrite->setDimType(short(dlg.m_titleType));
    pWrite->setStyleId(titleStyle);
    pWrite->setScaleStyleId(scaleStyle);
    pWrite->setShowScale(dlg.m_showScale);
    pWrite->close();
}

// Unlike the title, a note passes its style to the dialog as an id, so no lookup by name is
// needed. The text lines go over as a whole array and replace the old ones on OK.
void EditNote(AsdkModusDimEntity* pNote)
{
    CZfbzDlg dlg;
    dlg.m_remember = 0;
    dlg.m_textPosition = pNote->getDimType();
    dlg.m_styleId = pNote->getStyleId();
    dlg.m_height = OneDecimal(pNote->getTextHeight());
    pNote->getContents(dlg.m_lines);
    const AcDbObjectId id = pNote->objectId();
    pNote->close();
    if (dlg.DoModal() != IDOK) return;
    AsdkModusDimEntity* pWrite = nullptr;
    if (acdbOpenObject(pWrite, id, AcDb::kForWrite) != Acad::eOk) return;
    pWrite->setTextHeight(_ttof(dlg.m_height));
    pWrite->setContents(dlg.m_lines);
    pWrite->setStyleId(dlg.m_styleId);
    pWrite->setDimType(short(dlg.m_textPosition));
    pWrite->close();
}

// The note is closed while the dialog runs: its button "增加引注点" edits it itself.
void EditLeader(AsdkYcDimEntity* pNote)
{
    CYcbzDlg dlg;
    dlg.m_remember = 0;
    dlg.m_arrowSize = OneDecimal(pNote->getJtHeight());
    dlg.m_textHeight = OneDecimal(pNote->getTextHeight());
    dlg.m_topText = pNote->getTopContent();
    dlg.m_bottomText = pNote->getBottomContent();
    dlg.m_arrowStyle = pNote->getJtType();
    dlg.m_styleId = pNote->getStyleId();
    // The two points and the id are only handed to the dialog; the block after OK writes neither
    // point back, just sizes, texts, style and arrow type.
    dlg.m_firstPoint = pNote->getFirstPt();
    dlg.m_elbow = pNote->getSecondPt();
    dlg.m_entityId = pNote->objectId();
    pNote->close();
    if (dlg.DoModal() != IDOK) return;
    AsdkYcDimEntity* pWrite = nullptr;
    if (acdbOpenObject(pWrite, dlg.m_entityId, AcDb::kForWrite) != Acad::eOk) return;
    pWrite->setJtHeight(_ttof(dlg.m_arrowSize));
    pWrite->setTextHeight(_ttof(dlg.m_textHeight));
    pWrite->setTopContent(dlg.m_topText);
    pWrite->setBottomContent(dlg.m_bottomText);
    pWrite->setStyleId(dlg.m_styleId);
    pWrite->setJtType(short(dlg.m_arrowStyle));
    pWrite->close();
}

}  // namespace

void cmdObjectEdit()
{
    acDocManager->pushResourceHandle(toolmodule::Instance());
    // An id handed over by another part of the program skips the prompt. If nothing is picked
    // either, the id stays null and the opening below is not tried.
    if (g_Optbook.pickedEntity.isNull()) {
        AcDbObjectId picked;
        if (SelectEnt(picked, L"\n选择要编辑的物体", L"", L"") == RTNORM) g_Optbook.pickedEntity = picked;
    }
    AcDbEntity* pEnt = nullptr;
    if (!g_Optbook.pickedEntity.isNull() && acdbOpenObject(pEnt, g_Optbook.pickedEntity, AcDb::kForRead) == Acad::eOk) {
        // Each editor closes the object before its dialog or prompt, so that it can reopen it for write.
        if (AcDbDimension* pDim = AcDbDimension::cast(pEnt))
            EditDimension(pDim);
        else if (VOText* pText = VOText::cast(pEnt))
            EditText(pText);
        else if (AsdkTmDimEntity* pTitle = AsdkTmDimEntity::cast(pEnt))
            EditTitle(pTitle);
        else if (AsdkModusDimEntity* pNote = AsdkModusDimEntity::cast(pEnt))
            EditNote(pNote);
        else if (AsdkYcDimEntity* pLeader = AsdkYcDimEntity::cast(pEnt))
            EditLeader(pLeader);
        else
            pEnt->close();
    }
    // If it stayed set, the next run would skip the prompt and edit this same object again.
    g_Optbook.pickedEntity = AcDbObjectId::kNull;
    acDocManager->popResourceHandle();
}
