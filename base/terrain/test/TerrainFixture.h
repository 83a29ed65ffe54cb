#pragma once
// Terrain tests run with a recording host (command line, message boxes, transactions) and inside
// their own folder, where the build's log file lands.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ge/AcGe.h"
#include "base/terrain/DTMTriangle.h"
#include "base/terrain/TerrainHost.h"

class RecordingHost : public dtm::TerrainHost {
public:
    void commandLine(const CString& text) override;
    void messageBox(const CString& text) override;
    bool startTransaction() override;
    void endTransaction() override { events.push_back("end"); }
    void abortTransaction() override { events.push_back("abort"); }

    std::wstring printed;
    std::vector<std::wstring> boxes;
    std::vector<std::string> events;  // "start", "end", "abort"
    bool hasDocument = true;
    // Command-line text that makes the host throw, to drive the build's failure path.
    std::wstring failOn;
};

class TerrainTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string logFile() const;  // contents of FastError.txt, "" when missing

    RecordingHost host;

private:
    std::filesystem::path m_oldDir;
};

// z of the plane every oracle samples.
double planeZ(double x, double y);
// n spot heights spread over [0, size)² on the plane, from a fixed seed.
AcGePoint3dArray planeSpots(int n, double size, unsigned seed);
