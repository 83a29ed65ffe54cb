"""A DXF file as lines of what it holds, read strictly by another DXF library, for comparing two files.

    describe.py FILE             prints "AUDIT ..." then one line per header variable, table record,
                                 block, entity (with its extended data) and object

Handles are left out (a file without a block record table gets new ones); a reference is shown as what it
names. Numbers are printed to nine digits.
"""
import re
import sys

import ezdxf

# Header variables the writer sets itself: the version, the code page, the extents, the next handle.
OWN_HEADER = {"$ACADVER", "$EXTMIN", "$EXTMAX", "$DWGCODEPAGE", "$HANDSEED", "$HANDLING", "$ACADMAINTVER", "$LASTSAVEDBY", "$TDUPDATE",
              "$TDUUPDATE", "$TDINDWG", "$TDUSRTIMER", "$FINGERPRINTGUID", "$VERSIONGUID", "$REQUIREDVERSIONS"}

ATTRIBS = {
    "LINE": ["start", "end", "thickness"],
    "CIRCLE": ["center", "radius"],
    "ARC": ["center", "radius", "start_angle", "end_angle"],
    "ELLIPSE": ["center", "major_axis", "ratio", "start_param", "end_param"],
    "POINT": ["location"],
    "3DFACE": ["vtx0", "vtx1", "vtx2", "vtx3"],
    "SOLID": ["vtx0", "vtx1", "vtx2", "vtx3"],
    "TRACE": ["vtx0", "vtx1", "vtx2", "vtx3"],
    "RAY": ["start", "unit_vector"],
    "XLINE": ["start", "unit_vector"],
    "TEXT": ["text", "insert", "height", "rotation", "style"],
    "ATTRIB": ["tag", "text", "insert", "height"],
    "ATTDEF": ["tag", "text", "prompt", "insert", "height"],
    "MTEXT": ["insert", "char_height"],
    "INSERT": ["name", "insert", "xscale", "yscale", "rotation"],
    "DIMENSION": ["dimstyle", "defpoint", "defpoint2", "defpoint3", "dimtype"],
    "MLINE": ["style_name", "start_location"],
    "WIPEOUT": ["insert", "u_pixel", "v_pixel"],
}


def unescape(text):
    # "\U+7EBF" is the character itself, as readers that decode the escapes have it
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)


def fmt(v):
    if isinstance(v, str):
        return unescape(v)
    if isinstance(v, float):
        return f"{v:.9g}"
    if isinstance(v, (tuple, list)) or hasattr(v, "xyz"):
        return "(" + ",".join(fmt(float(c)) for c in v) + ")"
    if isinstance(v, bytes):
        return v.hex()
    return str(v)


class Describer:
    def __init__(self, doc):
        self.doc = doc
        self.lines = []

    def name_of(self, handle):
        e = self.doc.entitydb.get(handle)
        if e is None:
            return f"<missing {handle}>"
        return e.dxftype()

    def out(self, text):
        self.lines.append(unescape(text))

    def header(self):
        # a current layer, linetype or style that the table lacks names nothing
        tables = {"$CLAYER": self.doc.layers, "$CELTYPE": self.doc.linetypes, "$TEXTSTYLE": self.doc.styles,
                  "$DIMSTYLE": self.doc.dimstyles}
        for var in sorted(self.doc.header.varnames()):
            value = self.doc.header[var]
            if var in OWN_HEADER or (var in tables and value not in tables[var]):
                continue
            self.out(f"HEADER {var}={fmt(value)}")

    def tables(self):
        for layer in self.doc.layers:
            self.out(f"LAYER {fmt(layer.dxf.name)} color={layer.dxf.color} linetype={fmt(layer.dxf.linetype)}")
        for lt in self.doc.linetypes:
            # a dash without a shape or text may carry 74=0 or nothing (R12)
            tags = [f"{t.code}={fmt(t.value)}" for t in lt.pattern_tags.tags
                    if t.code not in (5, 340) and not (t.code == 74 and t.value == 0)] if lt.pattern_tags else []
            self.out(f"LTYPE {lt.dxf.name} {lt.dxf.get('description', '')} {' '.join(tags)}")
        for st in self.doc.styles:
            self.out(f"STYLE {fmt(st.dxf.name)} font={st.dxf.get('font', '')} bigfont={st.dxf.get('bigfont', '')} "
                     f"width={fmt(st.dxf.get('width', 1.0))}")
        for ds in self.doc.dimstyles:
            self.out(f"DIMSTYLE {fmt(ds.dxf.name)} dimtxt={fmt(ds.dxf.get('dimtxt', 0.18))} "
                     f"dimtxsty={fmt(ds.dxf.get('dimtxsty', ''))}")
        for app in self.doc.appids:
            self.out(f"APPID {fmt(app.dxf.name)}")

    def entity(self, e, indent):
        t = e.dxftype()
        linetype = e.dxf.get("linetype", "BYLAYER")
        if linetype.upper() in ("BYLAYER", "BYBLOCK"):
            linetype = linetype.upper()
        parts = [t, f"layer={fmt(e.dxf.get('layer', '0'))}", f"color={e.dxf.get('color', 256)}",
                 f"linetype={fmt(linetype)}"]
        for a in ATTRIBS.get(t, []):
            try:
                parts.append(f"{a}={fmt(e.dxf.get(a, e.dxf.get_default(a)))}")
            except Exception:
                parts.append(f"{a}=?")
        if t == "LWPOLYLINE":
            parts.append("pts=" + ";".join(fmt((x, y, b)) for x, y, s, w, b in e.get_points()))
            parts.append(f"closed={int(e.closed)}")
        elif t == "POLYLINE":
            parts.append(f"mode={e.get_mode()} vertices=" + ";".join(fmt(v.dxf.location) for v in e.vertices))
        elif t == "MTEXT":
            parts.append(f"text={e.text}")
        elif t == "SPLINE":
            # a spline by fit points gains its control points
            if len(e.fit_points):
                parts.append("fit=" + ";".join(fmt(p) for p in e.fit_points))
            else:
                parts.append(f"degree={e.dxf.degree} ctl=" + ";".join(fmt(p) for p in e.control_points) +
                             f" knots={len(e.knots)}")
        elif t == "HATCH":
            parts.append(f"pattern={e.dxf.pattern_name} solid={e.dxf.solid_fill} paths={len(e.paths)}")
            for p in e.paths:
                kinds = [type(x).__name__ for x in getattr(p, "edges", [])] or ["polyline"]
                parts.append("path=" + ",".join(kinds))
            if e.pattern:
                parts.append(f"patternlines={len(e.pattern.lines)}")
        elif t == "INSERT":
            parts.append("attribs=" + ",".join(f"{a.dxf.tag}={a.dxf.text}" for a in e.attribs))
        elif t == "MESH":
            parts.append(f"vertices={len(e.vertices)} faces={len(e.faces)}")
        elif t == "LEADER":
            parts.append("vertices=" + ";".join(fmt(v) for v in e.vertices))
        self.out("  " * indent + " ".join(parts))
        for app in sorted(e.xdata.data.keys()) if e.xdata else []:
            tags = []
            for tag in e.get_xdata(app):
                value = self.name_of(tag.value) if tag.code == 1005 else fmt(tag.value)
                tags.append(f"{tag.code}={value}")
            self.out("  " * indent + f"  XDATA {app} " + " ".join(tags))

    def layouts(self):
        for e in self.doc.modelspace():
            self.entity(e, 0)
        for layout in self.doc.layouts:
            if layout.name != "Model":
                for e in layout:
                    self.out("PAPER " + layout.name)
                    self.entity(e, 1)
        for block in self.doc.blocks:
            if block.name.startswith("*"):
                continue
            self.out(f"BLOCK {fmt(block.name)} base={fmt(block.block.dxf.base_point)}")
            for e in block:
                self.entity(e, 1)

    def objects(self):
        for name, group in self.doc.groups:
            self.out(f"GROUP {name} " + ",".join(e.dxftype() for e in group))
        root = self.doc.rootdict
        for key, value in root.items():
            if key.startswith("ACAD_") or key.startswith("EZDXF") or key.startswith("AcDb"):
                continue
            self.out(f"DICT {key} {value.dxftype()}")
            if value.dxftype() == "DICTIONARY":
                for k, v in value.items():
                    tags = ""
                    if v.dxftype() == "XRECORD":
                        tags = " ".join(f"{t.code}={fmt(t.value)}" for t in v.tags)
                    self.out(f"  {k} {v.dxftype()} {tags}")


def describe(path, encoding=None):
    doc = ezdxf.readfile(path, encoding=encoding)
    auditor = doc.audit()
    d = Describer(doc)
    d.out(f"AUDIT errors={len(auditor.errors)}")
    for err in auditor.errors:
        d.out(f"AUDIT-ERROR {err.code} {err.message}")
    d.header()
    d.tables()
    d.layouts()
    d.objects()
    return d.lines


if __name__ == "__main__":
    print("\n".join(describe(sys.argv[1])))
