#pragma once
// What the library dialogs of both plug-ins do alike around the frame they host: placing it on its
// placeholder and answering their tool bar's tip requests.
#include "win/afxext.h"

// Creates the frame as the dialog's child (a white class of its own, 300 by 300, shown); false (the object
// left to the caller) when the window could not be made.
bool CreateHostedFrame(CWnd& dialog, CFrameWnd& frame);

// Lays the tool bar along the dialog's top at its own height, moves every other child down by that height
// and grows the dialog by it.
void MakeRoomForToolBar(CWnd& dialog, CToolBar& bar);

// Moves the frame onto the placeholder: from two pixels left of it to two beyond the right edge and down to
// the bottom of the area (the dialog's client rectangle, or its window rectangle in client coordinates);
// then the frame and its child frame lay out again.
void PlaceFrameOnPlaceholder(CWnd& dialog, UINT placeholderId, CFrameWnd* frame, CFrameWnd* child, const CRect& area,
                             BOOL repaint);

// Answers a tool tip's TTN_NEEDTEXTW with the text of the button's string resource after its line break
// ("prompt\ntip"); without a line break the tip is the whole text, or nothing when wholeWithoutBreak is
// false. The tip window is raised above the others. False for a request of no button.
BOOL AnswerToolTip(NMHDR* header, CString text, bool wholeWithoutBreak, LRESULT* result);
