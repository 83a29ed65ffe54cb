# Reads a DXF file strictly, audits it and counts the model-space entities by type and layer.
import collections
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("AUDIT errors=%d" % len(auditor.errors))


def layer(e):
    # Entities ezdxf does not know (the custom ones) keep their common data as raw tags.
    try:
        return e.dxf.layer
    except ezdxf.DXFError:
        for tag in e.xtags.get_subclass("AcDbEntity"):
            if tag.code == 8:
                return tag.value
    return "?"


counts = collections.Counter((e.dxftype(), layer(e)) for e in doc.modelspace())
for (kind, layer), n in sorted(counts.items()):
    print("%s %s %d" % (kind, layer, n))
print("GROUPS %d" % len(doc.groups))
for name in sorted({e.dxf.linetype for e in doc.modelspace() if e.dxf.hasattr("linetype")}):
    print("LINETYPE %s" % name)
for cls in doc.classes:
    print("CLASS %s %s %s" % (cls.dxf.name, cls.dxf.cpp_class_name, cls.dxf.app_name))
