#include "EdFixture.h"

#include "ed/AcApDocManager.h"
#include "ed/HostScript.h"
#include "ed/internal/Prompt.h"
#include "ed/internal/SysVars.h"

void EdTest::SetUp() {
    hostscript::clearInput();
    hostscript::takeTranscript();
    hostscript::resetScriptError();
    edhost::SysVars::instance().reset();
    acDocManager->reset();
    edhost::lastPoint() = AcGePoint3d(0, 0, 0);
}

void EdTest::TearDown() {
    hostscript::clearInput();
    hostscript::resetScriptError();
}

bool EdTest::run(const std::vector<std::wstring>& lines) {
    hostscript::feed(lines);
    return hostscript::runScript();
}

std::wstring EdTest::transcript() { return hostscript::takeTranscript(); }
