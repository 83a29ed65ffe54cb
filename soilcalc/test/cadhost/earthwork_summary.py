# Reads a DXF file strictly, audits it and summarises what the earthwork commands left: entities by type and
# layer, extended data and extension-dictionary records by application name, region totals, volume label texts
# and the design elevations set at corner blocks.
import collections
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("AUDIT errors=%d" % len(auditor.errors))
entities = collections.Counter()
records = collections.Counter()
totals = []
texts = collections.Counter()
corners = collections.Counter()
for e in doc.modelspace():
    entities[(e.dxftype(), e.dxf.layer)] += 1
    if e.has_xdata("土方区域"):
        records["xdata 土方区域"] += 1
        reals = [value for code, value in e.get_xdata("土方区域") if code == 1040]
        totals.append("region fill %.3f cut %.3f" % (reals[0], reals[1]))
    if e.dxftype() == "INSERT" and e.dxf.layer == "角点标高":
        for a in e.attribs:
            if a.dxf.tag == "设计标高" and a.dxf.text not in ("", "0"):
                corners[a.dxf.text] += 1
    if e.dxftype() == "TEXT" and e.dxf.layer == "土方标注":
        texts[e.dxf.text] += 1
    if e.has_extension_dict:
        for name in e.get_extension_dict().keys():
            records["xrecord " + name] += 1
for key in sorted(entities):
    print("%s %s %d" % (key[0], key[1], entities[key]))
for key in sorted(records):
    print("%s %d" % (key, records[key]))
for line in sorted(totals):
    print(line)
for key in sorted(texts):
    print("text %s %d" % (key, texts[key]))
for key in sorted(corners):
    print("corner 设计标高 %s %d" % (key, corners[key]))
