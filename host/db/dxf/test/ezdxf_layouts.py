"""Outside check of a drawing's layouts: strict read, audit, then each layout in tab order with its block and
its plot device and paper width, and the viewports on it ("VIEWPORT centre width height view-centre view-height")."""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print(f"AUDIT errors={len(auditor.errors)} fixes={len(auditor.fixes)}")
    for err in auditor.errors:
        print("ERROR", err.code, err.message)
    for fix in auditor.fixes:
        print("FIX", fix.code, fix.message)
    for name in doc.layouts.names_in_taborder():
        layout = doc.layouts.get(name)
        record = doc.entitydb.get(layout.dxf_layout.dxf.block_record_handle)
        plot = layout.dxf_layout.dxf
        print(f"LAYOUT {name} tab={layout.dxf.taborder} block={record.dxf.name} "
              f"plot={plot.plot_configuration_file} paper={plot.paper_width:g}")
        if name == "Model":
            continue
        for e in layout:
            if e.dxftype() == "VIEWPORT":
                d = e.dxf
                print(f"VIEWPORT {d.center.x:g},{d.center.y:g} {d.width:g} {d.height:g} "
                      f"{d.view_center_point.x:g},{d.view_center_point.y:g} {d.view_height:g}")
            else:
                print("ENTITY", e.dxftype())


if __name__ == "__main__":
    main(sys.argv[1])
