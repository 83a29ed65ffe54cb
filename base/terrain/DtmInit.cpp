// The terrain build: break lines prepared and filtered, the final constrained triangulation, its
// triangles appended to the caller's list, inside a transaction of the current document.
#include <cmath>
#include <vector>

#include "base/terrain/CMyTin.h"
#include "base/terrain/ESMessage.h"
#include "base/terrain/ProgressPrinter.h"
#include "base/terrain/TerrainHost.h"
#include "base/terrain/internal/CdtBuild.h"
#include "base/terrain/internal/SegmentCrossings.h"
#include "base/terrain/internal/Containment.h"

namespace {

// Break lines are pulled back this far at each end, so that lines meeting at an end do not touch.
const double kShortening = 0.001;

bool finite(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

dtm::Segment3 shortened(const DTMSegment& s)
{
    AcGeVector3d direction = (s.m_ptEnd - s.m_ptStart).normal();
    return {dtm::toXyz(s.m_ptStart + direction * kShortening), dtm::toXyz(s.m_ptEnd - direction * kShortening)};
}

class PercentSteps : public dtm::BuildProgress {
public:
    explicit PercentSteps(ProgressPrinter& printer) : m_printer(printer) {}
    void element(std::size_t j, std::size_t n) override { m_printer.step(static_cast<int>(100.0 * j / n)); }

private:
    ProgressPrinter& m_printer;
};

class AppendTriangles : public dtm::FaceSink {
public:
    explicit AppendTriangles(AcArray<DTMTriangle>& triangles) : m_triangles(triangles) {}
    void reserve(std::size_t faces) override
    {
        m_triangles.setPhysicalLength(m_triangles.length() + static_cast<int>(faces));
    }
    void face(const dtm::Xyz& a, const dtm::Xyz& b, const dtm::Xyz& c) override
    {
        m_triangles.append(
            DTMTriangle(AcGePoint3d(a.x, a.y, a.z), AcGePoint3d(b.x, b.y, b.z), AcGePoint3d(c.x, c.y, c.z)));
    }

private:
    AcArray<DTMTriangle>& m_triangles;
};

// Ends the transaction when the build succeeded and aborts it on every other way out.
class BuildTransaction {
public:
    BuildTransaction() : m_active(dtm::terrainHost().startTransaction()) {}
    ~BuildTransaction()
    {
        if (m_active) dtm::terrainHost().abortTransaction();
    }
    void end()
    {
        if (m_active) dtm::terrainHost().endTransaction();
        m_active = false;
    }

private:
    bool m_active;
};

void runPhases(std::vector<dtm::Segment3>& segments, const AcGePoint3dArray& points, PercentSteps& steps,
               AcArray<DTMTriangle>& triangles)
{
    dtm::dropCrossingSegments(segments, steps);

    std::vector<dtm::Xyz> spots;
    spots.reserve(points.length());
    for (int j = 0; j < points.length(); ++j) {
        steps.element(j, points.length());
        if (finite(points[j])) spots.push_back(dtm::toXyz(points[j]));
    }

    AppendTriangles out(triangles);
    try {
        dtm::triangulate(segments, spots, steps, out);
    } catch (const dtm::ConstraintsCross&) {
        throw ESMessage(3, L"出现交叉的约束边，无法初始化三角网", -1);
    }
}

void build(const AcGePoint3dArray& points, const AcArray<DTMSegment>& breakLines, AcArray<DTMTriangle>& triangles)
{
    // Coordinates that are not finite numbers would corrupt the triangulation; such input is
    // left out with one message.
    int skipped = 0;
    std::vector<dtm::Segment3> segments;
    segments.reserve(breakLines.length());
    for (const DTMSegment& s : breakLines) {
        if (finite(s.m_ptStart) && finite(s.m_ptEnd))
            segments.push_back(shortened(s));
        else
            ++skipped;
    }
    for (const AcGePoint3d& p : points)
        if (!finite(p)) ++skipped;
    if (skipped > 0) {
        CString message;
        message.Format(L"\n%d个高程点或约束边的坐标不是有效数值，已跳过", skipped);
        dtm::terrainHost().commandLine(message);
    }

    ProgressPrinter progress(1, 100, L"正在构建设计三角网", true, 4.0);
    PercentSteps steps(progress);
    // The line ends at 100 % however the build ends.
    try {
        runPhases(segments, points, steps, triangles);
    } catch (...) {
        progress.finish();
        throw;
    }
    progress.finish();
}

}  // namespace

bool Init(const AcGePoint3dArray& points, const AcArray<DTMSegment>& breakLines, AcArray<DTMTriangle>& triangles)
{
    BuildTransaction transaction;
    try {
        build(points, breakLines, triangles);
        transaction.end();
        return true;
    } catch (const ESMessage& error) {
        error.report();
    } catch (...) {
        ESMessage(1, L"错误", 1).report();
    }
    return false;
}
