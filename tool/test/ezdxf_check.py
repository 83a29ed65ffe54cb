"""Outside check of a drawing: strict read, audit, the custom classes and the entity types."""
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


if __name__ == "__main__":
    main(sys.argv[1])
