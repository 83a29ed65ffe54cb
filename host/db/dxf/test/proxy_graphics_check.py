"""Outside check of the proxy graphics in a DXF file the host wrote: a strict read and an audit, then for
every model-space entity that carries proxy graphics, the entities ezdxf's decoder makes of them.

Prints "AUDIT errors=N" and one line per decoded entity: "<owner type> <TYPE> key=value ...".
"""
import sys

import ezdxf
from ezdxf.proxygraphic import ProxyGraphic


def describe(e):
    t = e.dxftype()
    d = e.dxf
    color = f" color={d.color}" if d.hasattr("color") else ""
    if t == "POLYLINE":
        pts = ";".join(f"{v.dxf.location.x:g},{v.dxf.location.y:g}" for v in e.vertices)
        return f"POLYLINE {pts}{color}"
    if t == "CIRCLE":
        return f"CIRCLE {d.center.x:g},{d.center.y:g} r={d.radius:g}{color}"
    if t == "ARC":
        return f"ARC r={d.radius:g} a={d.start_angle:g} b={d.end_angle:g}{color}"
    if t == "TEXT":
        return f"TEXT {d.text} h={d.height:g}{color}"
    if t == "HATCH":
        return f"HATCH paths={len(e.paths)}{color}"
    return t + color


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print(f"AUDIT errors={len(auditor.errors)}")
    for err in auditor.errors:
        print("ERROR", err.code, err.message)
    for e in doc.modelspace():
        data = getattr(e, "proxy_graphic", None)
        if not data:
            continue
        for v in ProxyGraphic(data, doc).virtual_entities():
            print(e.dxftype(), describe(v))


if __name__ == "__main__":
    main(sys.argv[1])
