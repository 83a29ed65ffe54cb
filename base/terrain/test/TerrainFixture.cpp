/*
 * Records what a terrain build sends to its host and gives each test its own working folder. SetUp
 * installs the fixture's host and changes directory; TearDown undoes both, so no pointer to the
 * host outlives the fixture. planeSpots takes its heights from planeZ, which lets tests check
 * interpolated heights against the same formula.
 */
#include "base/terrain/test/TerrainFixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "testsupport/SuiteTest.h"

void RecordingHost::commandLine(const CString& text)
{
    // An empty failOn must be ruled out first, since an empty string is found in any text. Text
    // that triggers the failure is not added to printed.
    if (!failOn.empty() && text.str().find(failOn) != std::wstring::npos) throw std::runtime_error("host failure");
    printed += text.str();
}

void RecordingHost::messageBox(const CString& text) { boxes.push_back(text.str()); }

bool RecordingHost::startTransaction()
{
    events.push_back(hasDocument ? "start" : "none");
    return hasDocument;
}

void TerrainTest::SetUp()
{
    dtm::setTerrainHost(&host);
    m_oldDir = std::filesystem::current_path();
    std::filesystem::current_path(suite::TestDir());
}

void TerrainTest::TearDown()
{
    std::filesystem::current_path(m_oldDir);
    dtm::setTerrainHost(nullptr);
}

std::string TerrainTest::logFile() const
{
    std::ifstream in(suite::TestDir() / "FastError.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

double planeZ(double x, double y) { return 0.03125 * x - 0.0625 * y + 12.5; }

AcGePoint3dArray planeSpots(int n, double size, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> coordinate(0.0, size);
    AcGePoint3dArray spots;
    for (int i = 0; i < n; ++i) {
        double x = coordinate(random), y = coordinate(random);
        spots.append(AcGePoint3d(x, y, planeZ(x, y)));
    }
    return spots;
}
