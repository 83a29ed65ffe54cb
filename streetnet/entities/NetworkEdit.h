#pragma once
// A network edit (a split, a merge, the linking of a node) rewrites the links of several roads one road at a
// time, so a road drawn in between may find a neighbour that does not point back yet. While an edit is in
// progress such a drawing leaves the end square without complaint; the roads are drawn again afterwards.
class NetworkEditScope {
public:
    NetworkEditScope();
    ~NetworkEditScope();
    NetworkEditScope(const NetworkEditScope&) = delete;
    NetworkEditScope& operator=(const NetworkEditScope&) = delete;

    static bool Active();
};
