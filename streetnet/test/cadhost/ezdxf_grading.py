"""Outside check of a drawing with grading labels: strict read, audit, and the count of each kind of entity
(block references by block name, texts, custom classes) and the horizontal edges of the west road."""
import collections
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print(f"AUDIT errors={len(auditor.errors)}")
    counts = collections.Counter()
    flat = set()
    for e in doc.modelspace():
        points = []
        if e.dxftype() == "LINE":
            points = [e.dxf.start, e.dxf.end]
        elif e.dxftype() == "LWPOLYLINE":
            points = list(e.vertices())
        if points and max(p[0] for p in points) <= 100 and len({round(p[1], 3) for p in points}) == 1:
            flat.add(round(points[0][1], 3))
        if e.dxftype() == "INSERT":
            counts["INSERT " + e.dxf.name] += 1
            for a in e.attribs:
                print("ATTRIB", e.dxf.name, a.dxf.tag, a.dxf.text)
        else:
            counts[e.dxftype()] += 1
    # The y of every straight horizontal edge west of x = 100 (the west road's lines after the explosion).
    print("FLAT", " ".join(f"{y:.3f}" for y in sorted(flat)))
    for key in sorted(counts):
        print("COUNT", key, counts[key])


if __name__ == "__main__":
    main(sys.argv[1])
