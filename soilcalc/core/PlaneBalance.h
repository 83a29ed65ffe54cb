#pragma once
// The imbalance of a trial design plane: fill less spoil against the cut's magnitude less borrow.
struct PlaneBalance {
    double net = 0;    // adjusted fill − adjusted cut; > 0 lowers the plane
    double ratio = 0;  // net over the adjusted fill, or over the adjusted cut without fill; 0 with neither

    // fill ≥ 0, cut ≤ 0 as the region computation gives them.
    static PlaneBalance Of(double fill, double cut, double borrow, double spoil);
};
