#pragma once
// What the corner-elevation edit does to one corner: the target elevation set
// to the value or shifted by it, the difference design − natural.
struct CornerElevationEdit {
    enum Target { kNatural = 0, kDesign = 1 };
    int target = kDesign;
    double value = 0;
    bool shift = false;

    void Apply(double& natural, double& design, double& difference) const
    {
        double& edited = target == kDesign ? design : natural;
        edited = shift ? edited + value : value;
        difference = design - natural;
    }
};
