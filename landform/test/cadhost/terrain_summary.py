# Reads a DXF file strictly, audits it and summarises the terrain drawing: entities by type and layer,
# the contour label texts, the highest spot height and the number of groups.
import collections
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("AUDIT errors=%d" % len(auditor.errors))
entities = collections.Counter()
labels = []
highest = None
for e in doc.modelspace():
    entities[(e.dxftype(), e.dxf.layer)] += 1
    if e.dxftype() == "TEXT" and e.dxf.layer == "原始地形等高线标注":
        labels.append(e.dxf.text)
    if e.dxftype() == "POINT" and e.dxf.layer == "原始地形离散点":
        z = e.dxf.location[2]
        highest = z if highest is None else max(highest, z)
for key in sorted(entities):
    print("%s %s %d" % (key[0], key[1], entities[key]))
print("labels %s" % " ".join(sorted(labels)))
print("highest spot %.3f" % highest)
print("groups %d" % len(doc.groups))
