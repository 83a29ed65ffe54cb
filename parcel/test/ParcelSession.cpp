#include "ParcelSession.h"

#include <filesystem>

#include "ed/AcApDocManager.h"
#include "parcel/app/DocData.h"
#include "parcel/app/ParcelCommands.h"
#include "parcel/app/ParcelModule.h"
#include "testsupport/SuiteTest.h"
#include "win/AcUiDialog.h"

void ParcelSession::SetUp()
{
    BaseSession::SetUp();
    namespace fs = std::filesystem;
    const fs::path installed = suite::InstallRoot() / "Sys";
    fs::copy_file(installed / "LayerConfig.ini", m_root / "Sys" / "LayerConfig.ini",
                  fs::copy_options::overwrite_existing);
    fs::create_directories(m_root / "Sys" / "Customer");
    fs::copy(installed / "Customer" / "地块", m_root / "Sys" / "Customer" / "地块", fs::copy_options::recursive);
    win::ClearDialogData();
    RegisterParcelCommands(parcelmodule::Instance());
    SetUpCurrentDocument();
}

void ParcelSession::TearDown()
{
    RemoveParcelCommands();
    parcelmodule::CloseDialogs();
    // The session drops its documents without telling the reactors, so the entry goes here.
    if (AcApDocument* pDoc = acDocManager->curDocument()) DocVars().documentToBeDestroyed(pDoc);
    BaseSession::TearDown();
}

std::wstring Pick(AcDbObjectId id)
{
    ACHAR buffer[32];
    id.handle().getIntoAsciiBuffer(buffer);
    return L"<handle " + std::wstring(buffer) + L">";
}
