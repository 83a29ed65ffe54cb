"""Outside reader and writer for the workbook tests (Debian's python3-xlrd and python3-xlwt).

xlcheck.py dump FILE        prints every sheet as JSON: [[name, [[row, col, kind, value], ...]], ...]
                            (rows and columns from 1; kind is number, text, boolean or error)
xlcheck.py make FILE JSON   writes an .xls with xlwt from the same JSON form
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
    else:
        make(sys.argv[2], sys.argv[3])
