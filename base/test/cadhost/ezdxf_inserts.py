# Reads a DXF file strictly, audits it and lists each INSERT of model space with its attributes.
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("AUDIT errors=%d" % len(auditor.errors))
for insert in doc.modelspace().query("INSERT"):
    attribs = ",".join("%s=%s" % (a.dxf.tag, a.dxf.text) for a in insert.attribs)
    x, y, _ = insert.dxf.insert
    print("INSERT %s at %g,%g attribs=%s" % (insert.dxf.name, x, y, attribs))
