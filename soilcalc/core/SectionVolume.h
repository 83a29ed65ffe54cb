#pragma once
// Plain computations of the section method: heights along a section between its samples, the fill and cut
// areas of a section in 2 m strips, the volume between two sections by the chosen formula, and the layout
// of the section drawings.
#include "ge/AcArray.h"

// N(x) and D(x) from the samples at ascending distances: the first (last) sample at its own distance, linear
// between neighbours (before the first from the first two); 0 past the last sample.
int InterpolateSectionHeights(double x, const AcGeDoubleArray& distances, const AcGeDoubleArray& naturals,
                              const AcGeDoubleArray& designs, double& natural, double& design);

// Fill (h = N − D below 0) and cut (above 0) areas of a section of the length, in strips 2 wide from its start
// and the rest; the number of strips that could not be interpolated (left out).
int IntegrateSectionAreas(double length, const AcGeDoubleArray& distances, const AcGeDoubleArray& naturals,
                          const AcGeDoubleArray& designs, double& fill, double& cut);

enum SectionFormula { kAverageEndArea = 0, kFrustum = 1, kCombined = 2 };
// The volume between end areas a1 and a2 that lie the spacing apart.
double SectionVolume(int formula, double a1, double a2, double spacing);

// The drawings go down in columns of ⌊√count⌋ (at least 1).
int SectionColumnLength(int count);
