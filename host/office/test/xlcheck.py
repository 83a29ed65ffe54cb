"""Outside reader and writer for the workbook tests (Debian's python3-xlrd and python3-xlwt).

xlcheck.py dump FILE        prints every sheet as JSON: [[name, [[row, col, kind, value], ...]], ...]
                            (rows and columns from 1; kind is number, text, boolean or error)
xlcheck.py make FILE JSON   writes an .xls with xlwt from the same JSON form
xlcheck.py formats FILE     prints the number format of every text cell as JSON: [[sheet, row, col, format], ...]
                            (.xls through xlrd's formatting information, .xlsx from the package's styles)
"""
import json
import sys

import xlrd


def dump(path):
    book = xlrd.open_workbook(path)
    kinds = {xlrd.XL_CELL_NUMBER: "number", xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_BOOLEAN: "boolean",
             xlrd.XL_CELL_ERROR: "error"}
    out = []
    for sheet in book.sheets():
        cells = []
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                if cell.ctype in kinds:
                    cells.append([r + 1, c + 1, kinds[cell.ctype], cell.value])
        out.append([sheet.name, cells])
    print(json.dumps(out, ensure_ascii=False))


def formats(path):
    out = []
    if path.endswith(".xlsx"):
        out = xlsx_formats(path)
    else:
        book = xlrd.open_workbook(path, formatting_info=True)
        for sheet in book.sheets():
            for r in range(sheet.nrows):
                for c in range(sheet.ncols):
                    cell = sheet.cell(r, c)
                    if cell.ctype == xlrd.XL_CELL_TEXT:
                        key = book.xf_list[cell.xf_index].format_key
                        out.append([sheet.name, r + 1, c + 1, book.format_map[key].format_str])
    print(json.dumps(out, ensure_ascii=False))


def xlsx_formats(path):
    import re
    import zipfile
    package = zipfile.ZipFile(path)
    styles = package.read("xl/styles.xml").decode()
    custom = dict(re.findall(r'<numFmt numFmtId="(\d+)" formatCode="([^"]*)"', styles))
    cell_xfs = re.search(r"<cellXfs[^>]*>(.*?)</cellXfs>", styles, re.S).group(1)
    xf_formats = [int(n) for n in re.findall(r'<xf numFmtId="(\d+)"', cell_xfs)]
    out = []
    for name in sorted(n for n in package.namelist() if n.startswith("xl/worksheets/sheet")):
        sheet = package.read(name).decode()
        for ref, attrs in re.findall(r'<c r="([A-Z]+\d+)"([^>]*)>', sheet):
            if 't="s"' not in attrs:
                continue
            style = re.search(r's="(\d+)"', attrs)
            fmt = xf_formats[int(style.group(1))] if style else 0
            out.append([name, ref, "@" if fmt == 49 else custom.get(str(fmt), "General")])
    return out


def make(path, spec):
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    for name, cells in json.loads(spec):
        sheet = book.add_sheet(name)
        for r, c, kind, value in cells:
            if kind == "boolean":
                value = bool(value)
            elif kind == "error":
                value = xlwt.Formula("NA()")
            sheet.write(r - 1, c - 1, value)
    book.save(path)


if __name__ == "__main__":
    if sys.argv[1] == "dump":
        dump(sys.argv[2])
    elif sys.argv[1] == "formats":
        formats(sys.argv[2])
    else:
        make(sys.argv[2], sys.argv[3])
