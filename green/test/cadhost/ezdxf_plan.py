"""Outside check of a planting plan: strict read, audit, and the entities counted by type, layer and block."""
import collections
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print(f"AUDIT errors={len(auditor.errors)} fixes={len(auditor.fixes)}")
    counts = collections.Counter()
    for e in doc.modelspace():
        name = e.dxf.name if e.dxftype() == "INSERT" else ""
        counts[(e.dxftype(), e.dxf.layer, name)] += 1
    for (kind, layer, name), n in sorted(counts.items()):
        print("COUNT", kind, layer, name, n)


if __name__ == "__main__":
    main(sys.argv[1])
