"""Outside check of a drawing with grading labels: strict read, audit, and the count of each kind of entity
(block references by block name, texts, custom classes)."""
import collections
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print(f"AUDIT errors={len(auditor.errors)}")
    counts = collections.Counter()
    for e in doc.modelspace():
        if e.dxftype() == "INSERT":
            counts["INSERT " + e.dxf.name] += 1
            for a in e.attribs:
                print("ATTRIB", e.dxf.name, a.dxf.tag, a.dxf.text)
        else:
            counts[e.dxftype()] += 1
    for key in sorted(counts):
        print("COUNT", key, counts[key])


if __name__ == "__main__":
    main(sys.argv[1])
