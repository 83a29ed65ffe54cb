// Writes the block drawings of the grid on an outline and of the section samples, each inserted whole as a
// block:
//   mkearthworkblocks <jdbg.dwg> <wgbz.dwg> <dmbg.dwg> <gctl.dwg>
// jdbg (a corner): a small cross and the attributes 自然标高, 设计标高, 高差 shown beside it, 区域编号, 行号,
// 列号 invisible. wgbz (a cell label): the same cross, the attributes 行号, 列号, 区域编号 invisible, 填方 and
// 挖方 shown. dmbg (a section sample): the cross, 自然高程 and 设计高程 shown. gctl (the legend of a section drawing, inserted at the
// frame's upper right corner): a box inside that corner with the natural line (colour 2) and the design line
// (colour 3) and their names.
#include <cstdio>
#include <initializer_list>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "sys/Utf8.h"

namespace {

struct Att {
    const wchar_t* tag;
    double x, y;
    bool visible;
};

bool Write(const char* path, std::initializer_list<Att> atts, bool cross)
{
    AcDbDatabase db(true, true);
    AcDbBlockTableRecord* pModel = nullptr;
    if (acdbOpenObject(pModel, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return false;
    if (cross)
        for (double d : {1.0, -1.0}) {
            AcDbLine* pLine = new AcDbLine(AcGePoint3d(-0.5, -0.5 * d, 0), AcGePoint3d(0.5, 0.5 * d, 0));
            pModel->appendAcDbEntity(pLine);
            pLine->close();
        }
    for (const Att& att : atts) {
        AcDbAttributeDefinition* pDef =
            new AcDbAttributeDefinition(AcGePoint3d(att.x, att.y, 0), L"0", att.tag, att.tag);
        pDef->setHeight(1.0);
        pDef->setInvisible(!att.visible);
        pModel->appendAcDbEntity(pDef);
        pDef->close();
    }
    pModel->close();
    return db.saveAs(hostsys::fromUtf8(path).c_str()) == Acad::eOk;
}

bool WriteLegend(const char* path)
{
    AcDbDatabase db(true, true);
    AcDbBlockTableRecord* pModel = nullptr;
    if (acdbOpenObject(pModel, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return false;
    auto add = [&](AcDbEntity* pEnt, int colour) {
        if (colour > 0) pEnt->setColorIndex(static_cast<Adesk::UInt16>(colour));
        pModel->appendAcDbEntity(pEnt);
        pEnt->close();
    };
    const double box[5][2] = {{-32, -12}, {0, -12}, {0, 0}, {-32, 0}, {-32, -12}};
    for (int i = 0; i < 4; ++i)
        add(new AcDbLine(AcGePoint3d(box[i][0], box[i][1], 0), AcGePoint3d(box[i + 1][0], box[i + 1][1], 0)), 0);
    const struct {
        double y;
        const wchar_t* name;
        int colour;
    } rows[2] = {{-4, L"自然地面线", 2}, {-9, L"设计地面线", 3}};
    for (const auto& row : rows) {
        add(new AcDbLine(AcGePoint3d(-30, row.y, 0), AcGePoint3d(-20, row.y, 0)), row.colour);
        AcDbText* pText = new AcDbText(AcGePoint3d(-18, row.y - 1, 0), row.name, AcDbObjectId::kNull, 2.0, 0);
        add(pText, 0);
    }
    pModel->close();
    return db.saveAs(hostsys::fromUtf8(path).c_str()) == Acad::eOk;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: mkearthworkblocks <jdbg.dwg> <wgbz.dwg> <dmbg.dwg> <gctl.dwg>\n");
        return 2;
    }
    const bool ok = Write(argv[1],
                          {{L"自然标高", 0.8, 0.2, true},
                           {L"设计标高", 0.8, -1.2, true},
                           {L"高差", -4.0, 0.2, true},
                           {L"区域编号", 0, 0, false},
                           {L"行号", 0, 0, false},
                           {L"列号", 0, 0, false}},
                          true) &&
                    Write(argv[2],
                          {{L"行号", 0, 0, false},
                           {L"列号", 0, 0, false},
                           {L"区域编号", 0, 0, false},
                           {L"填方", -2.0, 0.2, true},
                           {L"挖方", -2.0, -1.2, true}},
                          true) &&
                    Write(argv[3], {{L"自然高程", 0.8, 0.2, true}, {L"设计高程", 0.8, -1.2, true}}, true) &&
                    WriteLegend(argv[4]);
    if (!ok) std::fprintf(stderr, "mkearthworkblocks: a drawing could not be written\n");
    return ok ? 0 : 1;
}
