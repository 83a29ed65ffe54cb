#pragma once
// The natural and design surfaces of a region's grid as 3D faces with an elevation exaggeration kept in the
// drawing, and the lookups the profiles and section drawings share.
#include <unordered_map>
#include <vector>

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

// The exaggeration in the drawing's dictionary "土方曲面", entry "放大倍数" (one real).
int WriteSurfaceScale(double scale);
// 1 with the stored value; 0 when the dictionary or the entry is missing.
int ReadSurfaceScale(double& scale);
// The faces of one region (natural in colour 2, then design), one group.
void DrawRegionSurface(int number, double scale);
// (x, y, natural) and (x, y, design) of the POINTs on (土方, 土方区标高点) carrying CTfJdDict1; 0 when the layer
// holds fewer than three points.
int CollectElevationPoints(AcGePoint3dArray& natural, AcGePoint3dArray& design);
// The insertion points of every block reference of the drawing, in drawing order, gathered once for the
// lookups of one command (a block that cannot be opened stands nowhere).
struct SampleIndex {
    void Build();
    // The blocks that may stand within pad of the segment a–b, ascending.
    std::vector<int> Near(const AcGePoint3d& a, const AcGePoint3d& b, double pad) const;
    AcDbObjectIdArray ids;
    std::vector<AcGePoint3d> positions;

private:
    // Positions in square buckets of about one block each; blocks too far out for a bucket are always tried.
    double m_cell = 1;
    std::unordered_map<long long, std::vector<int>> m_buckets;
    std::vector<int> m_strays;
    long long Key(long long kx, long long ky) const { return kx * 0x100000000LL + ky; }
};
// The block references standing on the section line (within 0.001), by ascending distance from its start.
int GetdmbgdByDmx(AcDbObjectId line, const SampleIndex& index, AcDbObjectIdArray& blocks, AcGeDoubleArray& distances);
int GetdmbgdByDmx(AcDbObjectId line, AcDbObjectIdArray& blocks, AcGeDoubleArray& distances);
