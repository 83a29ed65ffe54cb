// Writes the annotation commands' block drawings at build time:
//   mkannotationdrawings <标注样式.dwg> <zbz.dwg> <fmg.dwg> <syt.dwg> <blc.dwg>
// 标注样式.dwg carries the dimension styles "_ZPH_ARCH", "ARCDIM" and the tree labels' "树种标注" (inserting it
// as a block brings them into a drawing). The other four are the map symbols at their printed size in drawing units, drawn around the
// origin: the north arrow pointing up, the wind rose with the attribute "比例", the index symbol with "编号"
// above and "图号" below its bar, and the scale bar with "刻度1" to "刻度3" at its marks.
#include <cmath>
#include <cstdio>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTableRecords.h"
#include "db/AcDbTexts.h"
#include "ge/AcGeConstants.h"
#include "sys/Utf8.h"

namespace {

class ModelSpace {
public:
    explicit ModelSpace(AcDbDatabase& db) { acdbOpenObject(m_pSpace, db.modelSpaceId(), AcDb::kForWrite); }
    ~ModelSpace()
    {
        if (m_pSpace) m_pSpace->close();
    }
    ModelSpace(const ModelSpace&) = delete;
    ModelSpace& operator=(const ModelSpace&) = delete;
    bool ok() const { return m_pSpace != nullptr; }
    void add(AcDbEntity* pEnt)
    {
        m_pSpace->appendAcDbEntity(pEnt);
        pEnt->close();
    }
    void polygon(std::initializer_list<AcGePoint2d> points, bool closed)
    {
        AcDbPolyline* pLine = new AcDbPolyline(unsigned(points.size()));
        unsigned int i = 0;
        for (const AcGePoint2d& p : points) pLine->addVertexAt(i++, p);
        pLine->setClosed(closed);
        add(pLine);
    }
    void text(double x, double y, const wchar_t* content, double height)
    {
        AcDbText* pText = new AcDbText(AcGePoint3d(x, y, 0), content, AcDbObjectId::kNull, height);
        centre(pText, x, y);
        add(pText);
    }
    void attribute(double x, double y, const wchar_t* tag, double height)
    {
        AcDbAttributeDefinition* pDef = new AcDbAttributeDefinition(AcGePoint3d(x, y, 0), L"", tag, tag);
        pDef->setHeight(height);
        centre(pDef, x, y);
        add(pDef);
    }

private:
    static void centre(AcDbText* pText, double x, double y)
    {
        pText->setHorizontalMode(AcDb::kTextCenter);
        pText->setVerticalMode(AcDb::kTextVertMid);
        pText->setAlignmentPoint(AcGePoint3d(x, y, 0));
    }
    AcDbBlockTableRecord* m_pSpace = nullptr;
};

bool Save(AcDbDatabase& db, const char* path) { return db.saveAs(hostsys::fromUtf8(path).c_str()) == Acad::eOk; }

bool AddDimStyle(AcDbDatabase& db, const wchar_t* name, double textHeight, double arrow)
{
    AcDbDimStyleTable* pTable = nullptr;
    if (db.getSymbolTable(pTable, AcDb::kForWrite) != Acad::eOk) return false;
    AcDbDimStyleTableRecord* pStyle = new AcDbDimStyleTableRecord();
    pStyle->setName(name);
    pStyle->setDimtxt(textHeight);
    pStyle->setDimasz(arrow);
    pStyle->setDimexe(1.0);
    pStyle->setDimexo(1.0);
    pStyle->setDimgap(0.5);
    AcDbObjectId id;
    const bool added = pTable->add(id, pStyle) == Acad::eOk;
    if (added)
        pStyle->close();
    else
        delete pStyle;
    pTable->close();
    return added;
}

// Text height 3.5: the chained dimension's scale of drawing scale × text height / 3.5 shows the settings'
// text height.
bool WriteDimensionStyles(const char* path)
{
    AcDbDatabase db(true, true);
    if (!AddDimStyle(db, L"_ZPH_ARCH", 3.5, 1.5) || !AddDimStyle(db, L"ARCDIM", 3.5, 2.5) ||
        !AddDimStyle(db, L"树种标注", 3.0, 1.5))
        return false;
    return Save(db, path);
}

bool WriteNorthArrow(const char* path)
{
    AcDbDatabase db(true, true);
    {
        ModelSpace space(db);
        if (!space.ok()) return false;
        AcDbCircle* pRing = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 12.0);
        space.add(pRing);
        space.polygon({{0, 12}, {-4, -10}, {0, -6}, {4, -10}}, true);
        space.text(0, 16, L"N", 4.0);
    }
    return Save(db, path);
}

bool WriteWindRose(const char* path)
{
    AcDbDatabase db(true, true);
    {
        ModelSpace space(db);
        if (!space.ok()) return false;
        for (int i = 0; i < 8; ++i) {
            const double a = AcGe::kPi / 4 * i, r = i % 2 == 0 ? 15.0 : 9.0;
            space.polygon({{0, 0}, {r * std::cos(a), r * std::sin(a)}}, false);
        }
        space.text(0, 19, L"N", 4.0);
        space.attribute(0, -20, L"比例", 3.0);
    }
    return Save(db, path);
}

bool WriteIndexSymbol(const char* path)
{
    AcDbDatabase db(true, true);
    {
        ModelSpace space(db);
        if (!space.ok()) return false;
        space.add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5.0));
        space.polygon({{-5, 0}, {5, 0}}, false);
        space.attribute(0, 2.5, L"编号", 3.0);
        space.attribute(0, -2.5, L"图号", 3.0);
    }
    return Save(db, path);
}

// Marks at 0, 25, 50 and 100 drawing units of the printed bar (one unit per plotted millimetre).
bool WriteScaleBar(const char* path)
{
    AcDbDatabase db(true, true);
    {
        ModelSpace space(db);
        if (!space.ok()) return false;
        space.polygon({{0, 0}, {100, 0}, {100, 2}, {0, 2}}, true);
        space.polygon({{0, 0}, {25, 0}, {25, 2}, {0, 2}}, true);
        space.polygon({{50, 0}, {100, 0}, {100, 2}, {50, 2}}, true);
        space.text(0, 5, L"0", 2.5);
        space.attribute(25, 5, L"刻度1", 2.5);
        space.attribute(50, 5, L"刻度2", 2.5);
        space.attribute(100, 5, L"刻度3", 2.5);
    }
    return Save(db, path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: mkannotationdrawings <标注样式.dwg> <zbz.dwg> <fmg.dwg> <syt.dwg> <blc.dwg>\n");
        return 2;
    }
    if (!WriteDimensionStyles(argv[1]) || !WriteNorthArrow(argv[2]) || !WriteWindRose(argv[3]) ||
        !WriteIndexSymbol(argv[4]) || !WriteScaleBar(argv[5])) {
        std::fprintf(stderr, "mkannotationdrawings: a drawing could not be written\n");
        return 1;
    }
    return 0;
}
