/*
 * Declares a plane transform that starts as the identity, so factories set only the entries that
 * differ. In a product the right factor acts first.
 */
#pragma once
// Affine transforms of the plane: a 3x3 matrix acting on column vectors.
#include "ge/AcGePoint.h"

class AcGeMatrix2d {
public:
    constexpr AcGeMatrix2d() : entry{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}} {}
    static const AcGeMatrix2d kIdentity;
    AcGeMatrix2d operator*(const AcGeMatrix2d& m) const;
    AcGeMatrix2d inverse() const;
    bool isEqualTo(const AcGeMatrix2d& m, const AcGeTol& tol = AcGeContext::gTol) const;
    static AcGeMatrix2d translation(const AcGeVector2d& v);
    static AcGeMatrix2d rotation(double angle, const AcGePoint2d& center = AcGePoint2d::kOrigin);
    static AcGeMatrix2d scaling(double factor, const AcGePoint2d& center = AcGePoint2d::kOrigin);
    static AcGeMatrix2d mirroring(const AcGePoint2d& p1, const AcGePoint2d& p2);
    // Row first, then column; the translation is in entry[0][2] and entry[1][2].
    double entry[3][3];
};
