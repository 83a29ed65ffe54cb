/*
 * Measures, edits and cuts 2D polylines made of lines and circular arcs. Queries walk the segments
 * through numSegs and seg and leave the arc mathematics to AcGeBulgeSeg2d, with a parameter split
 * into a segment index and a fraction inside that segment. The editing methods change the public
 * points and bulges in place, while split and subCurve build new polylines. The bulge list may be
 * shorter than the vertex list, so stored bulges are read through bulgeAt, which fills in 0.
 */
#include "ge/AcGeBulgePolyline.h"

#include <algorithm>
#include <cmath>
#include <limits>

AcGeBulgePolyline::AcGeBulgePolyline(const AcGePoint2dArray& pts, const AcGeDoubleArray& bul, bool isClosed)
    : points(pts), bulges(bul), closed(isClosed)
{}

// Two points give one segment when open but two when closed, there and back.
int AcGeBulgePolyline::numSegs() const
{
    const int n = points.length();
    if (n < 2) return 0;
    return closed ? n : n - 1;
}

AcGeBulgeSeg2d AcGeBulgePolyline::seg(int i) const
{
    const int n = points.length();
    return AcGeBulgeSeg2d(points[i], points[(i + 1) % n], bulgeAt(i));
}

void AcGeBulgePolyline::append(const AcGePoint2d& p, double bulge)
{
    // Pads missing bulges with 0, or cuts surplus ones, so that the new bulge lands at the index
    // of its vertex.
    bulges.setLogicalLength(points.length());
    points.append(p);
    bulges.append(bulge);
}

bool AcGeBulgePolyline::isValid() const
{
    for (const AcGePoint2d& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    for (double b : bulges)
        if (!std::isfinite(b)) return false;
    for (int i = 0; i < numSegs(); ++i)
        if (seg(i).p0 != seg(i).p1) return true;
    return false;
}

double AcGeBulgePolyline::magnitude() const
{
    double m = 0.0;
    for (const AcGePoint2d& p : points) m = std::max({m, std::fabs(p.x), std::fabs(p.y)});
    return m;
}

double AcGeBulgePolyline::length() const
{
    double l = 0.0;
    for (int i = 0; i < numSegs(); ++i) l += seg(i).length();
    return l;
}

double AcGeBulgePolyline::signedArea() const
{
    if (points.length() < 2) return 0.0;
    // Relative to the first vertex, so large coordinates do not cancel.
    const AcGeVector2d o = points[0].asVector();
    double a = 0.0;
    const int n = points.length();
    for (int i = 0; i < n; ++i) {
        // An open polyline is closed by a straight chord, whatever bulge is stored for its last
        // vertex.
        const double b = (i == n - 1 && !closed) ? 0.0 : bulgeAt(i);
        AcGeBulgeSeg2d s(points[i] - o, points[(i + 1) % n] - o, b);
        // Each term is twice a signed area, hence the halving below. A unit square run
        // counter-clockwise from the origin gives 0 + 1 + 1 + 0 = 2, so an area of 1.
        a += s.doubleAreaTerm();
    }
    return a / 2.0;
}

bool AcGeBulgePolyline::pointAtParam(double param, AcGePoint2d& p) const
{
    const int ns = numSegs();
    // Written as a negated >= so that NaN is refused too.
    if (ns == 0 || !(param >= 0.0) || param > ns + 1e-12) return false;
    // The end parameter belongs to the last segment: with 3 segments, 3.0 gives index 2 and
    // fraction 1.
    const int i = std::min(static_cast<int>(param), ns - 1);
    p = seg(i).pointAt(std::min(param - i, 1.0));
    return true;
}

bool AcGeBulgePolyline::distAtParam(double param, double& dist) const
{
    const int ns = numSegs();
    if (ns == 0 || !(param >= 0.0) || param > ns + 1e-12) return false;
    const int k = std::min(static_cast<int>(param), ns - 1);
    dist = 0.0;
    for (int i = 0; i < k; ++i) dist += seg(i).length();
    // Distance grows evenly with the fraction, on arcs as well as lines. With segment lengths 4, 6
    // and 10, parameter 2.5 gives 4 + 6 + 5 = 15.
    dist += seg(k).length() * std::min(param - k, 1.0);
    return true;
}

bool AcGeBulgePolyline::paramAtDist(double dist, double& param) const
{
    const int ns = numSegs();
    if (ns == 0 || !(dist >= 0.0)) return false;
    double acc = 0.0;
    for (int i = 0; i < ns; ++i) {
        const double l = seg(i).length();
        if (dist <= acc + l) {
            // Inverse of distAtParam: with lengths 4 and 6, distance 7 gives 1 + 3/6 = 1.5. A
            // segment without length gives fraction 0 instead of dividing by zero.
            param = i + (l > 0 ? (dist - acc) / l : 0.0);
            return true;
        }
        acc += l;
    }
    // A distance that rounding has pushed just past the total still counts as the end.
    if (dist <= acc * (1 + 1e-12) + 1e-12) {
        param = ns;
        return true;
    }
    return false;
}

// On a tie the earlier segment wins, because only a strictly smaller distance replaces the best.
// Without segments the result is parameter 0 at infinite distance.
double AcGeBulgePolyline::closestParam(const AcGePoint2d& p, double* distance) const
{
    double best = std::numeric_limits<double>::infinity(), bestParam = 0.0;
    for (int i = 0; i < numSegs(); ++i) {
        const AcGeBulgeSeg2d s = seg(i);
        const double t = s.closestParam(p);
        const double d = p.distanceTo(s.pointAt(t));
        if (d < best) {
            best = d;
            bestParam = i + t;
        }
    }
    if (distance) *distance = best;
    return bestParam;
}

// Without points the box stays inverted, lo at plus and hi at minus infinity.
void AcGeBulgePolyline::getExtents(AcGePoint2d& lo, AcGePoint2d& hi) const
{
    const double inf = std::numeric_limits<double>::infinity();
    lo.set(inf, inf);
    hi.set(-inf, -inf);
    for (const AcGePoint2d& p : points) {
        lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    // An arc can reach beyond its end vertices, so the box of each segment is merged in as well.
    for (int i = 0; i < numSegs(); ++i) {
        AcGePoint2d a, b;
        seg(i).getExtents(a, b);
        lo.set(std::min(lo.x, a.x), std::min(lo.y, a.y));
        hi.set(std::max(hi.x, b.x), std::max(hi.y, b.y));
    }
}

void AcGeBulgePolyline::reverse()
{
    const int n = points.length();
    if (n < 2) return;
    AcGeDoubleArray nb;
    nb.setLogicalLength(n);
    const int ns = numSegs();
    // Segment i of the reversed polyline is segment ns - 1 - i run backwards.
    AcGePoint2dArray np;
    if (closed) {
        // Keep vertex 0 first: reversed order is 0, n-1, ..., 1.
        np.append(points[0]);
        for (int i = n - 1; i >= 1; --i) np.append(points[i]);
        // Going backwards flips the turning direction, hence the minus. With n = 4, new segment 0
        // runs from vertex 0 to vertex 3, which is old segment 3 reversed.
        for (int i = 0; i < ns; ++i) nb[i] = -bulgeAt((n - 1 - i) % n);
    } else {
        for (int i = n - 1; i >= 0; --i) np.append(points[i]);
        for (int i = 0; i < ns; ++i) nb[i] = -bulgeAt(ns - 1 - i);
        // The last vertex of an open polyline starts no segment.
        nb[n - 1] = 0.0;
    }
    points = np;
    bulges = nb;
}

void AcGeBulgePolyline::removeCoincident(double tol)
{
    std::vector<int> none;
    removeCoincident(tol, none);
}

void AcGeBulgePolyline::removeCoincident(double tol, std::vector<int>& tags)
{
    // An empty list means no tags are wanted; otherwise it must hold one for each vertex.
    const bool tagged = !tags.empty();
    AcGePoint2dArray np;
    AcGeDoubleArray nb;
    std::vector<int> nt;
    for (int i = 0; i < points.length(); ++i) {
        // Measured from the last vertex kept, not the previous one read: with tol 1 and x = 0,
        // 0.6, 1.2, the second is dropped and the third kept. The kept vertex takes over the bulge
        // and tag of the dropped one, since the next segment now starts from it.
        if (np.length() > 0 && points[i].distanceTo(np.last()) <= tol) {
            nb.last() = bulgeAt(i);
            if (tagged) nt.back() = tags[i];
            continue;
        }
        np.append(points[i]);
        nb.append(bulgeAt(i));
        if (tagged) nt.push_back(tags[i]);
    }
    if (closed && np.length() > 1 && np.last().distanceTo(np.first()) <= tol) {
        np.removeLast();
        nb.removeLast();
        if (tagged) nt.pop_back();
    }
    points = np;
    bulges = nb;
    tags.swap(nt);
}

void AcGeBulgePolyline::translate(const AcGeVector2d& v)
{
    for (AcGePoint2d& p : points) p += v;
}

// Walks from a to b one segment at a time, then adds the end point. With 4 closed segments,
// subCurve(3.5, 5) gives the second half of segment 3, all of segment 0, and ends at vertex 1.
// There must be at least one segment; the result is open.
AcGeBulgePolyline AcGeBulgePolyline::subCurve(double a, double b) const
{
    AcGeBulgePolyline out;
    const int ns = numSegs();
    const double total = ns;
    auto segAt = [&](double t, int& i, double& f) {
        double u = closed ? std::fmod(t, total) : t;
        if (u < 0) u += total;
        // Keeps the end parameter of an open polyline on its last segment with f = 1.
        i = std::min(static_cast<int>(std::floor(u)), ns - 1);
        f = u - i;
    };
    int i;
    double f;
    segAt(a, i, f);
    // A start at the end of a segment moves to the next one, which avoids a first piece without
    // length.
    if (f >= 1.0) {
        i = (i + 1) % ns;
        f = 0.0;
    }
    double pos = a;
    // The tolerance keeps rounding from adding a sliver at the end.
    while (pos < b - 1e-12) {
        const double segEnd = pos - f + 1.0;
        const double stop = std::min(segEnd, b);
        const double f1 = f + (stop - pos);
        const AcGeBulgeSeg2d piece = seg(i).sub(f, std::min(f1, 1.0));
        out.append(piece.p0, piece.bulge);
        pos = stop;
        i = (i + 1) % ns;
        f = 0.0;
    }
    AcGePoint2d endPoint;
    int j;
    double g;
    segAt(b, j, g);
    if (closed && b >= total - 1e-12 && std::fabs(std::fmod(b, total)) < 1e-12)
        endPoint = points[0];
    else
        endPoint = seg(j).pointAt(g);
    out.append(endPoint, 0.0);
    return out;
}

bool AcGeBulgePolyline::split(const std::vector<double>& params, std::vector<AcGeBulgePolyline>& pieces) const
{
    pieces.clear();
    const int ns = numSegs();
    if (ns == 0) return false;
    std::vector<double> cuts;
    for (double p : params) {
        // One bad parameter fails the whole call and leaves pieces empty.
        if (!std::isfinite(p) || p < -1e-12 || p > ns + 1e-12) return false;
        cuts.push_back(std::clamp(p, 0.0, static_cast<double>(ns)));
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<double> inner;
    for (double c : cuts) {
        if (!closed && (c <= 1e-12 || c >= ns - 1e-12)) continue;
        if (closed && c >= ns - 1e-12) c = 0.0;
        if (!inner.empty() && c - inner.back() <= 1e-12) continue;
        inner.push_back(c);
    }
    if (closed) {
        std::sort(inner.begin(), inner.end());
        if (inner.size() > 1 && inner.back() - inner.front() >= ns - 1e-12) inner.pop_back();
        if (inner.empty()) {
            // Without cuts the single piece is a copy that is still closed.
            pieces.push_back(*this);
            return true;
        }
        for (size_t k = 0; k < inner.size(); ++k) {
            const double a = inner[k];
            // The last piece wraps past vertex 0: cuts at 1 and 3 on four segments give 1 to 3 and
            // 3 to 5.
            const double b = k + 1 < inner.size() ? inner[k + 1] : inner[0] + ns;
            pieces.push_back(subCurve(a, b));
        }
        return true;
    }
    double from = 0.0;
    for (double c : inner) {
        pieces.push_back(subCurve(from, c));
        from = c;
    }
    // Adds the rest up to the end, which is the whole polyline when there were no inner cuts.
    pieces.push_back(subCurve(from, ns));
    return true;
}
