// The grid's crossing finder against the triangulation that used to decide crossings: the same
// segments kept on random break lines full of ties, shared ends, collinear overlaps, lines ending
// on others and crossings exactly at earlier ends.
#include "base/terrain/test/TerrainFixture.h"

#include <random>
#include <utility>
#include <vector>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Projection_traits_xy_3.h>

#include "base/terrain/CMyTin.h"
#include "base/terrain/internal/SegmentCrossings.h"

namespace {

typedef CGAL::Exact_predicates_inexact_constructions_kernel Kernel;
typedef CGAL::Projection_traits_xy_3<Kernel> Traits;
typedef CGAL::Constrained_Delaunay_triangulation_2<Traits, CGAL::Default,
                                                   CGAL::No_constraint_intersection_requiring_constructions_tag>
    Cdt;
typedef Cdt::Vertex_handle Vertex;

// The oracle: the accepted segments as constraints of one triangulation; a segment is dropped when
// inserting it would meet a constraint where the triangulation has no vertex.
bool wouldReject(Cdt& cdt, Vertex a, Vertex b)
{
    std::vector<std::pair<Vertex, Vertex>> pieces{{a, b}};
    while (!pieces.empty()) {
        auto [from, to] = pieces.back();
        pieces.pop_back();
        Vertex through;
        Cdt::Face_handle face;
        int edge = 0;
        if (!cdt.includes_edge(from, to, through, face, edge)) {
            Cdt::List_faces faces;
            Cdt::List_edges left, right;
            try {
                cdt.find_intersected_faces(from, to, faces, left, right, through);
            } catch (const Cdt::Intersection_of_constraints_exception&) {
                return true;
            }
        }
        if (through != to) pieces.push_back({through, to});
    }
    return false;
}

std::vector<int> keptByTriangulation(const std::vector<dtm::Segment3>& segments)
{
    auto point = [](const dtm::Xyz& p) { return Traits::Point_2(p.x, p.y, p.z); };
    std::vector<int> kept;
    std::vector<dtm::Segment3> accepted;
    Cdt cdt;
    for (std::size_t j = 0; j < segments.size(); ++j) {
        std::size_t before = cdt.number_of_vertices();
        Vertex a = cdt.insert(point(segments[j].start));
        bool newA = cdt.number_of_vertices() > before;
        Vertex b = cdt.insert(point(segments[j].end));
        bool newB = cdt.number_of_vertices() > before + (newA ? 1 : 0);
        if (a == b || !wouldReject(cdt, a, b)) {
            if (a != b) cdt.insert_constraint(a, b);
            accepted.push_back(segments[j]);
            kept.push_back(static_cast<int>(j));
            continue;
        }
        // Take the rejected segment's new ends out again; an end that split a constraint cannot
        // just be removed, so the accepted segments are inserted anew.
        bool loose =
            (!newB || !cdt.are_there_incident_constraints(b)) && (!newA || !cdt.are_there_incident_constraints(a));
        if (loose) {
            if (newB) cdt.remove(b);
            if (newA) cdt.remove(a);
        } else {
            cdt = Cdt();
            for (const dtm::Segment3& s : accepted) cdt.insert_constraint(point(s.start), point(s.end));
        }
    }
    return kept;
}

class NoProgress : public dtm::BuildProgress {
public:
    void element(std::size_t, std::size_t) override {}
};

// The indices kept, carried through the finder in z.
std::vector<int> keptByGrid(std::vector<dtm::Segment3> segments)
{
    for (std::size_t j = 0; j < segments.size(); ++j) segments[j].start.z = static_cast<double>(j);
    NoProgress progress;
    dtm::dropCrossingSegments(segments, progress);
    std::vector<int> kept;
    for (const dtm::Segment3& s : segments) kept.push_back(static_cast<int>(s.start.z));
    return kept;
}

struct RandomLines {
    const char* name;
    int count;
    double offset;  // added to every coordinate
    int grid;       // coordinates are whole multiples of step in [0, grid]
    double step;
    double longShare;  // share of lines across the whole area instead of a few steps
};

std::vector<dtm::Segment3> randomLines(const RandomLines& shape, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> anywhere(0, shape.grid), nearby(-3, 3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto at = [&](int i) { return shape.offset + i * shape.step; };
    std::vector<dtm::Segment3> segments;
    for (int j = 0; j < shape.count; ++j) {
        int x = anywhere(random), y = anywhere(random), dx = nearby(random), dy = nearby(random);
        if (unit(random) < shape.longShare) dx = anywhere(random) - x, dy = anywhere(random) - y;
        // Now and then a line through an earlier end, reaching as far to either side.
        if (j > 0 && unit(random) < 0.2) {
            const dtm::Segment3& earlier = segments[random() % segments.size()];
            const dtm::Xyz& p = random() % 2 ? earlier.start : earlier.end;
            double cx = (p.x - shape.offset) / shape.step, cy = (p.y - shape.offset) / shape.step;
            segments.push_back({{at(0) + (cx - dx) * shape.step, at(0) + (cy - dy) * shape.step, 0.0},
                                {at(0) + (cx + dx) * shape.step, at(0) + (cy + dy) * shape.step, 0.0}});
            continue;
        }
        segments.push_back({{at(x), at(y), 0.0}, {at(x + dx), at(y + dy), 0.0}});
    }
    return segments;
}

TEST(SegmentCrossingsTest, TheGridKeepsWhatTheTriangulationKept)
{
    const RandomLines shapes[] = {
        {"small grid, short lines", 80, 0.0, 8, 1.0, 0.1},
        {"coarse grid, long lines", 60, 0.0, 6, 1.0, 0.6},
        {"far from the origin, fine steps", 120, 500000.0, 40, 0.125, 0.2},
        {"negative steps of a thousandth", 150, -3.0, 60, 0.001, 0.05},
        {"many lines on a large grid", 400, 0.0, 200, 1.0, 0.02},
    };
    int dropped = 0, total = 0;
    for (const RandomLines& shape : shapes) {
        for (unsigned seed = 1; seed <= 25; ++seed) {
            std::vector<dtm::Segment3> segments = randomLines(shape, seed);
            std::vector<int> expected = keptByTriangulation(segments);
            ASSERT_EQ(keptByGrid(segments), expected) << shape.name << ", seed " << seed;
            dropped += static_cast<int>(segments.size() - expected.size());
            total += static_cast<int>(segments.size());
        }
    }
    // The cases hold both outcomes in numbers.
    EXPECT_GT(dropped, total / 20);
    EXPECT_LT(dropped, total / 2);
}

TEST(SegmentCrossingsTest, RealCoordinatesCrossingEverywhere)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
    for (int round = 0; round < 10; ++round) {
        std::vector<dtm::Segment3> segments;
        for (int j = 0; j < 100; ++j)
            segments.push_back(
                {{coordinate(random), coordinate(random), 0.0}, {coordinate(random), coordinate(random), 0.0}});
        std::vector<int> expected = keptByTriangulation(segments);
        EXPECT_EQ(keptByGrid(segments), expected) << round;
        EXPECT_LT(expected.size(), segments.size());
    }
}

using SegmentCrossingsBuildTest = TerrainTest;

TEST_F(SegmentCrossingsBuildTest, RandomCrossingBreakLinesBuildWithoutAFailure)
{
    std::vector<dtm::Segment3> lines = randomLines({"build", 200, 0.0, 20, 1.0, 0.1}, 3);
    AcArray<DTMSegment> breakLines;
    for (const dtm::Segment3& s : lines)
        breakLines.append(DTMSegment(AcGePoint3d(s.start.x, s.start.y, 1.0), AcGePoint3d(s.end.x, s.end.y, 2.0)));
    AcGePoint3dArray spots(
        {AcGePoint3d(-1, -1, 0), AcGePoint3d(21, -1, 0), AcGePoint3d(21, 21, 0), AcGePoint3d(-1, 21, 0)});
    AcArray<DTMTriangle> triangles;
    EXPECT_TRUE(Init(spots, breakLines, triangles));
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_GT(triangles.length(), 200);
}

}  // namespace
