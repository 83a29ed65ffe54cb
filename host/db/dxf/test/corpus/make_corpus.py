"""Writes the interop corpus: one DXF file per feature and version, made by another DXF library.

    make_corpus.py OUTDIR        files "<feature>-<version>.dxf"; prints their names

R2000 comes in three code pages (936, 1252 and the library's default); later versions are UTF-8. One more
file, "gdal-R2004.dxf", comes from GDAL's ogr2ogr; "comments-<version>.dxf" are "everything" with 999 comments
before the first section, after section names and between the groups of headers and records.
"""
import math
import os
import subprocess
import sys

import ezdxf

VERSIONS = ["R12", "R2000", "R2000-936", "R2000-1252", "R2007", "R2013", "R2018"]
CHINESE = "道路红线 A—B"


def version_of(tag):
    return tag.split("-")[0]


def new_doc(tag):
    doc = ezdxf.new(version_of(tag), setup=False)
    # A fixed creation date: the library's own is the time of day, which a run read back minutes later
    # across a rounding step would see changed.
    doc.header["$TDCREATE"] = 2461403.5
    if tag.endswith("-936"):
        doc.header["$DWGCODEPAGE"] = "ANSI_936"
    elif tag.endswith("-1252"):
        doc.header["$DWGCODEPAGE"] = "ANSI_1252"
    return doc


def r12(doc):
    return doc.dxfversion == "AC1009"


def basic(doc, msp):
    msp.add_line((0, 0, 0), (10, 5, 1), dxfattribs={"layer": "线", "color": 1})
    msp.add_circle((3, 4), 2.5, dxfattribs={"linetype": "DASHED"})
    msp.add_arc((1, 1), 4, 30, 200)
    msp.add_point((7, 7, 1))
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)])
    msp.add_solid([(0, 0), (2, 0), (0, 2), (2, 2)])
    msp.add_trace([(5, 0), (6, 0), (5, 1), (6, 1)])
    msp.add_polyline2d([(0, 0), (4, 0), (4, 3)], close=True)
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 6)])
    if not r12(doc):
        msp.add_ellipse((0, 0), major_axis=(4, 1), ratio=0.5, start_param=0.2, end_param=5)
        msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (5, 0, 0, 0, 0), (5, 5, 0, 0, 0)], close=True)
        msp.add_spline([(0, 0), (2, 3), (5, 1), (8, 4)])
        msp.add_ray((0, 0), (1, 1))
        msp.add_xline((1, 0), (0, 1))


def texts(doc, msp):
    doc.styles.new("宋体字", dxfattribs={"font": "simplex.shx", "bigfont": "hztxt.shx", "width": 0.8})
    msp.add_text(CHINESE, dxfattribs={"height": 2.5, "style": "宋体字", "insert": (1, 2)})
    msp.add_text("Ä€ \\U+5730", dxfattribs={"height": 1, "insert": (1, 5), "rotation": 30})
    if not r12(doc):
        msp.add_mtext("第一行\\P第二行", dxfattribs={"char_height": 2, "insert": (0, 10)})


def xdata(doc, msp):
    doc.appids.new("APP1")
    line = msp.add_line((0, 0), (1, 1))
    target = msp.add_circle((0, 0), 1)
    line.set_xdata("APP1", [
        (1000, "文字"), (1002, "{"), (1070, 7), (1071, 123456), (1040, 2.5), (1041, 3.5), (1042, 0.25),
        (1002, "}"), (1003, "0"), (1004, b"\x0a\x0b"), (1005, target.dxf.handle),
        (1010, (1, 2, 3)), (1011, (4, 5, 6)), (1012, (7, 8, 9)), (1013, (1, 0, 0)),
    ])


def blocks(doc, msp):
    # the other library cannot read back block names it wrote as \U+ escapes (Western code pages)
    chinese = doc.dxfversion >= "AC1021" or doc.header.get("$DWGCODEPAGE") == "ANSI_936"
    inner_name, outer_name = ("内块", "外块") if chinese else ("INNER", "OUTER")
    inner = doc.blocks.new(inner_name, base_point=(1, 1))
    inner.add_circle((0, 0), 1)
    outer = doc.blocks.new(outer_name)
    outer.add_line((0, 0), (2, 0))
    outer.add_blockref(inner_name, (5, 5))
    outer.add_attdef("NO", (0, -2), dxfattribs={"height": 1, "prompt": "门牌号"})
    ref = msp.add_blockref(outer_name, (10, 10), dxfattribs={"xscale": 2, "rotation": 45})
    ref.add_attrib("NO", "12号", (10, 8))
    # used in a block before its own definition
    early = doc.blocks.new("EARLY")
    early.add_blockref("LATE", (0, 0))
    late = doc.blocks.new("LATE")
    late.add_line((0, 0), (1, 0))
    msp.add_blockref("EARLY", (0, 20))


def meshes(doc, msp):
    face = msp.add_polyface()
    face.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
    mesh = msp.add_polymesh(size=(3, 3))
    for m in range(3):
        for n in range(3):
            mesh.set_mesh_vertex((m, n), (m, n, m * n))


def hatches(doc, msp):
    solid = msp.add_hatch(color=3)
    solid.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True)
    edges = msp.add_hatch(color=4)
    path = edges.paths.add_edge_path()
    path.add_line((0, 0), (10, 0))
    path.add_arc((10, 5), 5, -90, 90)
    path.add_ellipse((5, 10), (5, 0), 0.5, 0, 180)
    path.add_line((0, 10), (0, 0))
    spline = msp.add_hatch(color=5)
    sp = spline.paths.add_edge_path()
    sp.add_line((10, 0), (0, 0))
    sp.add_spline(control_points=[(0, 0), (5, 5), (10, 0)], degree=2, knot_values=[0, 0, 0, 1, 1, 1])
    pattern = msp.add_hatch(color=6)
    pattern.set_pattern_fill("ANSI31", scale=2)
    pattern.paths.add_polyline_path([(20, 0), (30, 0), (30, 10)], is_closed=True)


def annotations(doc, msp):
    doc.styles.new("标注字", dxfattribs={"font": "txt.shx", "bigfont": "gbcbig.shx"})
    ds = doc.dimstyles.new("标注")
    ds.dxf.dimtxsty = "标注字"
    ds.dxf.dimtxt = 2.5
    dim = msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0), dimstyle="标注")
    dim.render()
    if not r12(doc):
        msp.add_leader([(0, 0), (5, 5), (8, 5)])


def newer(doc, msp):
    msp.add_mline([(0, 0), (10, 0), (10, 10)])
    if doc.dxfversion >= "AC1024":
        mesh = msp.add_mesh()
        with mesh.edit_data() as data:
            data.vertices = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)]
            data.faces = [(0, 1, 2, 3)]
    msp.add_wipeout([(0, 0), (4, 0), (4, 4), (0, 4)])


def linetypes(doc, msp):
    # a text element and a shape-less complex pattern; R12 keeps only dashes
    if not r12(doc):
        if "STANDARD" not in doc.styles:
            doc.styles.new("STANDARD")
        doc.linetypes.new("GAS", dxfattribs={
            "description": "Gas ----GAS----", "length": 1,
            "pattern": 'A,.5,-.2,["GAS",STANDARD,S=.1,U=0.0,X=-0.1,Y=-.05],-.25',
        })
        msp.add_line((0, 0), (10, 0), dxfattribs={"linetype": "GAS"})


def objects(doc, msp):
    line = msp.add_line((0, 0), (3, 0))
    circle = msp.add_circle((0, 0), 2)
    if not r12(doc):
        group = doc.groups.new("道路组")
        group.extend([line, circle])
        dictionary = doc.rootdict.add_new_dict("APP_DATA")
        xrec = dictionary.add_xrecord("设置")
        xrec.reset([(1, "值"), (40, 1.5), (70, 3), (10, (1, 2, 3))])


def paper(doc, msp):
    doc.layouts.get("Layout1").add_line((0, 0), (100, 50))
    msp.add_circle((1e7, 3.5e6), 0.001)
    msp.add_line((-1e9, 1e9), (1e9, -1e9))


def header(doc, msp):
    doc.header["$INSUNITS"] = 6
    doc.header["$MEASUREMENT"] = 1
    doc.header["$LTSCALE"] = 2.0
    doc.header["$INSBASE"] = (1, 2, 0)
    msp.add_line((0, 0), (1, 1))


FEATURES = {
    "basic": basic, "texts": texts, "xdata": xdata, "blocks": blocks, "meshes": meshes, "hatches": hatches,
    "annotations": annotations, "newer": newer, "linetypes": linetypes, "objects": objects, "paper": paper,
    "header": header,
}
# What a version cannot hold (the library refuses it): no file is written.
NOT_IN = {"R12": {"hatches", "newer"}}


def build(tag, features):
    doc = new_doc(tag)
    doc.linetypes.new("DASHED", dxfattribs={"description": "Dashed __ __", "pattern": [0.75, 0.5, -0.25]})
    doc.layers.new("线", dxfattribs={"color": 2})
    msp = doc.modelspace()
    for f in features:
        FEATURES[f](doc, msp)
    return doc


# GDAL's DXF writer (ogr2ogr): layer names from the features' "Layer" field, written as UTF-8 into a file
# that names code page 1252.
GDAL_FEATURES = """WKT,Layer
"LINESTRING (0 0,10 5)",道路红线
"LINESTRING Z (0 0 1,4 4 2,8 0 3)",道路中线
"POLYGON ((0 0,40 0,40 30,0 30,0 0),(10 10,20 10,20 20,10 10))",地块
"MULTILINESTRING ((0 50,10 50),(0 60,10 60))",红线
"POINT (2 2)",标注
"""


def gdal(out):
    source, path = os.path.join(out, "gdal.csv"), os.path.join(out, "gdal-R2004.dxf")
    with open(source, "w", encoding="utf-8") as f:
        f.write(GDAL_FEATURES)
    subprocess.run(["ogr2ogr", "-f", "DXF", "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-oo", "KEEP_GEOM_COLUMNS=NO", path,
                    source], check=True, capture_output=True)
    os.remove(source)
    return path


def commented(path, out):
    with open(path, encoding="utf-8", errors="surrogateescape", newline="") as f:
        lines = f.read().splitlines()
    text = ["999", "written with comments"]
    for i in range(0, len(lines) - 1, 2):
        text += lines[i:i + 2]
        if i % 6 == 0 or lines[i].strip() == "2":
            text += ["999", f"comment {i // 2}"]
    name = os.path.basename(path).replace("everything-", "comments-")
    target = os.path.join(out, name)
    with open(target, "w", encoding="utf-8", errors="surrogateescape", newline="") as f:
        f.write("\n".join(text) + "\n")
    return target


def main(out):
    os.makedirs(out, exist_ok=True)
    written = [gdal(out)]
    for tag in VERSIONS:
        kept = [f for f in FEATURES if f not in NOT_IN.get(version_of(tag), set())]
        for name in kept + ["everything"]:
            features = kept if name == "everything" else [name]
            doc = build(tag, features)
            path = os.path.join(out, f"{name}-{tag}.dxf")
            doc.saveas(path)
            written.append(path)
            if name == "everything" and tag in ("R12", "R2000", "R2018"):
                written.append(commented(path, out))
    return written


if __name__ == "__main__":
    print("\n".join(main(sys.argv[1])))
