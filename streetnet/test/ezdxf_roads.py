"""Outside check of a drawing with roads: strict read, audit, the custom classes, the entity types and the edge
types of exploded road pieces."""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print(f"AUDIT errors={len(auditor.errors)} fixes={len(auditor.fixes)}")
    for err in auditor.errors:
        print("ERROR", err.code, err.message)
    for cls in doc.classes:
        print("CLASS", cls.dxf.name, cls.dxf.cpp_class_name, cls.dxf.app_name)
    for e in doc.modelspace():
        print("ENTITY", e.dxftype())
        if e.has_xdata("类型"):
            codes = [value for code, value in e.get_xdata("类型") if code == 1070]
            print("EDGE", e.dxftype(), codes[0] if codes else "none")


if __name__ == "__main__":
    main(sys.argv[1])
