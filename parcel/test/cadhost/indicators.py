"""Outside reader of the indicator chain's results.

indicators.py dxf FILE   LABEL lines (code, land use, area, plot ratio, handle, block name) sorted by code for
                         every reference with a parcel code (labels and statistics rows), BLOCK lines
                         (references per block name), TEXT lines (every text in model space) and
                         DIMENSION lines (each dimension's text)
indicators.py outlines FILE
                         OUTLINE lines for every closed polyline on "地块边界": its area (bulges included) and
                         its vertices "x,y,bulge" rounded to 3 decimals
indicators.py xls FILE   ROW lines of the sheet "zb": the row number and its cells joined by "|" (whole
                         numbers without decimals)
indicators.py set FILE ROW COLUMN TEXT
                         the workbook written again (xlwt, values only) with that cell of "zb" replaced
"""
import collections
import math
import sys


def dxf(path):
    import ezdxf
    doc = ezdxf.readfile(path)
    labels, blocks = [], collections.Counter()
    for e in doc.modelspace():
        kind = e.dxftype()
        if kind == "INSERT":
            blocks[e.dxf.name] += 1
            values = {a.dxf.tag: a.dxf.text for a in e.attribs}
            if "地块编码" in values:
                labels.append((values.get("地块编码", ""), values.get("用地性质", ""), values.get("用地面积", ""),
                               values.get("容积率", ""), e.dxf.handle, e.dxf.name))
        elif kind == "TEXT":
            print("TEXT", e.dxf.text)
        elif kind == "DIMENSION":
            print("DIMENSION", e.dxf.text)
    for label in sorted(labels):
        print("LABEL", " ".join(label))
    for name, count in sorted(blocks.items()):
        print("BLOCK", name, count)


def outlines(path):
    import ezdxf
    doc = ezdxf.readfile(path)
    for e in doc.modelspace().query('LWPOLYLINE[layer=="地块边界"]'):
        if not e.closed:
            continue
        pts = list(e.get_points("xyb"))
        area = 0.0
        for (x0, y0, b), (x1, y1, _) in zip(pts, pts[1:] + pts[:1]):
            area += (x0 * y1 - x1 * y0) / 2
            if b:
                sweep = 4 * math.atan(b)
                radius = math.hypot(x1 - x0, y1 - y0) / (2 * math.sin(abs(sweep) / 2))
                area += math.copysign(radius * radius / 2 * (abs(sweep) - math.sin(abs(sweep))), b)
        print("OUTLINE %.3f" % abs(area), " ".join("%g,%g,%g" % (round(x, 3), round(y, 3), round(b, 3))
                                                    for x, y, b in pts))


def xls(path):
    import xlrd
    sheet = xlrd.open_workbook(path).sheet_by_name("zb")
    for r in range(sheet.nrows):
        print("ROW", r + 1, "|".join(cell(sheet.cell_value(r, c)) for c in range(sheet.ncols)))


def cell(value):
    return str(int(value)) if isinstance(value, float) and value.is_integer() else str(value)


def put(path, row, column, text):
    import xlrd
    import xlwt
    source = xlrd.open_workbook(path)
    book = xlwt.Workbook(encoding="utf-8")
    for sheet in source.sheets():
        out = book.add_sheet(sheet.name)
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                value = sheet.cell_value(r, c)
                if sheet.name == "zb" and (r + 1, c + 1) == (row, column):
                    value = text
                if value != "":
                    out.write(r, c, value)
    book.save(path)


if __name__ == "__main__":
    if sys.argv[1] == "set":
        put(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5])
    else:
        {"dxf": dxf, "outlines": outlines, "xls": xls}[sys.argv[1]](sys.argv[2])
