#pragma once
// The road session with the installed layer standard and streetnet's command table registered, so that tests run the commands through the
// host's script input.
#include <filesystem>
#include <string>
#include <vector>

#include "streetnet/test/RoadTestSupport.h"
#include "streetnet/app/StreetnetCommands.h"
#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "sys/Utf8.h"
#include "testsupport/SuiteTest.h"
#include "streetnet/ui/RoadDrawDlg.h"
#include "win/Resources.h"

class RoadCommandSession : public RoadSession {
protected:
    void SetUp() override
    {
        RoadSession::SetUp();
        std::filesystem::copy_file(suite::InstallRoot() / "Sys" / "LayerConfig.ini", m_root / "Sys" / "LayerConfig.ini",
                                   std::filesystem::copy_options::overwrite_existing);
        plugin::RegisterCommands(STREETNET_COMMAND_GROUP, kStreetnetCommands, nullptr);
        RegisterRoadDrawResources(nullptr);
        win::ClearDialogData();
    }
    void TearDown() override
    {
        plugin::RemoveCommands(STREETNET_COMMAND_GROUP, kStreetnetCommands);
        win::UnregisterResources(nullptr);
        RoadSession::TearDown();
    }
    void RunOk(const std::vector<std::wstring>& lines) { ASSERT_TRUE(Run(lines)) << hostsys::toUtf8(Transcript()); }
    // Every entity of the drawing in creation order, open for read.
    template <class F>
    static void Walk(F f)
    {
        ads_name name;
        for (int rc = acdbEntNext(nullptr, name); rc == RTNORM; rc = acdbEntNext(name, name)) {
            AcDbObjectId id;
            acdbGetObjectId(id, name);
            AcDbEntity* pEnt = nullptr;
            if (acdbOpenObject(pEnt, id, AcDb::kForRead) != Acad::eOk) continue;
            f(pEnt, id);
            pEnt->close();
        }
    }
};
