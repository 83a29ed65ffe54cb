"""Outside check of a drawing with roads: strict read, audit, the custom classes, the entity types and the edge
types of exploded road pieces, the dimension styles and each dimension's style and drawing block."""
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
    for style in doc.dimstyles:
        print("DIMSTYLE", style.dxf.name)
    for e in doc.modelspace():
        print("ENTITY", e.dxftype())
        if e.dxftype() == "DIMENSION":
            block = doc.blocks.get(e.dxf.geometry)
            parts = len(list(block)) if block is not None else -1
            # Aligned: the distance between the extension-line origins (ezdxf measures along the rotation).
            value = e.dxf.defpoint2.distance(e.dxf.defpoint3) if e.dimtype == 1 else e.get_measurement()
            print(f"DIM {e.dxf.dimstyle} {value:.1f} parts={parts}")
        if e.has_xdata("类型"):
            codes = [value for code, value in e.get_xdata("类型") if code == 1070]
            print("EDGE", e.dxftype(), codes[0] if codes else "none")


if __name__ == "__main__":
    main(sys.argv[1])
