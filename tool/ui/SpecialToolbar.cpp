/*
 * Connects the annotation dialogs with the drawing and with the text rules of DhwzModel. The
 * toolbar is built once the dialog's controls exist, because it shifts them down to make room. The
 * picks step out of the dialog between BeginEditorCommand and CompleteEditorCommand, and every
 * such pair must stay matched. Combo edits read the selection, build a new text and then set the
 * caret themselves.
 */
#include "tool/ui/SpecialToolbar.h"

#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "sys/Crt.h"
#include "tool/core/TextStyles.h"
#include "tool/entities/AsdkTmDimEntity.h"
#include "tool/ui/DhwzModel.h"
#include "tool/ui/TextHistory.h"

#include <cstdlib>

void CreateSpecialToolbar(CDialog* pDialog, CToolBar& toolbar, CImageList& images, bool tooltips)
{
    const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP | (tooltips ? CBRS_TOOLTIPS : 0);
    // On failure nothing has been moved yet, so the dialog keeps its plain layout.
    if (!toolbar.CreateEx(pDialog, TBSTYLE_FLAT, style) || !toolbar.LoadToolBar(240)) return;
    CString root;
    GetSoftPath(root);
    HBITMAP bitmap =
        static_cast<HBITMAP>(LoadImage(nullptr, root + L"Sys\\dhwz.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    // Pure white is transparent; without the file the buttons show no images.
    if (images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 16) && bitmap != nullptr) {
        // Add copies the pixels into the image list, cutting the strip into images 16 pixels wide;
        // the CBitmap then deletes the loaded bitmap when it goes out of scope.
        CBitmap strip;
        strip.Attach(bitmap);
        images.Add(&strip, RGB(255, 255, 255));
    }
    // The toolbar does not own the image list, so the caller must keep it alive as long as the
    // toolbar; the dialogs hold both as members.
    toolbar.GetToolBarCtrl().SetImageList(&images);
    toolbar.GetToolBarCtrl().SetHotImageList(&images);
    const CSize size = toolbar.CalcFixedLayout(FALSE, TRUE);
    for (CWnd* pChild = pDialog->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        // The toolbar is already a child of the dialog here and must not be pushed down with the
        // others.
        if (pChild == &toolbar) continue;
        CRect rect;
        pChild->GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its
        // parent's client coordinates.
        pDialog->ScreenToClient(&rect);
        rect.OffsetRect(0, size.cy);
        pChild->MoveWindow(&rect, FALSE);
    }
    CRect window;
    pDialog->GetWindowRect(&window);
    window.bottom += size.cy;
    pDialog->MoveWindow(&window, FALSE);
    CRect client;
    pDialog->GetClientRect(&client);
    toolbar.MoveWindow(0, 0, client.Width(), size.cy);
}

void ApplySpecialToCombo(CComboBox* pBox, UINT command)
{
    // The low word is the start and the high word the end. It is read before SetWindowText, which
    // loses the selection.
    const DWORD sel = pBox->GetEditSel();
    CString text;
    pBox->GetWindowText(text);
    int caret = 0;
    pBox->SetWindowText(ApplySpecialButton(text, LOWORD(sel), HIWORD(sel), command, caret));
    pBox->SetEditSel(caret, caret);
}

void PickHeight(CAcUiDialog* pDialog, CString& height)
{
    pDialog->BeginEditorCommand();
    const double scale = _ttof(g_Optbook.drawScale);
    // With a height of 3.0 at scale 100 the prompt offers 300.00, and a picked distance of 500
    // stores "5.0".
    const CString prompt = hostsys::crtFormat(L"\n文字高度<%0.2f>:", _ttof(height) * scale).c_str();
    ads_real dist = 0;
    if (acedGetDist(nullptr, prompt, &dist) == RTNORM) height = HeightTextOf(dist, scale);
    pDialog->CompleteEditorCommand();
}

void PickTextInto(CAcUiDialog* pDialog, CComboBox* pBox, bool titles)
{
    // Taken before the pick, so the range marked when the button was pressed is the one replaced.
    const DWORD sel = pBox->GetEditSel();
    CString taken;
    // Kept apart from the string because a picked text may be empty: that still replaces the
    // selection, while picking nothing usable only restores it.
    bool found = false;
    PickFromDrawing(pDialog, [&](AcDbEntity* pEnt) {
        if (AcDbText* pText = AcDbText::cast(pEnt)) {
            taken = TextStringOf(pText);
            found = true;
        } else if (AsdkTmDimEntity* pTitle = titles ? AsdkTmDimEntity::cast(pEnt) : nullptr) {
            taken = pTitle->getContent();
            found = true;
        }
    });
    const int start = LOWORD(sel), end = HIWORD(sel);
    if (!found) {
        pBox->SetEditSel(start, end);
        return;
    }
    CString text;
    pBox->GetWindowText(text);
    pBox->SetWindowText(text.Left(start) + taken + text.Mid(end));
    pBox->SetEditSel(start + taken.GetLength(), start + taken.GetLength());
}

void PickFromDrawing(CAcUiDialog* pDialog, const std::function<void(AcDbEntity*)>& take)
{
    pDialog->BeginEditorCommand();
    AcDbObjectId id;
    if (SelectEnt(id, L"\n选择Quillmere文字或CAD文字:", L"", L"") == RTNORM) {
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenObject(pEnt, id, AcDb::kForRead) == Acad::eOk) {
            // The entity is open only during this call, so `take` must copy what it needs and not
            // keep the pointer.
            take(pEnt);
            pEnt->close();
        }
    }
    pDialog->CompleteEditorCommand();
}

// A masked text keeps its own string: its textString answers it.
CString TextStringOf(const AcDbText* pText)
{
    ACHAR* text = pText->textString();
    const CString copy = text;
    // textString hands over an allocated buffer, which is released once the copy exists.
    std::free(text);
    return copy;
}

void FillTextStyles(CComboBox* pBox, AcDbObjectId style, int& index)
{
    if (style.isNull()) style = acdbHostApplicationServices()->workingDatabase()->textstyle();
    const CString styleName = GetTextStyleName(style);
    CStringArray names;
    ListTextStyles(names);
    for (int i = 0; i < names.GetSize(); ++i) {
        pBox->AddString(names[i]);
        // The index is a position in the names, so it fits the combo only if that was empty before
        // and does not sort.
        if (names[i] == styleName) index = i;
    }
}
