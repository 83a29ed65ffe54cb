// Builds the block library's binary files from readable sources at build time:
//   mklibrary drawing <source.lib> <out.dwg>   a library drawing: blocks with pictures, attributes, comments
//   mklibrary colors <list.txt> <out.txt>      the colour list in UTF-16LE with its mark, CR LF
//   mklibrary swatch <r,g,b> <out.bmp>         a 32 by 32 picture of one colour
//   mklibrary icons <out.bmp>                  the folder tree's fifteen 16 by 16 images
//   mklibrary background <r,g,b> <out.bmp>     a pane background: a soft vertical gradient from the colour
// Source lines (UTF-8, "#" comments; blanks separate words, "double quotes" keep them):
//   block NAME [noicon] / comment TEXT / layer NAME / color N / thickness T / end
//   pline X,Y X,Y ... [close] / line X,Y X,Y / circle X,Y R / text X,Y H TEXT
//   attdef TAG PROMPT DEFAULT X,Y H [constant] [invisible] [center X,Y] / box X,Y,Z DX,DY,DZ (six faces)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "win/WinGdi.h"

namespace {

// Splits a source line at blanks and tabs outside quotes. A quote mark toggles the state and is
// not kept, so text 0,0 2 "two words" gives the four words text, 0,0, 2 and two words. An unclosed
// quote runs to the end of the line.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // Set even when nothing stands between the quotes, so "" still yields an empty word,
            // for example as an attribute's default.
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) words.push_back(word);
    return words;
}

// "1,2.5" gives 1 and 2.5, and an empty text gives no values. std::stod throws when a part does
// not begin with a number.
std::vector<double> Numbers(const std::string& text)
{
    std::vector<double> values;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) values.push_back(std::stod(part));
    return values;
}

// Z is optional and becomes 0 when absent; numbers after the third are ignored.
AcGePoint3d Point(const std::string& text)
{
    std::vector<double> v = Numbers(text);
    if (v.size() < 2) throw std::runtime_error("not a point: " + text);
    return AcGePoint3d(v[0], v[1], v.size() > 2 ? v[2] : 0.0);
}

std::wstring Wide(const std::string& text) { return hostsys::fromUtf8(text); }

// A 32 by 32 picture of the block's plan: magenta ground (transparent in the lists), lines in dark grey.
class Picture {
public:
    // Only stores the segment: the scale depends on the extents of the whole block, so drawing
    // waits for Icon.
    void AddSegment(AcGePoint3d a, AcGePoint3d b) { m_segments.push_back({a, b}); }

    // Works in two passes, first the extents of all segments, then the plotting. The result is the
    // bitmap header followed directly by the pixel rows, without a file header.
    AcDbBlockTableRecord::PreviewIcon Icon() const
    {
        const int n = 32;
        // 32 pixels of 3 bytes make a row of 96 bytes, already a multiple of 4, so the rows need
        // no padding.
        std::vector<unsigned char> rgb(n * n * 3);
        for (int i = 0; i < n * n; ++i) {
            rgb[3 * i] = 255;      // blue
            rgb[3 * i + 1] = 0;    // green
            rgb[3 * i + 2] = 255;  // red
        }
        double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
        for (auto& s : m_segments)
            for (const AcGePoint3d& p : {s.first, s.second}) {
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
                maxX = std::max(maxX, p.x);
                maxY = std::max(maxY, p.y);
            }
        double size = std::max(maxX - minX, maxY - minY);
        // Without segments the size is negative, and with coinciding points it is 0. Using 1 keeps
        // the division below defined.
        if (size <= 0) size = 1;
        // The longer side spans 28 pixels, which leaves a margin around the plan. For a plan 100
        // by 50 the scale is 0.28, so the corner (100, 50) lands on pixel 30, 16 counted from the
        // bottom left.
        double scale = 28.0 / size;
        auto plot = [&](double x, double y) {
            int px = int(std::lround(2 + (x - minX) * scale)), py = int(std::lround(2 + (y - minY) * scale));
            if (px < 0 || py < 0 || px >= n || py >= n) return;
            unsigned char* p = &rgb[3 * (py * n + px)];  // bottom-up rows: y grows upwards
            p[0] = p[1] = p[2] = 48;
        };
        for (auto& s : m_segments) {
            double len = s.first.distanceTo(s.second) * scale;
            // Two samples per pixel of length leave no gaps in the line. At least one step keeps k
            // / steps defined for a segment of zero length.
            int steps = std::max(1, int(std::ceil(len * 2)));
            for (int k = 0; k <= steps; ++k) {
                double t = double(k) / steps;
                plot(s.first.x + (s.second.x - s.first.x) * t, s.first.y + (s.second.y - s.first.y) * t);
            }
        }
        BITMAPINFOHEADER header;
        header.biWidth = n;
        header.biHeight = n;
        header.biBitCount = 24;
        header.biSizeImage = n * n * 3;
        AcDbBlockTableRecord::PreviewIcon icon;
        const unsigned char* h = reinterpret_cast<const unsigned char*>(&header);
        for (size_t i = 0; i < sizeof header; ++i) icon.append(h[i]);
        for (unsigned char c : rgb) icon.append(c);
        return icon;
    }

private:
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> m_segments;
};

// Turns source lines into a drawing: Line is called once per line, then Save once. Between block
// and end the block record stays open, and m_picture gathers the plan alongside the entities. The
// layer, color and thickness lines add nothing themselves but set values that later entity lines
// use.
class DrawingBuilder {
public:
    DrawingBuilder() : m_db(std::make_unique<AcDbDatabase>(true, true)) {}

    // The first word selects the action, so w must not be empty. Bad input throws, and
    // BuildDrawing adds the line number.
    void Line(const std::vector<std::string>& w)
    {
        const std::string& op = w[0];
        if (op == "block") {
            Need(w, 2);
            m_block = new AcDbBlockTableRecord();
            m_block->setName(Wide(w[1]).c_str());
            m_withIcon = !(w.size() > 2 && w[2] == "noicon");
            m_picture = Picture();
            // Each block starts from these defaults, so a layer, colour or thickness set in one
            // block does not carry over to the next. Colour index 256 means by layer.
            m_layer = L"0";
            m_color = 256;
            m_thickness = 0;
            AcDbBlockTable* pTable = nullptr;
            m_db->getBlockTable(pTable, AcDb::kForWrite);
            AcDbObjectId id;
            // Once added, the record belongs to the database but stays open for the lines that
            // follow; the end line closes it.
            Acad::ErrorStatus es = pTable->add(id, m_block);
            pTable->close();
            if (es != Acad::eOk) throw std::runtime_error("cannot add block " + w[1]);
        } else if (op == "end") {
            InBlock();
            // Made here because the scale needs every segment of the block. With noicon no preview
            // is set.
            if (m_withIcon) m_block->setPreviewIcon(m_picture.Icon());
            m_block->close();
            m_block = nullptr;
        } else if (op == "comment") {
            Need(w, 2);
            InBlock()->setComments(Wide(w[1]).c_str());
        } else if (op == "layer") {
            Need(w, 2);
            m_layer = Wide(w[1]);
            EnsureLayer(m_layer);
        } else if (op == "color") {
            Need(w, 2);
            m_color = std::stoi(w[1]);
        } else if (op == "thickness") {
            Need(w, 2);
            m_thickness = std::stod(w[1]);
        } else if (op == "pline") {
            Need(w, 3);
            auto* pLine = new AcDbPolyline();
            bool closed = w.back() == "close";
            std::vector<AcGePoint3d> points;
            // A trailing "close" is a flag, not a point, so the loop stops before it.
            for (size_t i = 1; i < w.size() - (closed ? 1 : 0); ++i) points.push_back(Point(w[i]));
            for (size_t i = 0; i < points.size(); ++i) {
                pLine->addVertexAt(int(i), AcGePoint2d(points[i].x, points[i].y));
                if (i) m_picture.AddSegment(points[i - 1], points[i]);
            }
            if (closed) {
                pLine->setClosed(true);
                // The closed flag affects the polyline alone; the picture needs its last side as a
                // segment of its own.
                m_picture.AddSegment(points.back(), points.front());
            }
            pLine->setThickness(m_thickness);
            Add(pLine);
        } else if (op == "line") {
            Need(w, 3);
            AcGePoint3d a = Point(w[1]), b = Point(w[2]);
            m_picture.AddSegment(a, b);
            auto* pLine = new AcDbLine(a, b);
            pLine->setThickness(m_thickness);
            Add(pLine);
        } else if (op == "circle") {
            Need(w, 3);
            AcGePoint3d c = Point(w[1]);
            double r = std::stod(w[2]);
            // The picture shows the circle as 24 chords of 15 degrees each, while the drawing gets
            // a true circle.
            for (int k = 0; k < 24; ++k) {
                double a0 = 2 * M_PI * k / 24, a1 = 2 * M_PI * (k + 1) / 24;
                m_picture.AddSegment(c + AcGeVector3d(r * std::cos(a0), r * std::sin(a0), 0),
                                     c + AcGeVector3d(r * std::cos(a1), r * std::sin(a1), 0));
            }
            auto* pCircle = new AcDbCircle(c, AcGeVector3d::kZAxis, r);
            pCircle->setThickness(m_thickness);
            Add(pCircle);
        } else if (op == "text") {
            Need(w, 4);
            // The source gives the height before the text, and the constructor wants them the
            // other way round. Texts and attribute definitions add nothing to the picture.
            auto* pText = new AcDbText(Point(w[1]), Wide(w[3]).c_str(), AcDbObjectId::kNull, std::stod(w[2]), 0);
            Add(pText);
        } else if (op == "attdef") {
            Need(w, 6);
            // The source order is tag, prompt, default, position; the constructor takes position,
            // default, tag, prompt.
            auto* pDef =
                new AcDbAttributeDefinition(Point(w[4]), Wide(w[3]).c_str(), Wide(w[1]).c_str(), Wide(w[2]).c_str());
            pDef->setHeight(std::stod(w[5]));
            // Options may come in any order, and unknown words are skipped. center also consumes
            // the word after it, hence the ++i.
            for (size_t i = 6; i < w.size(); ++i) {
                if (w[i] == "constant")
                    pDef->setConstant(true);
                else if (w[i] == "invisible")
                    pDef->setInvisible(true);
                else if (w[i] == "center" && i + 1 < w.size()) {
                    // Centred on its baseline at the alignment point.
                    pDef->setHorizontalMode(kTextCenter);
                    pDef->setAlignmentPoint(Point(w[++i]));
                }
            }
            Add(pDef);
        } else if (op == "box") {
            Need(w, 3);
            // The second triple is the size, not the opposite corner.
            Box(Point(w[1]), Point(w[2]));
        } else {
            throw std::runtime_error("unknown line: " + op);
        }
    }

    void Save(const std::string& out)
    {
        if (m_block) throw std::runtime_error("block without end");
        if (m_db->saveAs(hostsys::windowsPath(out).c_str(), false) != Acad::eOk)
            throw std::runtime_error("cannot write " + out);
    }

private:
    static void Need(const std::vector<std::string>& w, size_t n)
    {
        if (w.size() < n) throw std::runtime_error("too few words for " + w[0]);
    }

    // Guards every line that needs an open block, and returns the record so that calls can be
    // chained.
    AcDbBlockTableRecord* InBlock()
    {
        if (!m_block) throw std::runtime_error("outside a block");
        return m_block;
    }

    // Creates the layer if the table lacks it, so naming a layer again is harmless. It has to run
    // before Add, which refers to the layer by name.
    void EnsureLayer(const std::wstring& name)
    {
        AcDbLayerTable* pTable = nullptr;
        m_db->getLayerTable(pTable, AcDb::kForWrite);
        if (!pTable->has(name.c_str())) {
            auto* pLayer = new AcDbLayerTableRecord();
            pLayer->setName(name.c_str());
            AcDbObjectId id;
            pTable->add(id, pLayer);
            pLayer->close();
        }
        pTable->close();
    }

    // Appends a new entity to the open block and closes it; after that the database owns it. The
    // database defaults come first because they also set layer and colour, which would otherwise
    // overwrite the values chosen in the source.
    void Add(AcDbEntity* pEnt)
    {
        pEnt->setDatabaseDefaults(m_db.get());
        if (InBlock()->appendAcDbEntity(pEnt) != Acad::eOk) throw std::runtime_error("cannot add an entity");
        // Names resolve once the entity is in the drawing.
        if (pEnt->setLayer(m_layer.c_str()) != Acad::eOk)
            throw std::runtime_error("no layer " + hostsys::toUtf8(m_layer));
        pEnt->setColorIndex(static_cast<Adesk::UInt16>(m_color));
        pEnt->close();
    }

    void Box(AcGePoint3d o, AcGePoint3d d)
    {
        AcGePoint3d p[8];
        // The bits of i choose the corner: 1 adds the x size, 2 the y size, 4 the z size. With
        // origin 0,0,0 and size 10,20,30, corner 5 is (10, 0, 30).
        for (int i = 0; i < 8; ++i)
            p[i] = AcGePoint3d(o.x + (i & 1 ? d.x : 0), o.y + (i & 2 ? d.y : 0), o.z + (i & 4 ? d.z : 0));
        // Corners are listed in order around each face: 0, 1, 3, 2 is the bottom, whereas 0, 1, 2,
        // 3 would cross over itself.
        const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
        for (auto& f : faces) Add(new AcDbFace(p[f[0]], p[f[1]], p[f[2]], p[f[3]]));
        // Seen from above, the box is just the outline of its base, so these four edges are enough
        // for the picture.
        for (auto& e : std::initializer_list<std::pair<int, int>>{{0, 1}, {1, 3}, {3, 2}, {2, 0}})
            m_picture.AddSegment(p[e.first], p[e.second]);
    }

    std::unique_ptr<AcDbDatabase> m_db;
    // Non-null exactly while a block line waits for its end; InBlock and Save rely on this.
    AcDbBlockTableRecord* m_block = nullptr;
    bool m_withIcon = true;
    Picture m_picture;
    std::wstring m_layer = L"0";
    int m_color = 256;
    double m_thickness = 0;
};

// Feeds the source to the builder line by line and saves only after all lines succeeded, so a
// faulty source writes no drawing.
int BuildDrawing(const std::string& source, const std::string& out)
{
    std::ifstream in(source);
    if (!in) throw std::runtime_error("cannot read " + source);
    DrawingBuilder builder;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the source.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w = Words(line);
        // A "#" starts a comment only as the first character of the first word; later in a line it
        // is ordinary text.
        if (w.empty() || w[0][0] == '#') continue;
        try {
            builder.Line(w);
        } catch (const std::exception& e) {
            throw std::runtime_error(source + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    builder.Save(out);
    return 0;
}

int BuildColors(const std::string& source, const std::string& out)
{
    std::ifstream in(source, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + source);
    std::stringstream text;
    text << in.rdbuf();
    std::wstring wide;
    for (wchar_t c : Wide(text.str())) {
        // Dropping every CR and putting one before each LF gives CR LF whether the source uses LF
        // or CR LF, without doubling.
        if (c == L'\r') continue;
        if (c == L'\n') wide += L'\r';
        wide += c;
    }
    std::ofstream file(out, std::ios::binary);
    // The byte order mark for little-endian UTF-16. Each character then follows low byte first:
    // U+4E2D becomes 2D 4E.
    file << '\xFF' << '\xFE';
    for (wchar_t c : wide) file << char(c & 0xFF) << char((c >> 8) & 0xFF);
    return file ? 0 : 1;
}

// A 24-bit BMP file from a pixel function (x, y from the top left) giving 0x00RRGGBB.
template <typename Pixel>
int WriteBmp(const std::string& out, int width, int height, Pixel pixel)
{
    // BMP rows are padded to a multiple of 4 bytes: 33 pixels take 99 bytes, so the stride is 100.
    // The padding stays zero.
    int stride = (width * 3 + 3) / 4 * 4;
    std::vector<unsigned char> bits(size_t(stride) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned rgb = pixel(x, y);
            // BMP stores the bottom row first, so y = 0 goes to the last row. Within a pixel the
            // order is blue, green, red.
            unsigned char* p = &bits[size_t(height - 1 - y) * stride + 3 * x];
            p[0] = rgb & 0xFF;
            p[1] = (rgb >> 8) & 0xFF;
            p[2] = (rgb >> 16) & 0xFF;
        }
    // Writes the low n bytes of v, lowest first, whatever the byte order of the building machine.
    auto le = [](std::ofstream& f, unsigned v, int n) {
        for (int i = 0; i < n; ++i) f << char((v >> (8 * i)) & 0xFF);
    };
    std::ofstream f(out, std::ios::binary);
    f << 'B' << 'M';
    // The pixels start after 54 bytes, a file header of 14 and an info header of 40. A 32 by 32
    // swatch has 3072 bytes of pixels, so the size written is 3126.
    le(f, 54 + unsigned(bits.size()), 4);
    le(f, 0, 4);
    le(f, 54, 4);
    le(f, 40, 4);
    le(f, unsigned(width), 4);
    // A positive height declares the rows as bottom-up, matching the order in which they were
    // filled.
    le(f, unsigned(height), 4);
    le(f, 1, 2);
    le(f, 24, 2);
    le(f, 0, 4);
    le(f, unsigned(bits.size()), 4);
    le(f, 2835, 4);
    le(f, 2835, 4);
    le(f, 0, 4);
    le(f, 0, 4);
    f.write(reinterpret_cast<const char*>(bits.data()), std::streamsize(bits.size()));
    return f ? 0 : 1;
}

// Packs "255,128,0" into 0xFF8000. Exactly three numbers are required, each from 0 to 255;
// fractions are cut off.
unsigned Rgb(const std::string& text)
{
    std::vector<double> v = Numbers(text);
    if (v.size() != 3) throw std::runtime_error("not a colour: " + text);
    return (unsigned(v[0]) << 16) | (unsigned(v[1]) << 8) | unsigned(v[2]);
}

// Fifteen 16 by 16 images on white (transparent in the tree): closed and open folders (0, 1), a drawing
// and a selected drawing (3, 4), the others plain frames.
unsigned TreeIcon(int x, int y)
{
    // The images lie side by side in one strip: x = 50 is column 2 of image 3.
    int image = x / 16, u = x % 16;
    bool frame = u >= 2 && u <= 13 && y >= 3 && y <= 13 && (u == 2 || u == 13 || y == 3 || y == 13);
    switch (image) {
        case 0:
        case 1: {
            // The folder is a body of 14 by 10 pixels with a tab of 6 by 2 on its upper left. Open
            // and closed differ in colour alone.
            bool body = u >= 1 && u <= 14 && y >= 4 && y <= 13;
            bool tab = u >= 1 && u <= 6 && y >= 2 && y < 4;
            if (body || tab) return image == 0 ? 0xE8C050 : 0xF4D878;
            return 0xFFFFFF;
        }
        case 3:
        case 4:
            if (u >= 3 && u <= 12 && y >= 1 && y <= 14)
                return (u == 3 || u == 12 || y == 1 || y == 14) ? 0x404040 : (image == 3 ? 0xF0F0F0 : 0xB0D0FF);
            return 0xFFFFFF;
        default: return frame ? 0x808080 : 0xFFFFFF;
    }
}

}  // namespace

// Picks the mode by name and exact argument count; anything else prints the usage and exits with
// 2. Exceptions from the builders end here with a message and exit code 1, which lets a build
// stop.
int main(int argc, char** argv)
{
    try {
        std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "drawing" && argc == 4) return BuildDrawing(argv[2], argv[3]);
        if (mode == "colors" && argc == 4) return BuildColors(argv[2], argv[3]);
        if (mode == "swatch" && argc == 4) {
            unsigned rgb = Rgb(argv[2]);
            return WriteBmp(argv[3], 32, 32, [rgb](int, int) { return rgb; });
        }
        if (mode == "icons" && argc == 3) return WriteBmp(argv[2], 15 * 16, 16, TreeIcon);
        if (mode == "background" && argc == 4) {
            unsigned rgb = Rgb(argv[2]);
            return WriteBmp(argv[3], 200, 400, [rgb](int, int y) {
                // Moves a channel towards 255 in proportion to y. A channel of 100 stays 100 in
                // the top row, is 177 at y = 200 and reaches 254 in the last row, y = 399.
                auto mix = [y](unsigned c) { return c + (255 - c) * unsigned(y) / 400; };
                return (mix((rgb >> 16) & 0xFF) << 16) | (mix((rgb >> 8) & 0xFF) << 8) | mix(rgb & 0xFF);
            });
        }
        std::cerr << "usage: mklibrary drawing|colors|swatch|icons|background ...\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "mklibrary: " << e.what() << "\n";
        return 1;
    }
}
