# Reads a DXF file strictly, audits it and lists the closed polylines and INSERTs of model space with their
# layers, and the number of grid lines.
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("AUDIT errors=%d" % len(auditor.errors))
msp = doc.modelspace()
for pline in msp.query("LWPOLYLINE"):
    x0, y0 = min(p[0] for p in pline.get_points()), min(p[1] for p in pline.get_points())
    x1, y1 = max(p[0] for p in pline.get_points()), max(p[1] for p in pline.get_points())
    print("PLINE %g,%g %g,%g closed=%d layer=%s" % (x0, y0, x1, y1, pline.closed, pline.dxf.layer))
for insert in msp.query("INSERT"):
    x, y, _ = insert.dxf.insert
    print("INSERT %s at %g,%g scale=%g,%g rotation=%g layer=%s" % (
        insert.dxf.name, x, y, insert.dxf.xscale, insert.dxf.yscale, insert.dxf.rotation, insert.dxf.layer))
print("GRIDLINES %d" % len(msp.query('LINE[layer=="坐标网格"]')))
