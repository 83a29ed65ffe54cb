"""Pattern hatches and header extents of a DXF file the host wrote, as another library reads them.

Prints "AUDIT errors=N", one line per hatch of model space ("HATCH name lines=N" and each line's angle in
degrees, offset and dash count), then "EXTENTS held=K of N" (entities whose bounding box lies inside
$EXTMIN/$EXTMAX).
"""
import sys

import ezdxf
from ezdxf import bbox


def main(path):
    doc = ezdxf.readfile(path)
    print(f"AUDIT errors={len(doc.audit().errors)}")
    msp = doc.modelspace()
    for e in msp.query("HATCH"):
        lines = e.pattern.lines if e.pattern else []
        print(f"HATCH {e.dxf.pattern_name} lines={len(lines)}")
        for line in lines:
            print(f"  angle={line.angle:.4f} offset={line.offset[0]:.4f},{line.offset[1]:.4f} dashes={len(line.dash_length_items)}")
    lo, hi = doc.header["$EXTMIN"], doc.header["$EXTMAX"]
    held = 0
    entities = list(msp)
    for e in entities:
        box = bbox.extents([e])
        inside = all(lo[i] - 1e-6 <= box.extmin[i] and box.extmax[i] <= hi[i] + 1e-6 for i in range(3))
        held += bool(box.has_data and inside)
    print(f"EXTENTS held={held} of {len(entities)}")


if __name__ == "__main__":
    main(sys.argv[1])
