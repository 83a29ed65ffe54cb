#pragma once
// The constrained triangulation behind the terrain build, on plain coordinates so that CGAL stays
// inside this one translation unit. Vertices keep their z; every geometric test uses x and y.
#include <cstddef>
#include <exception>
#include <vector>

namespace dtm {

struct Xyz {
    double x, y, z;
};

struct Segment3 {
    Xyz start, end;
};

// Called before element j of n of a phase is handled.
class BuildProgress {
public:
    virtual void element(std::size_t j, std::size_t n) = 0;

protected:
    ~BuildProgress() = default;
};

// Receives the finite faces of the final triangulation in its face order, counter-clockwise.
class FaceSink {
public:
    virtual void reserve(std::size_t faces) = 0;
    virtual void face(const Xyz& v0, const Xyz& v1, const Xyz& v2) = 0;

protected:
    ~FaceSink() = default;
};

// The final triangulation rejected a break line.
class ConstraintsCross : public std::exception {
public:
    const char* what() const noexcept override { return "break lines cross"; }
};

// The spot heights and the segments as constraints, once crossing segments were dropped
// (SegmentCrossings.h). Of several points at the same plan position the first given keeps its
// height: segment ends in order (start before end), then spot heights in order. Throws
// ConstraintsCross when a segment cannot be inserted.
void triangulate(const std::vector<Segment3>& segments, const std::vector<Xyz>& spots, BuildProgress& progress,
                 FaceSink& out);

}  // namespace dtm
