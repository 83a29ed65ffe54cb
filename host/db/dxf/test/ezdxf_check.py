"""Outside check of a DXF file the host wrote: strict read, audit, then the values the test compares.

Prints one line per entity of model space ("TYPE key=value ...") after a line "AUDIT errors=N fixes=M".
"""
import sys

import ezdxf


def describe(e):
    t = e.dxftype()
    d = e.dxf
    if t == "LINE":
        return f"LINE {d.start.x:g},{d.start.y:g},{d.start.z:g} {d.end.x:g},{d.end.y:g},{d.end.z:g}"
    if t == "CIRCLE":
        return f"CIRCLE r={d.radius:g}"
    if t == "ARC":
        return f"ARC r={d.radius:g} a={d.start_angle:.6f} b={d.end_angle:.6f}"
    if t == "LWPOLYLINE":
        pts = ";".join(f"{x:g},{y:g},{b:g}" for x, y, s, w, b in e.get_points())
        return f"LWPOLYLINE closed={int(e.closed)} {pts}"
    if t in ("TEXT", "MTEXT"):
        return f"{t} {e.dxf.text if t == 'TEXT' else e.text}"
    if t == "INSERT":
        return f"INSERT {d.name} attribs=" + ",".join(f"{a.dxf.tag}={a.dxf.text}" for a in e.attribs)
    if t == "POLYLINE":
        return f"POLYLINE vertices={len(e.vertices)}"
    if t == "HATCH":
        return f"HATCH {d.pattern_name} paths={len(e.paths)}"
    if t == "SPLINE":
        return f"SPLINE ctl={len(e.control_points)} fit={len(e.fit_points)}"
    return t


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print(f"AUDIT errors={len(auditor.errors)} fixes={len(auditor.fixes)}")
    for err in auditor.errors:
        print("ERROR", err.code, err.message)
    for e in doc.modelspace():
        print(describe(e))
    xd = [e for e in doc.modelspace() if e.has_xdata("APP1")]
    for e in xd:
        print("XDATA", e.dxftype(), [tuple(t) for t in e.get_xdata("APP1")])


if __name__ == "__main__":
    main(sys.argv[1])
