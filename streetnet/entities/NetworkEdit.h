#pragma once
// A network edit (a split, a merge, the linking of a node) rewrites the links of several roads one road at a
// time, so a road drawn in between may find a neighbour that does not point back yet. While an edit is in
// progress a road's standard drawing is put off; when the outermost edit ends, every road put off is drawn
// once, with every link answered again.
#include "db/AcDbObjectId.h"

class NetworkEditScope {
public:
    NetworkEditScope();
    ~NetworkEditScope();
    NetworkEditScope(const NetworkEditScope&) = delete;
    NetworkEditScope& operator=(const NetworkEditScope&) = delete;

    static bool Active();
    // Notes the road for drawing when the outermost edit ends.
    static void PutOff(AcDbObjectId roadId);
};
