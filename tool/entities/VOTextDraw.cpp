// VOText: splitting and measuring, the start of the baseline, extents, the builder, drawing and explode.
#include "tool/entities/VOText.h"

#include "base/util/HostWrappers.h"
#include "db/AcCmColor.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbGiTextStyle.h"
#include "db/AcDbHatch.h"
#include "ed/acedDisplay.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiWorldDraw.h"
#include "tool/entities/AnnotationFrame.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The style's description at the size; the host's defaults (width factor 1) without a style.
AcGiTextStyle StyleAt(AcDbObjectId style, double size)
{
    AcGiTextStyle giStyle;
    if (!style.isNull()) fromAcDbTextStyle(giStyle, style);
    // The size is set after the style is read, so the caller's size replaces the one stored in the
    // style.
    giStyle.setTextSize(size);
    return giStyle;
}

// The size of 1.0 is a placeholder, since only the width factor is read from the description.
double XScaleOf(AcDbObjectId style) { return StyleAt(style, 1.0).xScale(); }

// Reads the character after i as well, so i must stay below the last index; the loop in
// SplitMarkupText sees to that. "^5" is ordinary text.
bool IsSymbolMark(const std::wstring& s, size_t i) { return s[i] == L'^' && s[i + 1] >= L'1' && s[i + 1] <= L'4'; }

bool IsEnclosingMark(const std::wstring& s, size_t i)
{
    return s[i] == L'^' && (s[i + 1] == L'L' || s[i + 1] == L'U' || s[i + 1] == L'C');
}

double Measure(AcDbObjectId style, double size, const std::wstring& text)
{
    double width = 0.0;
    MeasureTextWidth(style, width, size, CString(text.c_str()));
    return width;
}

// Modes outside 0 to 8 (a damaged file, a direct setAllMode) are placed as mode 0.
short UsableMode(short mode) { return mode >= 0 && mode <= 8 ? mode : short(0); }

}  // namespace

// Measures text as it stands, marks included, so SplitMarkupText strips the marks before measuring
// an enclosed part. The length of -1 means up to the terminator.
void MeasureTextWidth(AcDbObjectId style, double& width, double size, const CString& text)
{
    const AcGiTextStyle giStyle = StyleAt(style, size);
    width = giStyle.extents(text.GetString(), Adesk::kFalse, -1, Adesk::kTrue).x;
}

// Sorts a piece from SplitMarkupText by its length and opening mark: "^Lab^L" gives 0, "ab" gives
// -1. The two-character symbols "^1" to "^4" also give -1 and have to be recognised before this is
// asked.
int GetMarkupKind(const CString& piece)
{
    if (piece.GetLength() <= 3 || piece[0] != L'^') return -1;
    switch (piece[1]) {
        case L'L': return 0;
        case L'U': return 1;
        case L'C': return 2;
        default: return -1;
    }
}

// Cuts the text from the left into plain runs, symbols and enclosed parts, appending to both
// arrays in step without clearing them; only total is reset. "ab^Lcd^L" gives "ab" and "^Lcd^L",
// the second with half the measured width of "cd". Marks stay on the pieces so that drawing can
// tell the kinds apart.
void SplitMarkupText(AcDbObjectId style, const CString& text, double size, CStringArray& pieces,
                     AcGeDoubleArray& widths, double& total)
{
    total = 0.0;
    const double xScale = XScaleOf(style);
    std::wstring rest = text.GetString();
    auto add = [&](const std::wstring& piece, double width, double grows) {
        pieces.Add(CString(piece.c_str()));
        widths.append(width);
        total += grows;
    };
    size_t i = 0;
    // The size is tested first because size() - 1 is unsigned and would wrap on an empty rest. A
    // single remaining character cannot hold a mark and falls through to the end.
    while (rest.size() >= 2 && i < rest.size() - 1) {
        if (IsSymbolMark(rest, i)) {
            if (i > 0) {
                const std::wstring before = rest.substr(0, i);
                const double w = Measure(style, size, before);
                add(before, w, w);
            }
            // A symbol has no glyph to measure, so its cell is the width factor times the size:
            // 0.7 and 3 give 2.1.
            add(rest.substr(i, 2), xScale * size, xScale * size);
            rest = rest.substr(i + 2);
            i = 0;
        } else if (IsEnclosingMark(rest, i)) {
            const std::wstring mark = rest.substr(i, 2);
            // The same mark closes the part, so "^L" is not ended by "^U". An opening mark without
            // a partner stays in the running text.
            const size_t j = rest.find(mark, i + 1);
            if (j == std::wstring::npos) {
                ++i;
                continue;
            }
            if (i > 0) {
                const std::wstring before = rest.substr(0, i);
                const double w = Measure(style, size, before);
                add(before, w, w);
            }
            const std::wstring enclosed = rest.substr(i + 2, j - i - 2);
            const double w = Measure(style, size, enclosed);
            // An empty pair such as "^L^L" adds no piece, but is still taken off the text below.
            if (!enclosed.empty()) {
                const bool circled = mark[1] == L'C';
                // Half-height text takes half the width measured at full size. A circled part
                // keeps its full measured width, which drawing needs to squeeze it, while the line
                // grows by one size, the circle's cell.
                add(mark + enclosed + mark, circled ? w : w / 2, circled ? size : w / 2);
            }
            rest = rest.substr(j + 2);
            i = 0;
        } else {
            ++i;
        }
    }
    if (!rest.empty()) {
        const double w = Measure(style, size, rest);
        add(rest, w, w);
    }
}

// Turns the alignment point into the left end of the baseline and hands back the line's length in
// total. Mode / 3 picks top, middle or bottom, mode % 3 left, centre or right. With mode 4, h 3,
// total 10 and no rotation, an alignment at (0, 0) starts at (-5, -1.5).
AcGePoint3d VOText::baselineStart(double h, double& total) const
{
    CStringArray pieces;
    AcGeDoubleArray widths;
    SplitMarkupText(m_style, CString(m_text.c_str()), h, pieces, widths, total);
    const AcGeVector3d d(std::cos(m_rotation), std::sin(m_rotation), 0.0);
    // The text direction turned a quarter counter-clockwise, so it points from the baseline to the
    // top of the letters.
    const AcGeVector3d u(-d.y, d.x, 0.0);
    const short mode = UsableMode(m_allMode);
    AcGePoint3d start = m_alignment;
    switch (mode / 3) {
        case 0: start -= u * h; break;
        case 1: start -= u * (h / 2); break;
        default: break;
    }
    switch (mode % 3) {
        case 1: start -= d * (total / 2); break;
        case 2: start -= d * total; break;
        default: break;
    }
    return start;
}

Acad::ErrorStatus VOText::get_GeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    const double h = m_height * m_scale;
    double total = 0.0;
    const AcGePoint3d start = baselineStart(h, total);
    const AcGeVector3d d(std::cos(m_rotation), std::sin(m_rotation), 0.0);
    const AcGeVector3d u(-d.y, d.x, 0.0);
    const AcGePoint3d mid = start + d * (total / 2) + u * (h / 2);
    // The box around the centre turned by the rotation: its corners along d and u.
    for (double a : {-0.5, 0.5})
        for (double b : {-0.5, 0.5}) extents.addPoint(mid + d * (a * total) + u * (b * h));
    return Acad::eOk;
}

Acad::ErrorStatus VOText::getGeomExtents(AcDbExtents& extents) const { return get_GeomExtents(extents); }

namespace {

// Draws and releases the piece with a context, hands it to the caller without one.
void Emit(AcGiWorldDraw* mode, AcArray<void*>& pieces, AcDbEntity* piece)
{
    if (mode != nullptr) {
        mode->geometry().draw(piece);
        delete piece;
    } else {
        pieces.append(piece);
    }
}

}  // namespace

// Builds the geometry for both drawing and explode, and which one it is depends on mode being
// null. It returns 1 on both paths, also when non-finite values stop it before anything is built.
int VOText::AcGiFiler(AcGiWorldDraw* mode, AcArray<void*>& pieces) const
{
    const double h = m_height * m_scale;
    if (!annotation::Finite(m_alignment) || !std::isfinite(h) || !std::isfinite(m_rotation)) return 1;
    CStringArray texts;
    AcGeDoubleArray widths;
    double total = 0.0;
    SplitMarkupText(m_style, CString(m_text.c_str()), h, texts, widths, total);
    double ignored = 0.0;
    // baselineStart splits the text again at the same size, so its total equals the one above and
    // is dropped.
    const AcGePoint3d start = baselineStart(h, ignored);
    const AcGeVector3d d(std::cos(m_rotation), std::sin(m_rotation), 0.0);
    const AcGeVector3d u(-d.y, d.x, 0.0);
    const double xScale = XScaleOf(m_style);

    // The mask goes out before the text so that the text lies over it. Without a context there is
    // none, so explode yields no hatch.
    if (m_screenBack == 1 && mode != nullptr) {
        AcColorSettings colours;
        acedGetCurrentColors(&colours);
        int tilemode = 1;
        CAD_GetVarInt(L"TILEMODE", tilemode);
        const DWORD back = tilemode != 0 ? colours.dwGfxModelBkColor : colours.dwGfxLayoutBkColor;
        AcCmColor colour;
        // The lowest byte is red: 0x00332211 gives red 0x11, green 0x22 and blue 0x33.
        colour.setRGB(Adesk::UInt8(back & 0xFF), Adesk::UInt8((back >> 8) & 0xFF), Adesk::UInt8((back >> 16) & 0xFF));
        // The mask runs from h / 2 below the baseline to 1.5 h above it, for h 2 from -1 to 3.
        const AcGePoint3d c1 = start - u * (h / 2), c2 = c1 + d * total, c3 = c2 + u * (2 * h), c4 = c3 - d * total;
        AcGePoint2dArray vertices;
        AcGeDoubleArray bulges;
        // The first corner comes again at the end to close the loop.
        for (const AcGePoint3d& c : {c1, c2, c3, c4, c1}) {
            vertices.append(AcGePoint2d(c.x, c.y));
            bulges.append(0.0);
        }
        AcDbHatch* pMask = new AcDbHatch();
        pMask->setNormal(AcGeVector3d(0, 0, 1));
        pMask->setAssociative(true);
        pMask->setPattern(AcDbHatch::kPreDefined, L"SOLID");
        pMask->setColor(colour);
        pMask->appendLoop(AcDbHatch::kDefault, vertices, bulges);
        mode->geometry().draw(pMask);
        delete pMask;
    }
    if (mode != nullptr) mode->subEntityTraits().setColor(colorIndex());

    const AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    auto makeText = [&](const AcGePoint3d& at, const CString& text, double height, double widthFactor) {
        AcDbText* pText = new AcDbText(at, text.GetString(), m_style, height, m_rotation);
        pText->setWidthFactor(widthFactor);
        pText->adjustAlignment(pDb);
        return pText;
    };
    auto makeLine = [&](const AcGePoint3d& a, const AcGePoint3d& b) { Emit(mode, pieces, new AcDbLine(a, b)); };

    AcGePoint3d pen = start;
    for (int k = 0; k < texts.GetSize(); ++k) {
        const CString& piece = texts[k];
        const double w = widths[k];
        // The smaller of height and width sizes the symbol, so a narrow cell keeps its circle
        // inside: h 3 and w 2.1 give a radius of 0.63.
        const double m = std::min(h, w);
        if (piece.GetLength() == 2 && piece[0] == L'^' && piece[1] >= L'1' && piece[1] <= L'4') {
            const wchar_t kind = piece[1];
            const AcGePoint3d bottom = pen + d * (w / 2), centre = bottom + u * (h / 2), top = bottom + u * h;
            Emit(mode, pieces, new AcDbCircle(centre, AcGeVector3d::kZAxis, 0.3 * m));
            // Kinds 1 and 2 have one upright, 3 and 4 a pair set 0.09 m to either side. Kinds 2 to
            // 4 add a bar at the bottom and 4 another at the top.
            if (kind == L'1' || kind == L'2') {
                makeLine(centre - u * (h / 2), centre + u * (h / 2));
            } else {
                for (double side : {-1.0, 1.0})
                    makeLine(centre - u * (h / 2) + d * (side * 0.09 * m),
                             centre + u * (h / 2) + d * (side * 0.09 * m));
            }
            if (kind != L'1') makeLine(bottom - d * (0.3 * m), bottom + d * (0.3 * m));
            if (kind == L'4') makeLine(top - d * (0.3 * m), top + d * (0.3 * m));
            pen += d * w;
            continue;
        }
        const int markup = GetMarkupKind(piece);
        // Takes two characters off both ends: "^Lcd^L" has six, so Mid(2, 2) leaves "cd".
        const CString enclosed = markup >= 0 ? piece.Mid(2, piece.GetLength() - 4) : CString();
        switch (markup) {
            case 0: Emit(mode, pieces, makeText(pen, enclosed, h / 2, xScale)); break;
            case 1: Emit(mode, pieces, makeText(pen + u * (h / 2), enclosed, h / 2, xScale)); break;
            case 2:
                Emit(mode, pieces, new AcDbCircle(pen + u * (h / 2) + d * (h / 2), AcGeVector3d::kZAxis, 0.45 * h));
                // w was measured at full height, so at half height the text would be w / 2 wide;
                // the factor h / w makes that h / 2, centred in the circle. With h 4, w 8 and
                // xScale 1 the factor is 0.5 and the text is 2 wide. A width of zero keeps the
                // style's factor, avoiding the division.
                Emit(mode, pieces,
                     makeText(pen + u * (h / 4) + d * (h / 4), enclosed, h / 2, w > 0 ? h * xScale / w : xScale));
                break;
            default: Emit(mode, pieces, makeText(pen, piece, h, xScale)); break;
        }
        // The step has to match what SplitMarkupText added to total, or centred and right-aligned
        // lines would end off their place.
        pen += d * (markup == 2 ? h : w);
    }
    return 1;
}

// With a context the array stays empty, since the pieces were drawn and released one by one;
// without one, the collected pieces are deleted here.
Acad::ErrorStatus VOText::DrawFun(AcGiWorldDraw* mode, AcGiViewportDraw*)
{
    AcArray<void*> pieces;
    AcGiFiler(mode, pieces);
    annotation::DeletePieces(pieces);
    return Acad::eOk;
}

Adesk::Boolean VOText::worldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    if (mode->regenAbort()) return Adesk::kTrue;
    // The shadow text is given the current rotation before the check whether to draw, so it
    // follows even when nothing is drawn.
    m_pShadow->setRotation(m_rotation);
    if (annotation::DrawsFor(mode)) DrawFun(mode, nullptr);
    return Adesk::kTrue;
}

// Collects the pieces by running AcGiFiler without a context and gives them this entity's
// properties. They pass to the caller through entitySet and are not deleted here.
Acad::ErrorStatus VOText::explode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    AcArray<void*> pieces;
    AcGiFiler(nullptr, pieces);
    for (void* item : pieces) {
        AcDbEntity* piece = static_cast<AcDbEntity*>(item);
        piece->setColor(color(), true);
        piece->setColorIndex(colorIndex(), true);
        piece->setLinetype(linetypeId(), true);
        piece->setLinetypeScale(linetypeScale(), true);
        piece->setLineWeight(lineWeight(), true);
        piece->setLayer(layerId(), true);
        entitySet.append(piece);
    }
    return Acad::eOk;
}
