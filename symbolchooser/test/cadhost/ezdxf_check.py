# Reads a DXF file strictly, audits it and lists model space: INSERT name, position, scales, rotation,
# colour; other entities by type.
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("AUDIT errors=%d" % len(auditor.errors))
for e in doc.modelspace():
    if e.dxftype() == "INSERT":
        x, y, z = e.dxf.insert
        print("INSERT %s at %g,%g,%g scale %g,%g,%g rotation %g color %d" % (
            e.dxf.name, x, y, z, e.dxf.xscale, e.dxf.yscale, e.dxf.zscale, e.dxf.rotation, e.dxf.color))
    else:
        print(e.dxftype())
