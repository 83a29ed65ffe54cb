#pragma once
// What dialogs 253 and 5250 share: the special-character toolbar docked at the top (resource 240, images
// from Sys\dhwz.bmp; the dialog grows by its height and its controls move down), the buttons' effect on a
// content combo, the height pick and the pick of a text's string from the drawing.
#include "sys/CString.h"
#include "win/AcUiDialog.h"
#include "win/afxcmn.h"
#include "win/afxext.h"

void CreateSpecialToolbar(CDialog* pDialog, CToolBar& toolbar, CImageList& images, bool tooltips);
// A special-character button on the combo's edit selection.
void ApplySpecialToCombo(CComboBox* pBox, UINT command);
// "\n文字高度<%0.2f>:" with the height × the drawing scale; a picked distance ÷ the scale becomes the text.
void PickHeight(CAcUiDialog* pDialog, CString& height);
// Puts the string of a picked text (a masked text, a host text, or the title of a drawing title when
// titles is set) in place of the combo's selection.
void PickTextInto(CAcUiDialog* pDialog, CComboBox* pBox, bool titles);
