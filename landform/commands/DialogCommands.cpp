// The commands that show landform's dialogs, with the module's resources current while they are open.
#include "landform/module/LandformModule.h"
#include "landform/commands/Commands.h"
#include "landform/ui/ReadLsdFileDlg.h"

void ReadPointFile(int natural)
{
    landformmodule::ResourceScope resources;
    CReadLsdFileDlg dialog;
    if (!natural) dialog.m_natural = 0;
    dialog.DoModal();
}
