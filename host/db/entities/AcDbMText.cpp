/*
 * Implements multi-line text: a string with inline format codes, placed as a block by a location,
 * a direction, a normal and an attachment point. The raw string is what gets stored and filed;
 * lines() parses it anew into plain lines whenever it is measured, drawn, exploded or read as
 * text. Drawing, extents and exploding share blockFrame, which turns the measured width and height
 * into the block's top-left corner, and then work downwards from there. A change to parsing or
 * measuring therefore moves all three together.
 */
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbTexts.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/SymbolNames.h"
#include "db/internal/HostClass.h"
#include "gi/hostonly/AcGiTextMetrics.h"
#include "gi/AcGiWorldDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>

using namespace hostdb::curve;

ACDB_HOST_CLASS_MEMBERS(AcDbMText, AcDbEntity, ACRX_T("MTEXT"), ACDB_HOST_CONSTRUCTOR(AcDbMText));

AcDbMText::AcDbMText() = default;
AcDbMText::~AcDbMText() = default;

AcGePoint3d AcDbMText::location() const
{
    assertReadEnabled();
    return m_location;
}
AcGeVector3d AcDbMText::normal() const
{
    assertReadEnabled();
    return m_normal;
}
AcGeVector3d AcDbMText::direction() const
{
    assertReadEnabled();
    return m_direction;
}
double AcDbMText::width() const
{
    assertReadEnabled();
    return m_width;
}
double AcDbMText::textHeight() const
{
    assertReadEnabled();
    return m_height;
}
AcDbMText::AttachmentPoint AcDbMText::attachment() const
{
    assertReadEnabled();
    return AttachmentPoint(m_attachment);
}
AcDbMText::FlowDirection AcDbMText::flowDirection() const
{
    assertReadEnabled();
    return FlowDirection(m_flow);
}
AcDbObjectId AcDbMText::textStyle() const
{
    assertReadEnabled();
    return m_style;
}
double AcDbMText::lineSpacingFactor() const
{
    assertReadEnabled();
    return m_lineSpacing;
}

// No angle is stored; it is worked out from the direction relative to the normal.
double AcDbMText::rotation() const
{
    assertReadEnabled();
    return ocsAngle(m_normal, m_direction);
}

// Returns a malloc'ed copy of the raw string, format codes included, which the caller has to
// release. The extra character holds the terminator, so empty contents still give a valid empty
// string.
ACHAR* AcDbMText::contents() const
{
    assertReadEnabled();
    ACHAR* out = static_cast<ACHAR*>(std::malloc((m_contents.size() + 1) * sizeof(ACHAR)));
    std::wmemcpy(out, m_contents.c_str(), m_contents.size() + 1);
    return out;
}

Acad::ErrorStatus AcDbMText::setLocation(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_location = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setNormal(const AcGeVector3d& n)
{
    if (!usable(n) || n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_normal = n.normal();
    return Acad::eOk;
}

// The direction is not checked against the normal; blockFrame takes the block's up axis from the
// cross product of the two.
Acad::ErrorStatus AcDbMText::setDirection(const AcGeVector3d& dir)
{
    if (!usable(dir) || dir.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_direction = dir.normal();
    return Acad::eOk;
}

// Turns the angle into a direction using the present normal, so when both are to change, the
// normal has to be set first.
Acad::ErrorStatus AcDbMText::setRotation(double angle)
{
    if (!usable(angle)) return Acad::eInvalidInput;
    assertWriteEnabled();
    AcGeVector3d x, y;
    ocsAxes(m_normal, x, y);
    m_direction = x * std::cos(angle) + y * std::sin(angle);
    return Acad::eOk;
}

// Zero is allowed here, unlike for the text height.
Acad::ErrorStatus AcDbMText::setWidth(double width)
{
    if (!usable(width) || width < 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_width = width;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setTextHeight(double height)
{
    if (!usable(height) || !(height > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_height = height;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setAttachment(AttachmentPoint attachment)
{
    // The value must stay within the nine positions, because blockFrame splits it by arithmetic
    // into a row and a column.
    if (attachment < kTopLeft || attachment > kBottomRight) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_attachment = Adesk::Int16(attachment);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setFlowDirection(FlowDirection dir)
{
    if (dir < kLtoR || dir > kByStyle) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_flow = Adesk::Int16(dir);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setTextStyle(AcDbObjectId style)
{
    assertWriteEnabled();
    m_style = style;
    return Acad::eOk;
}

// The text is stored unparsed, so malformed format codes are not reported here. An empty string is
// accepted, null is not.
Acad::ErrorStatus AcDbMText::setContents(const ACHAR* text)
{
    if (text == nullptr) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_contents = text;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setLineSpacingFactor(double factor)
{
    if (!usable(factor) || factor < 0.25 || factor > 4.0) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_lineSpacing = factor;
    return Acad::eOk;
}

// Format codes: \P new paragraph; \X...; codes with an argument up to ';'; \L \l \O \o \K \k toggles;
// \S a^b; stacking; \\ \{ \} literal; braces group.
void AcDbMText::lines(std::vector<std::wstring>& out) const
{
    // There is at least one line from the outset, even for empty contents; actualHeight relies on
    // this when it subtracts one from the count.
    out.assign(1, std::wstring());
    const std::wstring& s = m_contents;
    for (size_t i = 0; i < s.size(); ++i) {
        const wchar_t c = s[i];
        // Braces only limit the reach of formatting, which is dropped here, so they vanish from
        // the output. Escaped ones are handled below and kept.
        if (c == L'{' || c == L'}') continue;
        // A backslash as the very last character has no code after it and is kept as ordinary
        // text.
        if (c != L'\\' || i + 1 >= s.size()) {
            out.back() += c;
            continue;
        }
        // Steps onto the code letter, so the loop's own increment continues behind it.
        const wchar_t k = s[++i];
        switch (k) {
            case L'P': out.emplace_back(); break;
            case L'~': out.back() += L' '; break;
            case L'\\':
            case L'{':
            case L'}': out.back() += k; break;
            case L'L':
            case L'l':
            case L'O':
            case L'o':
            case L'K':
            case L'k': break;
            case L'S': {
                const size_t end = s.find(L';', i);
                // Takes what stands between the S and the semicolon, or the rest of the string if
                // there is no semicolon. "\S1^2;" yields "1^2", which the loop below turns into
                // "1/2".
                std::wstring stacked = s.substr(i + 1, end == std::wstring::npos ? std::wstring::npos : end - i - 1);
                for (wchar_t& ch : stacked)
                    if (ch == L'^' || ch == L'#') ch = L'/';
                out.back() += stacked;
                // i is left on the semicolon, which the loop then steps over. With none found it
                // goes to the end of the string, which finishes the parse.
                i = end == std::wstring::npos ? s.size() : end;
                break;
            }
            // Any other letter is taken as a code with an argument, and everything through the
            // next semicolon is dropped: "\H2.5;abc" leaves "abc". Without a semicolon the rest of
            // the text is swallowed, so a new code that takes no argument needs its own case
            // above.
            default: {
                const size_t end = s.find(L';', i);
                i = end == std::wstring::npos ? s.size() : end;
                break;
            }
        }
    }
}

// Joins the parsed lines with newlines between them and none at the end, so the result holds no
// format codes.
std::wstring AcDbMText::text() const
{
    assertReadEnabled();
    std::vector<std::wstring> ls;
    lines(ls);
    std::wstring out;
    for (size_t i = 0; i < ls.size(); ++i) out += (i ? L"\n" : L"") + ls[i];
    return out;
}

double AcDbMText::actualWidth() const
{
    assertReadEnabled();
    std::vector<std::wstring> ls;
    lines(ls);
    double w = 0;
    // The widest line counts, measured at the entity's text height; codes that change the height
    // inside the text have already been dropped by lines().
    for (const std::wstring& l : ls) w = std::max(w, acgiTextWidth(l.c_str(), -1, true, m_height, 1.0));
    return w;
}

double AcDbMText::actualHeight() const
{
    assertReadEnabled();
    std::vector<std::wstring> ls;
    lines(ls);
    // The first line takes one text height, and each further line adds one line step. Three lines
    // thus give the height plus two steps, the same step that drawing and exploding use.
    return m_height + (ls.size() - 1) * m_height * AcGiTextMetrics::kLineSpacing * m_lineSpacing;
}

namespace {
// The frame of the text block: origin at the top-left corner, x along the direction, y up.
AcGeMatrix3d blockFrame(const AcGePoint3d& loc, const AcGeVector3d& n, const AcGeVector3d& dir, int attachment,
                        double w, double h)
{
    // Attachments count from 1, row by row with three to a row: 5 gives column 1 and row 1, the
    // middle of the block, and 9 gives column 2 and row 2, the bottom right.
    const int col = (attachment - 1) % 3, row = (attachment - 1) / 3;
    const AcGeVector3d x = dir.normal(), y = n.crossProduct(x).normal();
    // Moves back by half the width per column and up by half the height per row. For attachment 5
    // with a block 10 wide and 4 high, the corner is 5 back and 2 up from the location.
    const AcGePoint3d topLeft = loc - x * (w * col / 2) + y * (h * row / 2);
    AcGeMatrix3d m;
    m.setCoordSystem(topLeft, x, y, n);
    return m;
}
}  // namespace

Adesk::Boolean AcDbMText::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    std::vector<std::wstring> ls;
    lines(ls);
    const AcGeMatrix3d frame =
        blockFrame(m_location, m_normal, m_direction, m_attachment, actualWidth(), actualHeight());
    const double step = m_height * AcGiTextMetrics::kLineSpacing * m_lineSpacing;
    for (size_t i = 0; i < ls.size(); ++i) {
        // The frame's origin is the top of the block, while text is placed by its baseline, so the
        // first line sits one text height down and each later one a step lower.
        const AcGePoint3d base = frame * AcGePoint3d(0, -m_height - step * double(i), 0);
        mode->geometry().text(base, m_normal, m_direction, m_height, 1.0, 0.0, ls[i].c_str());
    }
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbMText::subTransformBy(const AcGeMatrix3d& xform)
{
    AcGeVector3d d = m_direction, n = m_normal;
    d.transformBy(xform);
    n.transformBy(xform);
    // Checked on copies before anything is written, so a transform that collapses either vector
    // leaves the entity unchanged.
    if (d.isZeroLength() || n.isZeroLength()) return Acad::eNotApplicable;
    assertWriteEnabled();
    // The stretch of the direction vector serves as the scale for height and width, so it must be
    // read before d is normalized. It relies on m_direction having unit length: scaling by 2 gives
    // 2, and a height of 2.5 becomes 5.
    const double s = d.length();
    m_location.transformBy(xform);
    m_direction = d.normal();
    m_normal = n.normal();
    m_height *= s;
    m_width *= s;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    const double w = actualWidth(), h = actualHeight();
    const AcGeMatrix3d frame = blockFrame(m_location, m_normal, m_direction, m_attachment, w, h);
    for (double x : {0.0, w})
        for (double y : {0.0, -h}) extents.addPoint(frame * AcGePoint3d(x, y, 0));
    return Acad::eOk;
}

// Makes one single-line text per parsed line, at the same baselines as subWorldDraw. The new
// entities are passed on through the array as raw pointers, and the caller takes charge of them.
Acad::ErrorStatus AcDbMText::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    std::vector<std::wstring> ls;
    lines(ls);
    const AcGeMatrix3d frame =
        blockFrame(m_location, m_normal, m_direction, m_attachment, actualWidth(), actualHeight());
    const double step = m_height * AcGiTextMetrics::kLineSpacing * m_lineSpacing;
    for (size_t i = 0; i < ls.size(); ++i) {
        // An empty line yields no entity but still counts in i, so the gap it leaves between its
        // neighbours is preserved.
        if (ls[i].empty()) continue;
        AcDbText* t = new AcDbText(frame * AcGePoint3d(0, -m_height - step * double(i), 0), ls[i].c_str(), m_style,
                                   m_height, rotation());
        t->setNormal(m_normal);
        t->setPropertiesFrom(this);
        entitySet.append(t);
    }
    return Acad::eOk;
}

// The values carry no tags, so dwgInFields must read the same types in the same order; any change
// has to be made in both.
Acad::ErrorStatus AcDbMText::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writePoint3d(m_location);
    filer->writeVector3d(m_normal);
    filer->writeVector3d(m_direction);
    filer->writeDouble(m_width);
    filer->writeDouble(m_height);
    filer->writeInt16(m_attachment);
    filer->writeInt16(m_flow);
    filer->writeHardPointerId(AcDbHardPointerId(m_style));
    filer->writeString(m_contents.c_str());
    filer->writeDouble(m_lineSpacing);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbMText::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    filer->readPoint3d(&m_location);
    filer->readVector3d(&m_normal);
    filer->readVector3d(&m_direction);
    filer->readDouble(&m_width);
    filer->readDouble(&m_height);
    filer->readInt16(&m_attachment);
    filer->readInt16(&m_flow);
    // Read through a hard pointer id to match the kind of reference that dwgOutFields wrote.
    AcDbHardPointerId style;
    filer->readHardPointerId(&style);
    m_style = style;
    filer->readString(m_contents);
    filer->readDouble(&m_lineSpacing);
    return filer->filerStatus();
}

// The contents go out in pieces of 250 characters: all but the last under group 3, the last under 1.
Acad::ErrorStatus AcDbMText::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbMText"));
    filer->writePoint3d(AcDb::kDxfXCoord, m_location);
    filer->writeDouble(AcDb::kDxfTxtSize, m_height);
    filer->writeDouble(AcDb::DxfCode(41), m_width);
    filer->writeInt16(AcDb::DxfCode(71), m_attachment);
    filer->writeInt16(AcDb::DxfCode(72), m_flow);
    const size_t kChunk = 250;
    size_t pos = 0;
    // Strictly greater, so the closing group 1 string is empty only when the contents are. 600
    // characters go out as 250, 250 and 100, while exactly 250 go out as one group 1 string.
    while (m_contents.size() - pos > kChunk) {
        filer->writeString(AcDb::kDxfTextFontFile, m_contents.substr(pos, kChunk).c_str());
        pos += kChunk;
    }
    filer->writeString(AcDb::kDxfText, m_contents.substr(pos).c_str());
    filer->writeString(AcDb::kDxfTextStyleName, hostdb::names::nameOf(m_style, L"Standard").c_str());
    // Left out when it is the Z axis. The reader then keeps the normal the object already has.
    if (m_normal != AcGeVector3d::kZAxis) filer->writeVector3d(AcDb::kDxfNormalX, m_normal);
    // The orientation is written as a vector only; the angle form, group 50, is understood on
    // reading but not produced.
    filer->writeVector3d(AcDb::DxfCode(11), m_direction);
    filer->writeDouble(AcDb::DxfCode(44), m_lineSpacing);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbMText::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(ACRX_T("AcDbMText"))) return Acad::eBadDxfSequence;
    std::wstring pieces, last;
    bool rotationGiven = false;
    double rotationDeg = 0;
    resbuf rb;
    while (filer->readItem(&rb) == Acad::eOk) {
        const double* p = rb.resval.rpoint;
        const wchar_t* str = rb.resval.rstring ? rb.resval.rstring : L"";
        switch (rb.restype) {
            case 10: m_location.set(p[0], p[1], p[2]); break;
            case 40: m_height = rb.resval.rreal; break;
            case 41: m_width = rb.resval.rreal; break;
            case 71: m_attachment = rb.resval.rint; break;
            case 72: m_flow = rb.resval.rint; break;
            // Pieces are appended in the order they arrive, whereas group 1 is held apart and put
            // at the end once all groups are read.
            case 3: pieces += str; break;
            case 1: last = str; break;
            case 7: m_style = hostdb::names::idOf(filer->database(), hostdb::names::Table::kTextStyle, str); break;
            case 210: m_normal.set(p[0], p[1], p[2]); break;
            case 11: m_direction.set(p[0], p[1], p[2]); break;
            case 50:
                // Only noted here, because the angle needs the normal, and group 210 may come
                // later.
                rotationGiven = true;
                rotationDeg = rb.resval.rreal;
                break;
            case 44: m_lineSpacing = rb.resval.rreal; break;
            default: break;
        }
    }
    m_contents = pieces + last;
    // The normal is settled first, as the axes for the rotation below are derived from it.
    if (m_normal.isZeroLength()) m_normal = AcGeVector3d::kZAxis;
    m_normal.normalize();
    // A given angle takes precedence over a direction vector, in whichever order the two appeared.
    // It arrives in degrees: 90 becomes pi / 2, which leaves just the y axis.
    if (rotationGiven) {
        AcGeVector3d x, y;
        ocsAxes(m_normal, x, y);
        const double a = rotationDeg * AcGe::kPi / 180;
        m_direction = x * std::cos(a) + y * std::sin(a);
    }
    if (m_direction.isZeroLength()) m_direction = AcGeVector3d::kXAxis;
    m_direction.normalize();
    // An out-of-range attachment is replaced rather than refused, so that the file still loads and
    // blockFrame gets a valid row and column.
    if (m_attachment < kTopLeft || m_attachment > kBottomRight) m_attachment = kTopLeft;
    return Acad::eOk;
}
