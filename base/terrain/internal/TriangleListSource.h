#pragma once
// Hands a host array of triangles (DTMTriangle or a class derived from it) to the triangle grid.
#include "ge/AcGe.h"
#include "base/terrain/internal/Containment.h"
#include "base/terrain/internal/TriangleGrid.h"

namespace dtm {

template <class Triangle>
class TriangleListSource : public TriangleSource {
public:
    explicit TriangleListSource(const AcArray<Triangle>& triangles) : m_triangles(triangles) {}
    int count() const override { return m_triangles.length(); }
    void get(int index, Xyz vertices[3]) const override
    {
        const Triangle& t = m_triangles[index];
        vertices[0] = toXyz(t.m_vertex0);
        vertices[1] = toXyz(t.m_vertex1);
        vertices[2] = toXyz(t.m_vertex2);
    }

private:
    const AcArray<Triangle>& m_triangles;
};

}  // namespace dtm
