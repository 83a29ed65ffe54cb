#pragma once
// What the annotation dialogs share: the special-character toolbar docked at the top (resource 240, images
// from Sys\dhwz.bmp; the dialog grows by its height and its controls move down), the buttons' effect on a
// content combo, the height pick, the pick of a text from the drawing and the text style list.
#include "db/AcDbObjectId.h"
#include "sys/CString.h"
#include "win/AcUiDialog.h"
#include "win/afxcmn.h"
#include "win/afxext.h"

#include <functional>

class AcDbEntity;
class AcDbText;

void CreateSpecialToolbar(CDialog* pDialog, CToolBar& toolbar, CImageList& images, bool tooltips);
// A special-character button on the combo's edit selection.
void ApplySpecialToCombo(CComboBox* pBox, UINT command);
// "\n文字高度<%0.2f>:" with the height × the drawing scale; a picked distance ÷ the scale becomes the text.
void PickHeight(CAcUiDialog* pDialog, CString& height);
// Puts the string of a picked text (a masked text, a host text, or the title of a drawing title when
// titles is set) in place of the combo's selection.
void PickTextInto(CAcUiDialog* pDialog, CComboBox* pBox, bool titles);
// Picks an entity ("\n选择Quillmere文字或CAD文字:") with the dialog out of the way and hands it, open for read,
// to `take`; nothing is handed on when nothing was picked or it cannot be opened.
void PickFromDrawing(CAcUiDialog* pDialog, const std::function<void(AcDbEntity*)>& take);
// The string of a host or masked text (a masked text answers its own).
CString TextStringOf(const AcDbText* pText);
// Lists the drawing's text styles in the combo; `index` becomes the position of `style` (the current text
// style where it is null) when it is listed, and stays as it was otherwise.
void FillTextStyles(CComboBox* pBox, AcDbObjectId style, int& index);
