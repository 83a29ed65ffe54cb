# Reads a DXF file strictly, audits it and summarises what the earthwork commands left: entities by type and
# layer, extended data and extension-dictionary records by application name.
import collections
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("AUDIT errors=%d" % len(auditor.errors))
entities = collections.Counter()
records = collections.Counter()
for e in doc.modelspace():
    entities[(e.dxftype(), e.dxf.layer)] += 1
    if e.has_xdata("土方区域"):
        records["xdata 土方区域"] += 1
    if e.has_extension_dict:
        for name in e.get_extension_dict().keys():
            records["xrecord " + name] += 1
for key in sorted(entities):
    print("%s %s %d" % (key[0], key[1], entities[key]))
for key in sorted(records):
    print("%s %d" % (key, records[key]))
