#pragma once
// The road session with the installed layer standard and streetnet's command table registered, so that tests run the commands through the
// host's script input.
#include <filesystem>
#include <string>
#include <vector>

#include "RoadTestSupport.h"
#include "app/StreetnetCommands.h"
#include "sys/Utf8.h"
#include "testsupport/SuiteTest.h"

class RoadCommandSession : public RoadSession {
protected:
    void SetUp() override
    {
        RoadSession::SetUp();
        std::filesystem::copy_file(suite::InstallRoot() / "Sys" / "LayerConfig.ini", m_root / "Sys" / "LayerConfig.ini",
                                   std::filesystem::copy_options::overwrite_existing);
        RegisterStreetnetCommands(nullptr);
    }
    void TearDown() override
    {
        RemoveStreetnetCommands();
        RoadSession::TearDown();
    }
    void RunOk(const std::vector<std::wstring>& lines) { ASSERT_TRUE(Run(lines)) << hostsys::toUtf8(Transcript()); }
};
