// Writes the table drawings of the parcel statistics at build time:
//   mkparceltables <指标统计表.dwg> <用地平衡表.dwg>
// 指标统计表.dwg holds the blocks "zbtjbbt" (the table head, drawn above its base point) and "zbtjb" (one
// row, drawn below it, an attribute per indicator tag). 用地平衡表.dwg is inserted whole as the balance
// table: a row per major and medium class of the classification with the attributes "G_M" + code (area)
// and "G_R" + code (share), and the total row "G_MZ" / "G_RZ".
#include <cstdio>
#include <string>
#include <vector>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"
#include "sys/Utf8.h"

namespace {

// Hands a new entity to the record, whose database then owns it, and closes it. The caller must
// not use or delete the pointer afterwards, and the record must still be open for write.
void Add(AcDbBlockTableRecord* pOwner, AcDbEntity* pEnt)
{
    pOwner->appendAcDbEntity(pEnt);
    pEnt->close();
}

// Draws a cell frame from two opposite corners. The four vertices run around the rectangle, and
// closing the polyline supplies the fourth side.
void Box(AcDbBlockTableRecord* pOwner, double x0, double y0, double x1, double y1)
{
    AcDbPolyline* pBox = new AcDbPolyline(4);
    const AcGePoint2d corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (unsigned int i = 0; i < 4; ++i) pBox->addVertexAt(i, corners[i]);
    pBox->setClosed(true);
    Add(pOwner, pBox);
}

void Text(AcDbBlockTableRecord* pOwner, double x, double y, const wchar_t* text, double height)
{
    AcDbText* pText = new AcDbText(AcGePoint3d(x, y, 0), text, AcDbObjectId::kNull, height);
    pText->setHorizontalMode(AcDb::kTextCenter);
    pText->setVerticalMode(AcDb::kTextVertMid);
    // With centred and middle modes the alignment point places the text, so x and y are the centre
    // of the cell and not the lower left corner.
    pText->setAlignmentPoint(AcGePoint3d(x, y, 0));
    Add(pOwner, pText);
}

// The attribute counterpart of Text, centred in the same way. The tag also serves as the prompt,
// and the default value is empty.
void Att(AcDbBlockTableRecord* pOwner, double x, double y, const std::wstring& tag, double height)
{
    AcDbAttributeDefinition* pDef = new AcDbAttributeDefinition(AcGePoint3d(x, y, 0), L"", tag.c_str(), tag.c_str());
    pDef->setHeight(height);
    pDef->setHorizontalMode(AcDb::kTextCenter);
    pDef->setVerticalMode(AcDb::kTextVertMid);
    pDef->setAlignmentPoint(AcGePoint3d(x, y, 0));
    Add(pOwner, pDef);
}

// Returns the new block still open for write, so the caller fills and closes it. Null means that
// the block table could not be opened or did not take the record.
AcDbBlockTableRecord* NewBlock(AcDbDatabase& db, const wchar_t* name)
{
    AcDbBlockTable* pTable = nullptr;
    if (db.getSymbolTable(pTable, AcDb::kForWrite) != Acad::eOk) return nullptr;
    AcDbBlockTableRecord* pBlock = new AcDbBlockTableRecord();
    pBlock->setName(name);
    AcDbObjectId id;
    const bool added = pTable->add(id, pBlock) == Acad::eOk;
    pTable->close();
    if (!added) {
        // A record the table did not take still belongs to this function, so it is deleted and not
        // closed.
        delete pBlock;
        return nullptr;
    }
    return pBlock;
}

// The order here is the column order. Each string is both a heading and the attribute tag below
// it; the count must match n in WriteStatistics.
const wchar_t* const kStatisticsTags[] = {L"地块编码", L"用地性质", L"用地面积", L"容积率",
                                          L"建筑密度", L"绿地率",   L"建筑限高"};
const double kColumn = 20.0;

// Both blocks share the same column edges and meet at y = 0: head cells span 0 to 8, row cells -6
// to 0. Inserted at one point they join, and each further row belongs 6 units lower. Only block
// definitions are made; model space stays empty.
bool WriteStatistics(const char* path)
{
    AcDbDatabase db(true, true);
    const int n = 7;
    AcDbBlockTableRecord* pHead = NewBlock(db, L"zbtjbbt");
    if (!pHead) return false;
    Text(pHead, n * kColumn / 2, 14, L"地块指标统计表", 4);
    for (int i = 0; i < n; ++i) {
        Box(pHead, i * kColumn, 0, (i + 1) * kColumn, 8);
        // The half step gives the middle of the column: for i = 2 the box runs from 40 to 60 and
        // the text sits at 50.
        Text(pHead, (i + 0.5) * kColumn, 4, kStatisticsTags[i], 2.5);
    }
    pHead->close();
    AcDbBlockTableRecord* pRow = NewBlock(db, L"zbtjb");
    if (!pRow) return false;
    for (int i = 0; i < n; ++i) {
        Box(pRow, i * kColumn, -6, (i + 1) * kColumn, 0);
        Att(pRow, (i + 0.5) * kColumn, -3, kStatisticsTags[i], 2.5);
    }
    pRow->close();
    return db.saveAs(hostsys::fromUtf8(path).c_str()) == Acad::eOk;
}

// The code is printed in the row and also ends its two attribute tags, so it must be unique across
// the table.
struct Class {
    const wchar_t* code;
    const wchar_t* name;
};

// The ten major classes, each followed by its medium classes.
const std::vector<std::vector<Class>> kClasses = {
    {{L"R", L"居住用地"},
     {L"R1", L"一类居住用地"},
     {L"R2", L"二类居住用地"},
     {L"R3", L"三类居住用地"},
     {L"R4", L"四类居住用地"}},
    {{L"C", L"公共设施"},
     {L"C1", L"行政办公用地"},
     {L"C2", L"商业金融用地"},
     {L"C3", L"文化娱乐用地"},
     {L"C4", L"体育用地"},
     {L"C5", L"医疗卫生用地"},
     {L"C6", L"教育科研设计"},
     {L"C7", L"文物古迹用地"},
     {L"C9", L"其他公共设施"}},
    {{L"M", L"工业用地"}, {L"M1", L"一类工业用地"}, {L"M2", L"二类工业用地"}, {L"M3", L"三类工业用地"}},
    {{L"W", L"仓储用地"}, {L"W1", L"普通仓库用地"}, {L"W2", L"危险品仓库"}, {L"W3", L"堆场用地"}},
    {{L"T", L"对外交通用地"},
     {L"T1", L"铁路用地"},
     {L"T2", L"公路用地"},
     {L"T3", L"管道运输用地"},
     {L"T4", L"港口用地"},
     {L"T5", L"机场用地"}},
    {{L"S", L"道路广场用地"}, {L"S1", L"道路用地"}, {L"S2", L"广场用地"}, {L"S3", L"社会停车场用地"}},
    {{L"U", L"市政公用设施用地"},
     {L"U1", L"供水设施用地"},
     {L"U2", L"交通设施用地"},
     {L"U3", L"邮电设施用地"},
     {L"U4", L"环境卫生设施用地"},
     {L"U5", L"施工维修设施"},
     {L"U6", L"殡葬设施用地"},
     {L"U9", L"其他市政设施"}},
    {{L"G", L"绿地"}, {L"G1", L"公共绿地"}, {L"G2", L"生产防护绿地"}},
    {{L"D", L"特殊用地"}, {L"D1", L"军事用地"}, {L"D2", L"外事用地"}, {L"D3", L"保安用地"}},
    {{L"E", L"水域与其他用地"},
     {L"E1", L"水域"},
     {L"E2", L"耕地"},
     {L"E3", L"园林"},
     {L"E4", L"林地"},
     {L"E5", L"牧草地"},
     {L"E6", L"村镇建设用地"},
     {L"E7", L"弃置地"},
     {L"E8", L"露天矿用地"}},
};

bool WriteBalance(const char* path)
{
    AcDbDatabase db(true, true);
    AcDbBlockTableRecord* pModel = nullptr;
    if (acdbOpenObject(pModel, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return false;
    // Columns: code, name, area (公顷), share (%); rows downward from the heading, 1 unit high.
    const double widths[] = {4, 10, 6, 6};
    // Running sums of the widths, ending at the right edge 26; the title's x of 13 is half of
    // that. A changed width means changing these too.
    const double xs[] = {0, 4, 14, 20, 26};
    Text(pModel, 13, 2, L"城市建设用地平衡表", 1.2);
    const wchar_t* heading[] = {L"代码", L"用地名称", L"面积(公顷)", L"比例(%)"};
    double y = 0;
    for (int c = 0; c < 4; ++c) {
        Box(pModel, xs[c], y - 1, xs[c] + widths[c], y);
        Text(pModel, xs[c] + widths[c] / 2, y - 0.5, heading[c], 0.5);
    }
    y -= 1;
    // Captures y by reference: it holds the top edge of the next row, and each call lowers it by
    // 1, so call order is row order.
    auto row = [&](const wchar_t* code, const wchar_t* name, const std::wstring& area, const std::wstring& share) {
        for (int c = 0; c < 4; ++c) Box(pModel, xs[c], y - 1, xs[c] + widths[c], y);
        Text(pModel, xs[0] + widths[0] / 2, y - 0.5, code, 0.5);
        Text(pModel, xs[1] + widths[1] / 2, y - 0.5, name, 0.5);
        Att(pModel, xs[2] + widths[2] / 2, y - 0.5, area, 0.5);
        Att(pModel, xs[3] + widths[3] / 2, y - 0.5, share, 0.5);
        y -= 1;
    };
    // Code R1 yields the tags G_MR1 and G_RR1. Major and medium classes get identical rows, and
    // the grouping only fixes their order.
    for (const std::vector<Class>& major : kClasses)
        for (const Class& c : major) row(c.code, c.name, std::wstring(L"G_M") + c.code, std::wstring(L"G_R") + c.code);
    // No class has the code Z, so the total's tags stay distinct.
    row(L"", L"合计", L"G_MZ", L"G_RZ");
    pModel->close();
    return db.saveAs(hostsys::fromUtf8(path).c_str()) == Acad::eOk;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkparceltables <指标统计表.dwg> <用地平衡表.dwg>\n");
        return 2;
    }
    // The second drawing is attempted only when the first was saved; a failure there leaves the
    // first file in place.
    const bool ok = WriteStatistics(argv[1]) && WriteBalance(argv[2]);
    if (!ok) std::fprintf(stderr, "mkparceltables: a drawing could not be written\n");
    return ok ? 0 : 1;
}
