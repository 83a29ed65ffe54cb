// K37_HZZL: colonnade columns on (绿化, 柱廊): a grid joined by grid lines and grouped, or one by one.
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "building/commands/Colonnade.h"
#include "building/commands/Commands.h"
#include "building/commands/WindRose.h"
#include "building/module/BuildingModule.h"
#include "building/site/FieldNumbers.h"
#include "building/ui/DrawZlDlg.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/Crt.h"

void DrawColonnadeColumn(int shape, AcGePoint3d p, double w, double d, double h, double angle, AcDbObjectIdArray& ids)
{
    // A single segment of length d drawn with width w shows as a filled rectangle. At (0,0) with w
    // 2 and d 3.5 it covers x from -1 to 1 and y from -1.75 to 1.75.
    AcDbPolyline* pColumn = new AcDbPolyline();
    pColumn->setDatabaseDefaults();
    pColumn->addVertexAt(0, AcGePoint2d(p.x, p.y - d / 2));
    pColumn->addVertexAt(1, AcGePoint2d(p.x, p.y + d / 2));
    pColumn->setThickness(h);
    pColumn->setColorIndex(2);
    pColumn->setConstantWidth(w);
    // The turn is about the column's own centre, so its position stays put.
    pColumn->transformBy(AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, AcGePoint3d(p.x, p.y, 0)));
    if (shape == 1) {
        // Two half circles: a ring of centre-line diameter d and width w, a disc at these sizes.
        pColumn->setBulgeAt(0, 1);
        pColumn->setBulgeAt(1, 1);
        pColumn->setClosed(true);
    }
    AcDbObjectId id;
    // The database takes the column on success; otherwise it is still owned here and must be
    // deleted.
    if (AddEntToDb(pColumn, id))
        ids.append(id);
    else
        delete pColumn;
}

void DrawColonnadeArray(int shape, double w, double d, double h, int rows, int columns, double a, double b)
{
    ads_point p;
    if (acedGetPoint(nullptr, _T("\n指定插入位置:"), p) != RTNORM) return;
    const AcGePoint3d p0(p[0], p[1], p[2]);
    AcDbObjectIdArray ids;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            DrawColonnadeColumn(shape, p0 + AcGeVector3d(j * b, i * a, 0), w, d, h, 0, ids);
    // The grid lines overhang the outer columns by half a spacing. With 3 columns and b 3, a row
    // line runs from 1.5 left of the insertion point to 7.5 right of it.
    for (int i = 0; i < rows; ++i)
        AddLineToList(AcGePoint3d(p0.x - b / 2, p0.y + i * a, p0.z),
                      AcGePoint3d(p0.x + (columns - 1) * b + b / 2, p0.y + i * a, p0.z), 256, ids);
    for (int k = 0; k < columns; ++k)
        AddLineToList(AcGePoint3d(p0.x + k * b, p0.y - a / 2, p0.z),
                      AcGePoint3d(p0.x + k * b, p0.y + (rows - 1) * a + a / 2, p0.z), 256, ids);
    if (!ids.isEmpty()) makegroup(ids);
}

void cmdColonnade()
{
    CLayer layer(_T("绿化"), _T("柱廊"), 1);
    int mode = 0, shape = 0, rows = 0, columns = 0;
    double h = 0, a = 0, b = 0;
    {
        buildingmodule::ResourceScope resources;
        CDrawZlDlg dialog;
        if (dialog.DoModal() != IDOK) return;
        mode = dialog.m_mode;
        shape = dialog.m_shape;
        rows = dialog.m_rows;
        columns = dialog.m_columns;
        if (!ReadFiniteField(dialog.m_height, L"高度", h) || !ReadFiniteField(dialog.m_rowSpacing, L"行间距", a) ||
            !ReadFiniteField(dialog.m_columnSpacing, L"列间距", b))
            return;
    }
    // Multiplied as doubles, because 100000 by 100000 would overflow an int before the bound could
    // be tested.
    if (mode == 0 && rows > 0 && columns > 0 &&
        !WithinPieceBound(double(rows) * columns, L"柱廊行数×列数", double(rows) * columns))
        return;
    // At scale 1 a rectangle is 2 by 3.5; a round column has an outer diameter of 1.5 + 2 = 3.5,
    // the same depth.
    const double s = _ttof(g_Optbook.drawScale), w = 2 * s, d = (shape == 1 ? 1.5 : 3.5) * s;
    if (mode == 0) {
        DrawColonnadeArray(shape, w, d, h, rows, columns, a, b);
        return;
    }
    double angle = 0;
    const int rc = acedGetAngle(nullptr, _T("\n指定柱廊角度<0>:"), &angle);
    // Enter takes the angle 0 shown in the prompt; a cancel ends the command.
    if (rc == RTNONE)
        angle = 0;
    else if (rc != RTNORM)
        return;
    // Filled only because the drawing routine wants a list; columns placed one by one are not
    // grouped.
    AcDbObjectIdArray ids;
    ads_point p;
    // One column per picked point, until Enter or a cancel.
    while (acedGetPoint(nullptr, _T("\n指定标注位置:"), p) == RTNORM)
        DrawColonnadeColumn(shape, AcGePoint3d(p[0], p[1], p[2]), w, d, h, angle, ids);
}
