# Reads a DXF file strictly, audits it and summarises what the terrain commands left: entities by type and
# layer, the contour levels, the closed rings, whether every contour's frame vertex (the traced chain) of
# the paraboloid z = 100 − r²/50 (sampled every 2 m) lies within the linear-interpolation bound s²/(4r) of
# its circle, and whether the spline vertices generated from the frame stay within a metre of it.
import collections
import math
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("AUDIT errors=%d" % len(auditor.errors))
entities = collections.Counter()
levels = set()
rings = 0
worst = 0.0
off_spline = 0.0
for e in doc.modelspace():
    entities[(e.dxftype(), e.dxf.layer)] += 1
    if e.dxftype() != "POLYLINE":
        continue
    level = e.dxf.elevation[2]
    levels.add(round(level, 6))
    frame = [v.dxf.location for v in e.vertices if v.dxf.flags & 16]
    fitted = [v.dxf.location for v in e.vertices if v.dxf.flags & 8]
    if fitted and math.hypot(fitted[0].x - fitted[-1].x, fitted[0].y - fitted[-1].y) < 1e-9:
        rings += 1
    r = math.sqrt(50 * (100 - level))
    for p in frame:
        worst = max(worst, abs(math.hypot(p.x, p.y) - r) / (4 / (4 * r)))
    for p in fitted:
        off_spline = max(off_spline, abs(math.hypot(p.x, p.y) - r))
for key in sorted(entities):
    print("%s %s %d" % (key[0], key[1], entities[key]))
ordered = sorted(levels)
if ordered:
    print("levels %g..%g step %g" % (ordered[0], ordered[-1], ordered[1] - ordered[0] if len(ordered) > 1 else 0))
print("rings %d" % rings)
print("within the interpolation bound: %s" % ("yes" if worst <= 1.001 else "no (%.3f)" % worst))
print("spline within a metre: %s" % ("yes" if off_spline < 1.0 else "no (%.3f)" % off_spline))
