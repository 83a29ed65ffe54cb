// K37_SZDY: the species of a selection renamed in the dialog.
#include "ed/acedads.h"
#include "green/commands/Commands.h"
#include "green/module/GreenModule.h"
#include "green/plan/SpeciesRows.h"
#include "green/ui/SzdyDlg.h"

void cmdDefineSpecies()
{
    SpeciesRowArray rows;
    CollectSpeciesRows(rows, 1, 0);
    if (rows.GetSize() == 0) {
        acutPrintf(_T("\n没有树种"));
        return;
    }
    greenmodule::ResourceScope resources;
    CSzdyDlg::RegisterTemplate(greenmodule::Instance());
    CSzdyDlg dialog(rows);
    dialog.DoModal();
}
