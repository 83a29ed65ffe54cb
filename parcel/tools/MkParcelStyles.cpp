// Writes the parcel plug-in's drawings at build time:
//   mkparcelstyles <指标样式1.dwg> <指标样式2.dwg> <地块指标.dwg>
// The two indicator styles are inserted whole as label blocks: style 1 a circle halved by a line with the
// parcel code above, land use and area below and the other indicators invisible; style 2 a box of other
// tags (code, land use, mixed use, area, floor area). 地块指标.dwg holds the block "zb1" that turns land-use
// code texts into indicator blocks.
#include <cstdio>
#include <filesystem>
#include <initializer_list>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"
#include "sys/Utf8.h"

namespace {

struct Att {
    const wchar_t* tag;
    double x, y;
    bool visible;
};

void AddAtts(AcDbBlockTableRecord* pOwner, std::initializer_list<Att> atts)
{
    for (const Att& att : atts) {
        AcDbAttributeDefinition* pDef =
            new AcDbAttributeDefinition(AcGePoint3d(att.x, att.y, 0), L"", att.tag, att.tag);
        pDef->setHeight(0.8);
        pDef->setInvisible(!att.visible);
        pOwner->appendAcDbEntity(pDef);
        pDef->close();
    }
}

void Add(AcDbBlockTableRecord* pOwner, AcDbEntity* pEnt)
{
    pOwner->appendAcDbEntity(pEnt);
    pEnt->close();
}

AcDbPolyline* Box(double x0, double y0, double x1, double y1)
{
    AcDbPolyline* pBox = new AcDbPolyline(4);
    const AcGePoint2d corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (unsigned int i = 0; i < 4; ++i) pBox->addVertexAt(i, corners[i]);
    pBox->setClosed(true);
    return pBox;
}

// A fresh file each build, without the backup a save over an old one leaves.
bool Save(AcDbDatabase& db, const char* path)
{
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::u8path(path), ignored);
    return db.saveAs(hostsys::fromUtf8(path).c_str()) == Acad::eOk;
}

bool WriteStyleOne(const char* path)
{
    AcDbDatabase db(true, true);
    AcDbBlockTableRecord* pModel = nullptr;
    if (acdbOpenObject(pModel, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return false;
    Add(pModel, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.5));
    Add(pModel, new AcDbLine(AcGePoint3d(-2.5, 0, 0), AcGePoint3d(2.5, 0, 0)));
    AddAtts(pModel, {{L"地块编码", -1.2, 0.6, true},
                     {L"用地性质", -1.2, -1.0, true},
                     {L"用地面积", -1.2, -2.0, true},
                     {L"容积率", 3.0, 1.0, true},
                     {L"绿地率", 3.0, 0.0, true},
                     {L"建筑密度", 3.0, -1.0, true},
                     {L"建筑限高", 0, 0, false},
                     {L"自行车位参数", 0, 0, false},
                     {L"机动车位参数", 0, 0, false},
                     {L"总户数", 0, 0, false},
                     {L"户均人数", 0, 0, false},
                     {L"户均参数", 0, 0, false},
                     {L"兼容用地性质", 0, 0, false},
                     {L"建筑面积", 0, 0, false}});
    pModel->close();
    return Save(db, path);
}

bool WriteStyleTwo(const char* path)
{
    AcDbDatabase db(true, true);
    AcDbBlockTableRecord* pModel = nullptr;
    if (acdbOpenObject(pModel, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return false;
    Add(pModel, Box(-3.0, -2.5, 3.0, 2.5));
    Add(pModel, new AcDbLine(AcGePoint3d(-3.0, 0.5, 0), AcGePoint3d(3.0, 0.5, 0)));
    AddAtts(pModel, {{L"地块编码", -2.6, 1.2, true},
                     {L"用地性质", -2.6, -0.6, true},
                     {L"兼容用地性质", 0.4, -0.6, true},
                     {L"用地面积", -2.6, -1.8, true},
                     {L"建筑面积", 0.4, -1.8, true}});
    pModel->close();
    return Save(db, path);
}

bool WriteCodeBlock(const char* path)
{
    AcDbDatabase db(true, true);
    AcDbBlockTable* pTable = nullptr;
    if (db.getSymbolTable(pTable, AcDb::kForWrite) != Acad::eOk) return false;
    AcDbBlockTableRecord* pBlock = new AcDbBlockTableRecord();
    pBlock->setName(L"zb1");
    AcDbObjectId blockId;
    const bool added = pTable->add(blockId, pBlock) == Acad::eOk;
    pTable->close();
    if (!added) {
        delete pBlock;
        return false;
    }
    Add(pBlock, Box(-2.0, -1.5, 2.0, 1.5));
    AddAtts(pBlock, {{L"用地性质", -1.4, 0.2, true}, {L"地块编码", 0, 0, false}, {L"用地面积", -1.4, -1.0, true}});
    pBlock->close();
    return Save(db, path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: mkparcelstyles <指标样式1.dwg> <指标样式2.dwg> <地块指标.dwg>\n");
        return 2;
    }
    const bool ok = WriteStyleOne(argv[1]) && WriteStyleTwo(argv[2]) && WriteCodeBlock(argv[3]);
    if (!ok) std::fprintf(stderr, "mkparcelstyles: a drawing could not be written\n");
    return ok ? 0 : 1;
}
