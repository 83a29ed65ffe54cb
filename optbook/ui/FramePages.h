#pragma once
// Module-wide state of the frame dialog: its two pages, which outlive their windows so that the frame
// command reads their values after the dialog has closed, and the objects the bar previews put on display.
#include <memory>

class AcDbBlockReference;
class AcDbDatabase;
class CBztkDlg;
class CTkfaDlg;

extern CBztkDlg* g_pBztkDlg;
extern CTkfaDlg* g_pTkfaDlg;

// Destroys both pages (their windows first, when they still have them).
void DestroyFramePages();

// A bar drawing read for the preview and the reference (in no drawing) that shows its model space.
void KeepBarPreview(std::unique_ptr<AcDbDatabase> db, std::unique_ptr<AcDbBlockReference> ref);
// Deletes the bar previews' references and side databases (once no view shows them).
void ReleaseBarPreviews();
// The same, and the side databases of the module's preview controls (once the dialog has closed).
void ReleaseFramePreviews();
// The number of bar previews kept.
int BarPreviewCount();
