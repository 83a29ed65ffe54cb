/*
 * Recorded primitives are turned into a byte string of sized commands, and such a string is drawn
 * back into a draw context. Encoder appends attribute commands when an attribute changes, then the
 * shape, and finish puts the total and the command count in front. drawProxyGraphics walks the
 * commands by their sizes and reads the arguments through Args, which refuses to go past the
 * command's end. Both sides have to agree on argument order, on padding and on how table records
 * are numbered. proxyGraphicsChunks splits the bytes into hexadecimal text for the file.
 */
#include "db/dxf/internal/ProxyGraphics.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTable.h"
#include "db/internal/DbImpl.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace hostdb::dxf {

namespace {

// kText and kColor are read but not written: the encoder puts kUnicodeText and kTrueColor in their
// place.
enum Command : std::uint32_t {
    kCircle = 2,
    kArc = 4,
    kPolyline = 6,
    kPolygon = 7,
    kShell = 9,
    kText = 10,
    kXline = 12,
    kRay = 13,
    kColor = 14,
    kLayer = 16,
    kLinetype = 18,
    kFill = 20,
    kTrueColor = 22,
    kLineweight = 23,
    kUnicodeText = 36,
};

// Raw colours: the top byte says what the rest is.
constexpr std::uint32_t kRawByLayer = 0xC0000000u, kRawByBlock = 0xC1000000u, kRawRgb = 0xC2000000u,
                        kRawIndex = 0xC3000000u;

// The position of a record among the live records of its table, as the DXF writer writes them.
std::int64_t indexInTable(AcDbObjectId tableId, AcDbObjectId recordId)
{
    const auto* table = AcDbSymbolTable::cast(acdbObjectOf(tableId));
    if (table == nullptr || recordId.isNull()) return -1;
    std::int64_t index = 0;
    for (const AcDbObjectId& id : table->recordIds()) {
        // Erased records take no number: in a table of A, erased B and C, the index of C is 1.
        // recordAt has to skip them in the same way, or a layer would come back as its neighbour.
        if (id.isErased()) continue;
        if (id == recordId) return index;
        ++index;
    }
    return -1;
}

// The inverse of indexInTable. A null id comes back for an index past the last live record or for
// a table that cannot be reached.
AcDbObjectId recordAt(AcDbObjectId tableId, std::uint32_t index)
{
    const auto* table = AcDbSymbolTable::cast(acdbObjectOf(tableId));
    if (table == nullptr) return AcDbObjectId();
    std::uint32_t at = 0;
    for (const AcDbObjectId& id : table->recordIds()) {
        if (id.isErased()) continue;
        if (at++ == index) return id;
    }
    return AcDbObjectId();
}

// Primitives are added in drawing order, then finish is called. The attributes last sent are
// remembered between calls, so the order decides which attribute commands appear.
class Encoder {
public:
    explicit Encoder(AcDbDatabase* db) : m_db(db) {}

    void add(const AcGiPrimitive& p)
    {
        traits(p.traits);
        if (p.traits.fillType == kAcGiFillAlways &&
            (p.kind == AcGiPrimitive::kPolygon || p.kind == AcGiPrimitive::kCircle ||
             p.kind == AcGiPrimitive::kShell)) {
            // Readers clear the fill after every primitive, so it is set before each filled one.
            begin(kFill);
            u32(1);
            end();
        }
        switch (p.kind) {
            case AcGiPrimitive::kCircle:
                begin(kCircle);
                point(p.center);
                real(p.radius);
                point(p.normal);
                break;
            case AcGiPrimitive::kArc:
                begin(kArc);
                point(p.center);
                real(p.radius);
                point(p.normal);
                point(p.startVector);
                real(p.sweep);
                u32(std::uint32_t(p.arcType));
                break;
            case AcGiPrimitive::kPolyline:
            case AcGiPrimitive::kPolygon:
                begin(p.kind == AcGiPrimitive::kPolygon ? kPolygon : kPolyline);
                u32(std::uint32_t(p.points.length()));
                for (const AcGePoint3d& v : p.points) point(v);
                break;
            case AcGiPrimitive::kShell:
                begin(kShell);
                u32(std::uint32_t(p.points.length()));
                for (const AcGePoint3d& v : p.points) point(v);
                u32(std::uint32_t(p.faces.length()));
                for (Adesk::Int32 f : p.faces) u32(std::uint32_t(f));
                u32(0);  // no edge, face or vertex traits
                u32(0);
                u32(0);
                break;
            case AcGiPrimitive::kText:
                begin(kUnicodeText);
                // A text without a point still writes one, because the reader finds the later
                // arguments by their fixed order.
                point(p.points.isEmpty() ? AcGePoint3d() : p.points[0]);
                point(p.normal);
                point(p.direction);
                real(p.height);
                real(p.widthFactor);
                real(p.oblique);
                unicode(p.text);
                break;
            case AcGiPrimitive::kXline:
            case AcGiPrimitive::kRay:
                // The return comes before begin, so no half-written command is left in the body;
                // attribute commands already sent are complete and stay.
                if (p.points.length() < 2) return;
                begin(p.kind == AcGiPrimitive::kXline ? kXline : kRay);
                point(p.points[0]);
                point(p.points[1]);
                break;
        }
        end();
    }

    std::string finish() const
    {
        if (m_count == 0) return std::string();
        std::string out;
        // The total includes these eight header bytes: a body of one 12-byte fill command gives
        // 20, followed by a count of 1.
        putU32(out, std::uint32_t(m_body.size() + 8));
        putU32(out, m_count);
        return out + m_body;
    }

private:
    // Attributes go out when they change.
    void traits(const AcGiRecordedTraits& t)
    {
        // Index 256 becomes 0xC0000000 and index 0 becomes 0xC1000000. Index 3 becomes 0xC3000003,
        // and the true colour 0x102030 becomes 0xC2102030.
        const std::uint32_t color = AcGiTrueColor::isByIndex(t.trueColor) ? (t.color == 256 ? kRawByLayer
                                                                             : t.color == 0 ? kRawByBlock
                                                                                            : kRawIndex | t.color)
                                                                          : kRawRgb | (t.trueColor & 0xFFFFFFu);
        if (!m_started || color != m_color) {
            begin(kTrueColor);
            u32(color);
            end();
            m_color = color;
        }
        const std::int64_t layer = m_db ? indexInTable(m_db->layerTableId(), t.layerId) : -1;
        if (layer >= 0 && (!m_started || layer != m_layer)) {
            begin(kLayer);
            u32(std::uint32_t(layer));
            end();
            m_layer = layer;
        }
        const std::int64_t linetype =
            m_db && t.lineTypeId != m_db->byLayerLinetype() ? indexInTable(m_db->linetypeTableId(), t.lineTypeId) : -1;
        if (linetype >= 0 && (!m_started || linetype != m_linetype)) {
            begin(kLinetype);
            u32(std::uint32_t(linetype));
            end();
            m_linetype = linetype;
        }
        if (!m_started || t.lineWeight != m_lineweight) {
            begin(kLineweight);
            // The detour through a signed 32-bit value keeps negative lineweights: -1 is stored as
            // 0xFFFFFFFF and the reader's cast gives -1 again.
            u32(std::uint32_t(std::int32_t(t.lineWeight)));
            end();
            m_lineweight = t.lineWeight;
        }
        // Set last, so that the first primitive sends its colour and lineweight even when they
        // equal the members' initial values.
        m_started = true;
    }

    static void putU32(std::string& out, std::uint32_t v)
    {
        // Shifting out the low byte first gives little-endian output whatever the byte order of
        // the machine: 22 becomes 16 00 00 00 in hexadecimal.
        for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
    }
    void begin(std::uint32_t type)
    {
        // A single start position is kept, so commands cannot be nested: end must come before the
        // next begin.
        m_at = m_body.size();
        putU32(m_body, 0);  // the size, filled in at the end
        putU32(m_body, type);
    }
    void end()
    {
        // The size covers its own four bytes and the type: a fill command is 4 + 4 + 4 = 12.
        const std::uint32_t size = std::uint32_t(m_body.size() - m_at);
        for (int i = 0; i < 4; ++i) m_body[m_at + size_t(i)] = char((size >> (8 * i)) & 0xFF);
        ++m_count;
    }
    void u32(std::uint32_t v) { putU32(m_body, v); }
    void real(double v)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i) m_body += char((bits >> (8 * i)) & 0xFF);
    }
    void point(const AcGePoint3d& p)
    {
        real(p.x);
        real(p.y);
        real(p.z);
    }
    void point(const AcGeVector3d& v) { point(AcGePoint3d(v.x, v.y, v.z)); }
    // UTF-16LE, two zero bytes, padded to four bytes.
    void unicode(const std::wstring& text)
    {
        for (wchar_t c : text) {
            std::uint32_t cp = std::uint32_t(c);
            if (cp > 0xFFFF) {
                // Characters beyond 16 bits become a surrogate pair: 0x1F600 less 0x10000 is
                // 0xF600, which splits into 0xD83D and 0xDE00. Where wchar_t has 16 bits this
                // branch is not reached.
                cp -= 0x10000;
                const std::uint32_t hi = 0xD800 + (cp >> 10), lo = 0xDC00 + (cp & 0x3FF);
                m_body += char(hi & 0xFF);
                m_body += char(hi >> 8);
                m_body += char(lo & 0xFF);
                m_body += char(lo >> 8);
                continue;
            }
            m_body += char(cp & 0xFF);
            m_body += char(cp >> 8);
        }
        // Padding is counted from the start of the command. Two characters and the terminator take
        // 6 bytes, so 2 more follow; one character and the terminator take 4 and need none.
        m_body += std::string(2, '\0');
        while ((m_body.size() - m_at) % 4) m_body += '\0';
    }

    AcDbDatabase* m_db;
    std::string m_body;
    // Where the open command begins in m_body; end patches the size there.
    size_t m_at = 0;
    // Counts attribute commands as well as shapes.
    std::uint32_t m_count = 0;
    bool m_started = false;
    std::uint32_t m_color = 0;
    std::int64_t m_layer = -1, m_linetype = -1;
    int m_lineweight = 0;
};

// Reads one command's arguments; every read is checked against the command's end.
class Args {
public:
    Args(const std::string& data, size_t from, size_t to) : m_data(data), m_at(from), m_end(to) {}
    // A failed read clears the flag for good and later numbers come back as 0, so a caller can
    // read a whole argument list and test once at the end.
    bool ok() const { return m_ok; }
    std::uint32_t u32()
    {
        if (!need(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(m_data[m_at + size_t(i)])) << (8 * i);
        m_at += 4;
        return v;
    }
    double real()
    {
        if (!need(8)) return 0;
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= std::uint64_t(static_cast<unsigned char>(m_data[m_at + size_t(i)])) << (8 * i);
        m_at += 8;
        double v;
        std::memcpy(&v, &bits, 8);
        // Infinity and NaN count as damage, which keeps them out of the geometry calls.
        if (!std::isfinite(v)) m_ok = false;
        return v;
    }
    AcGePoint3d point()
    {
        // Separate declarators are evaluated from left to right. Three calls placed directly in
        // the constructor's parentheses would have no fixed order, and x, y and z could be
        // swapped.
        const double x = real(), y = real(), z = real();
        return AcGePoint3d(x, y, z);
    }
    AcGeVector3d vector() { return point().asVector(); }
    std::wstring text(bool unicode, size_t start)
    {
        std::wstring out;
        if (unicode) {
            // A text that reaches the command's end without its terminator makes need fail, so the
            // command is not drawn.
            while (need(2)) {
                const unsigned v = unsigned(static_cast<unsigned char>(m_data[m_at])) |
                                   unsigned(static_cast<unsigned char>(m_data[m_at + 1])) << 8;
                m_at += 2;
                if (v == 0) break;
                out += wchar_t(v);
            }
        } else {
            while (need(1)) {
                const unsigned char c = static_cast<unsigned char>(m_data[m_at++]);
                if (c == 0) break;
                out += wchar_t(c);
            }
        }
        // Skips the padding: 6 bytes read since start give (4 - 2) % 4 = 2, and 8 bytes give 0.
        m_at += (4 - (m_at - start) % 4) % 4;
        return out;
    }

private:
    bool need(size_t n)
    {
        // Skipped padding can carry m_at past m_end, where the unsigned difference wraps to a huge
        // number; the last comparison catches that.
        if (m_ok && m_end - m_at >= n && m_at <= m_end) return true;
        m_ok = false;
        return false;
    }
    // Held by reference, so the string must outlive the reader.
    const std::string& m_data;
    size_t m_at, m_end;
    bool m_ok = true;
};

}  // namespace

std::string encodeProxyGraphics(const std::vector<AcGiPrimitive>& primitives, AcDbDatabase* db)
{
    Encoder e(db);
    for (const AcGiPrimitive& p : primitives) e.add(p);
    return e.finish();
}

std::string proxyGraphicsOf(AcDbEntity* entity, AcDbDatabase* db)
{
    AcGiRecorder recorder(kAcGiSaveWorldDrawForProxy, db);
    recorder.drawTop(entity);
    return encodeProxyGraphics(recorder.primitives(), db);
}

bool drawProxyGraphics(const std::string& data, AcGiWorldDraw* wd, AcDbDatabase* db)
{
    Args head(data, 0, data.size());
    const std::uint32_t total = head.u32();
    head.u32();  // the command count: the commands are read up to the end of the data
    // Bytes beyond the declared total are tolerated and left unread; a total larger than the data
    // is damage.
    if (!head.ok() || total > data.size()) return false;
    AcGiWorldGeometry& g = wd->geometry();
    AcGiSubEntityTraits& traits = wd->subEntityTraits();
    size_t at = 8;
    while (at + 8 <= total) {
        Args cmd(data, at, total);
        const std::uint32_t size = cmd.u32(), type = cmd.u32();
        // A size of at least 8 guarantees that the loop advances. The second test subtracts
        // instead of adding, so a huge size cannot wrap around.
        if (size < 8 || size > total - at) return false;
        Args a(data, at + 8, at + size);
        switch (type) {
            case kCircle: {
                const AcGePoint3d c = a.point();
                const double r = a.real();
                const AcGeVector3d n = a.vector();
                if (a.ok()) g.circle(c, r, n.isZeroLength() ? AcGeVector3d::kZAxis : n);
                // The fill is cleared even if the circle was not drawn, which matches the
                // encoder's habit of sending the fill again before each filled shape.
                traits.setFillType(kAcGiFillNever);
                break;
            }
            case kArc: {
                const AcGePoint3d c = a.point();
                const double r = a.real();
                const AcGeVector3d n = a.vector(), start = a.vector();
                const double sweep = a.real();
                const std::uint32_t kind = a.u32();
                // Without a start direction there is no arc to draw, so the command is passed
                // over. An unknown arc kind is drawn as a simple arc.
                if (a.ok() && !start.isZeroLength())
                    g.circularArc(c, r, n.isZeroLength() ? AcGeVector3d::kZAxis : n, start.normal(), sweep,
                                  kind <= kAcGiArcChord ? AcGiArcType(kind) : kAcGiArcSimple);
                traits.setFillType(kAcGiFillNever);
                break;
            }
            case kPolyline:
            case kPolygon:
            case kShell: {
                const std::uint32_t n = a.u32();
                // The successful read proves that size is at least 12, so the subtraction cannot
                // wrap. Three points need 12 + 72 = 84 bytes, and (84 - 12) / 24 allows exactly 3.
                if (!a.ok() || n > (size - 12) / 24) return false;
                AcGePoint3dArray points;
                for (std::uint32_t i = 0; i < n; ++i) points.append(a.point());
                if (!a.ok()) return false;
                if (type == kShell) {
                    const std::uint32_t count = a.u32();
                    // A face entry takes four bytes, so a count above size / 4 cannot be true and
                    // is refused before the list grows.
                    if (!a.ok() || count > size / 4) return false;
                    AcArray<Adesk::Int32> faces;
                    for (std::uint32_t i = 0; i < count; ++i) faces.append(Adesk::Int32(a.u32()));
                    // A face list that names vertices beyond the list is damage.
                    for (int i = 0; i < faces.length();) {
                        // An entry gives the number of vertices in a face, possibly negative, and
                        // that many indices follow. For 4, 0, 1, 2, 3 the four indices are checked
                        // and i moves from 0 to 5.
                        const int k = std::abs(faces[i]);
                        for (int j = 1; j <= k; ++j)
                            if (i + j >= faces.length() || faces[i + j] < 0 || faces[i + j] >= int(n)) return false;
                        i += k + 1;
                    }
                    // The trait words after the faces are not read; the step by size passes over
                    // them.
                    if (a.ok()) g.shell(n, points.asArrayPtr(), Adesk::UInt32(faces.length()), faces.asArrayPtr());
                } else if (type == kPolygon) {
                    g.polygon(n, points.asArrayPtr());
                } else {
                    g.polyline(n, points.asArrayPtr());
                }
                traits.setFillType(kAcGiFillNever);
                break;
            }
            case kText:
            case kUnicodeText: {
                const AcGePoint3d p = a.point();
                const AcGeVector3d n = a.vector(), dir = a.vector();
                const double height = a.real(), width = a.real(), oblique = a.real();
                const std::wstring text = a.text(type == kUnicodeText, at + 8);
                if (a.ok())
                    g.text(p, n.isZeroLength() ? AcGeVector3d::kZAxis : n,
                           dir.isZeroLength() ? AcGeVector3d::kXAxis : dir, height, width, oblique, text.c_str());
                traits.setFillType(kAcGiFillNever);
                break;
            }
            case kXline:
            case kRay: {
                const AcGePoint3d one = a.point(), two = a.point();
                if (a.ok()) type == kXline ? g.xline(one, two) : g.ray(one, two);
                break;
            }
            case kColor: {
                const std::uint32_t index = a.u32();
                if (a.ok() && index <= 256) traits.setColor(Adesk::UInt16(index));
                break;
            }
            case kTrueColor: {
                const std::uint32_t raw = a.u32();
                // The top byte picks the branch: 0xC3000003 sets colour index 3. A kind not listed
                // leaves the current colour as it was.
                const std::uint32_t kind = raw & 0xFF000000u;
                if (kind == kRawRgb)
                    traits.setTrueColor(raw & 0xFFFFFFu);
                else if (kind == kRawByLayer)
                    traits.setColor(256);
                else if (kind == kRawByBlock)
                    traits.setColor(0);
                else if (kind == kRawIndex && (raw & 0xFFFF) <= 256)
                    traits.setColor(Adesk::UInt16(raw & 0xFFFF));
                break;
            }
            case kLayer: {
                const AcDbObjectId id = db ? recordAt(db->layerTableId(), a.u32()) : AcDbObjectId();
                if (!id.isNull()) traits.setLayer(id);
                break;
            }
            case kLinetype: {
                const AcDbObjectId id = db ? recordAt(db->linetypeTableId(), a.u32()) : AcDbObjectId();
                if (!id.isNull()) traits.setLineType(id);
                break;
            }
            case kFill: traits.setFillType(a.u32() ? kAcGiFillAlways : kAcGiFillNever); break;
            case kLineweight: {
                const std::int32_t lw = std::int32_t(a.u32());
                if (a.ok() && lw >= -3 && lw <= 211) traits.setLineWeight(lw);
                break;
            }
            default: break;  // commands this reader does not draw are passed over
        }
        // The step follows the declared size, not what was read, so extra arguments and undrawn
        // commands do not put the walk out of step.
        at += size;
    }
    // One to seven bytes left over cannot hold a command header and count as damage.
    return at == total;
}

std::vector<std::string> proxyGraphicsChunks(const std::string& data)
{
    static const char* hex = "0123456789ABCDEF";
    std::vector<std::string> chunks;
    // 300 bytes give chunks of 127, 127 and 46 bytes, that is 254, 254 and 92 characters; empty
    // data gives no chunk.
    for (size_t at = 0; at < data.size(); at += 127) {
        std::string chunk;
        for (size_t i = at; i < data.size() && i < at + 127; ++i) {
            // Without the unsigned cast a byte from 0x80 up could become a negative index into
            // hex.
            const unsigned char c = static_cast<unsigned char>(data[i]);
            chunk += hex[c >> 4];
            chunk += hex[c & 15];
        }
        chunks.push_back(chunk);
    }
    return chunks;
}

}  // namespace hostdb::dxf
