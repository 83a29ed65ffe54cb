// Writes a frame drawing (a title bar, a sign-off bar or a whole user frame) from its readable source, all in
// paper millimetres with the origin at the insertion corner:
//   mkframedrawing <source.frm> <drawing.dwg>
// Source lines (UTF-8; "#" starts a comment):
//   rect x1,y1 x2,y2          a closed rectangle
//   line x1,y1 x2,y2          a line
//   text x,y height words     a text whose lower-left corner is at x,y
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "sys/WinPath.h"
#include "sys/Utf8.h"

namespace {

AcGePoint3d Point(const std::string& word)
{
    const size_t comma = word.find(',');
    if (comma == std::string::npos) throw std::runtime_error("not a point: " + word);
    return AcGePoint3d(std::stod(word.substr(0, comma)), std::stod(word.substr(comma + 1)), 0);
}

AcDbEntity* Entity(const std::string& line)
{
    std::istringstream in(line);
    std::string op, a, b;
    in >> op >> a >> b;
    if (op == "line") return new AcDbLine(Point(a), Point(b));
    if (op == "rect") {
        const AcGePoint3d p = Point(a), q = Point(b);
        auto* pLine = new AcDbPolyline();
        const AcGePoint2d corners[] = {{p.x, p.y}, {q.x, p.y}, {q.x, q.y}, {p.x, q.y}};
        for (unsigned i = 0; i < 4; ++i) pLine->addVertexAt(i, corners[i]);
        pLine->setClosed(Adesk::kTrue);
        return pLine;
    }
    if (op == "text") {
        std::string words;
        std::getline(in >> std::ws, words);
        if (words.empty()) throw std::runtime_error("a text without words: " + line);
        return new AcDbText(Point(a), hostsys::fromUtf8(words).c_str(), AcDbObjectId::kNull, std::stod(b), 0);
    }
    throw std::runtime_error("unknown line: " + line);
}

void Write(const char* source, const char* out)
{
    std::ifstream in(source);
    if (!in) throw std::runtime_error(std::string("cannot read ") + source);
    AcDbDatabase db(true, true);
    AcDbBlockTableRecord* pModel = nullptr;
    if (acdbOpenObject(pModel, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
        throw std::runtime_error("no model space");
    std::string line;
    try {
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
                continue;
            AcDbEntity* pEnt = Entity(line);
            pEnt->setDatabaseDefaults(&db);
            pModel->appendAcDbEntity(pEnt);
            pEnt->close();
        }
    } catch (...) {
        pModel->close();
        throw;
    }
    pModel->close();
    db.updateExt();
    if (db.saveAs(hostsys::windowsPath(out).c_str(), false) != Acad::eOk)
        throw std::runtime_error(std::string("cannot write ") + out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkframedrawing <source.frm> <drawing.dwg>\n");
        return 2;
    }
    try {
        Write(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkframedrawing: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
