/*
 * Renders a block definition into a 64 by 64 indexed image and stores it in the block as a packed
 * bitmap. The recorder captures what the block draws, each recorded item becomes a list of points,
 * and the common bounds of those points fix one scale and offset for the whole picture. The
 * segments are then plotted as palette indices into a raster, which is written out after a header
 * and palette. The block is opened for writing only at the end, so an earlier failure leaves its
 * present icon alone.
 */
#include "ed/commands/BlockIcon.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "db/AcCmColor.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbOpen.h"
#include "gi/hostonly/AcGiRecorder.h"
#include "render/AcGiRenderDrawing.h"

namespace hosted {

namespace {

const int kSize = 64;  // icon width and height in pixels

struct Raster {
    std::vector<unsigned char> pixels = std::vector<unsigned char>(kSize * kSize, 0);  // index 0: background
    void plot(int x, int y, unsigned char c)
    {
        if (x >= 0 && y >= 0 && x < kSize && y < kSize) pixels[y * kSize + x] = c;
    }
    void line(double x0, double y0, double x1, double y1, unsigned char c)
    {
        // The added 1 keeps steps above zero for a line of no length and the samples less than a
        // pixel apart: (0,0) to (10,4) gives 11 steps and 12 plotted points.
        int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            double t = static_cast<double>(i) / steps;
            plot(static_cast<int>(std::lround(x0 + (x1 - x0) * t)), static_cast<int>(std::lround(y0 + (y1 - y0) * t)),
                 c);
        }
    }
};

// Outline points of an item in drawing units (arcs and circles as chords).
std::vector<AcGePoint2d> outlineOf(const AcGiRenderItem& item)
{
    std::vector<AcGePoint2d> pts;
    switch (item.kind) {
        case AcGiRenderItem::kPolyline:
        case AcGiRenderItem::kPolygon:
            pts = item.points;
            // Only a polygon repeats its first point; a polyline stays open.
            if (item.kind == AcGiRenderItem::kPolygon && !pts.empty()) pts.push_back(pts.front());
            break;
        case AcGiRenderItem::kCircle:
        case AcGiRenderItem::kArc: {
            double sweep = item.kind == AcGiRenderItem::kCircle ? 2 * AcGe::kPi : item.sweep;
            double start = item.kind == AcGiRenderItem::kCircle ? 0.0 : item.startAngle;
            // 33 points make 32 chords, and for a full circle the last point falls back on the
            // first.
            for (int i = 0; i <= 32; ++i) {
                double a = start + sweep * i / 32;
                pts.emplace_back(item.center.x + item.radius * std::cos(a), item.center.y + item.radius * std::sin(a));
            }
            break;
        }
        case AcGiRenderItem::kText:
            if (!item.points.empty()) {
                // The text's box along its baseline, as wide as its characters are tall.
                AcGePoint2d p = item.points.front();
                // Height 2.5, width factor 1 and a text size of 4 give a box 10 wide and 2.5 high,
                // turned about the text's first point.
                double w = item.height * item.widthFactor * item.text.size(), h = item.height;
                double c = std::cos(item.rotation), s = std::sin(item.rotation);
                pts = {p,
                       {p.x + w * c, p.y + w * s},
                       {p.x + w * c - h * s, p.y + w * s + h * c},
                       {p.x - h * s, p.y + h * c},
                       p};
            }
            break;
    }
    return pts;
}

}  // namespace

bool updateBlockIcon(AcDbDatabase* db, const AcDbObjectId& blockId)
{
    AcGiRecorder recorder(kAcGiStandardDisplay, db);
    if (acgiDrawBlock(db, blockId, recorder) != Acad::eOk) return false;
    std::vector<AcGiRenderItem> items = acgiRenderItems(recorder.primitives());
    // The bounds start inside out, so a block without points leaves span negative and one with a
    // single point leaves it zero; both get a blank icon instead of a division by zero.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    std::vector<std::vector<AcGePoint2d>> outlines;
    for (const auto& item : items) {
        outlines.push_back(outlineOf(item));
        for (const auto& p : outlines.back()) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
    Raster raster;
    double span = std::max(x1 - x0, y1 - y0);
    if (span > 0) {
        // The longer side covers 61 pixels, from 1 to 62, and the shorter side is centred. A block
        // of 122 by 61 units gets scale 0.5, ox 1 and oy 16.25.
        double scale = (kSize - 3) / span;
        double ox = 1 + (kSize - 3 - (x1 - x0) * scale) / 2, oy = 1 + (kSize - 3 - (y1 - y0) * scale) / 2;
        for (size_t i = 0; i < items.size(); ++i) {
            Adesk::UInt32 rgb = items[i].rgb;
            unsigned char c = AcCmColor::lookUpACI((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
            // Index 0 is the background, so an item matched to it would vanish.
            if (c == 0) c = 7;
            const auto& pts = outlines[i];
            // Writing the test as k + 1 keeps an empty outline from wrapping the unsigned size
            // below zero.
            for (size_t k = 0; k + 1 < pts.size(); ++k)
                raster.line(ox + (pts[k].x - x0) * scale, oy + (pts[k].y - y0) * scale,
                            ox + (pts[k + 1].x - x0) * scale, oy + (pts[k + 1].y - y0) * scale, c);
        }
    }
    // BITMAPINFOHEADER, 256 palette entries (blue, green, red, 0), then the rows from the bottom.
    AcDbBlockTableRecord::PreviewIcon icon;
    // Bitmap fields are little-endian; shifting gives that order on any processor, so 40 becomes
    // the bytes 28 00 00 00.
    auto put32 = [&](Adesk::UInt32 v) {
        for (int i = 0; i < 4; ++i) icon.append(static_cast<Adesk::UInt8>(v >> (8 * i)));
    };
    auto put16 = [&](Adesk::UInt16 v) {
        icon.append(static_cast<Adesk::UInt8>(v));
        icon.append(static_cast<Adesk::UInt8>(v >> 8));
    };
    put32(40);
    put32(kSize);
    put32(kSize);
    put16(1);
    put16(8);
    put32(0);
    put32(kSize * kSize);
    put32(0);
    put32(0);
    put32(256);
    put32(0);
    for (int i = 0; i < 256; ++i) {
        Adesk::UInt32 rgb = i == 0 ? 0 : AcCmColor::lookUpRGB(static_cast<Adesk::UInt8>(i));
        icon.append(static_cast<Adesk::UInt8>(rgb & 0xFF));
        icon.append(static_cast<Adesk::UInt8>((rgb >> 8) & 0xFF));
        icon.append(static_cast<Adesk::UInt8>((rgb >> 16) & 0xFF));
        icon.append(0);
    }
    // Raster row 0 holds the lowest drawing y, which is the bottom row the format wants first, so
    // nothing is flipped. A row of 64 bytes is already a multiple of four and needs no padding.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) icon.append(raster.pixels[y * kSize + x]);
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForWrite) != Acad::eOk) return false;
    block->setPreviewIcon(icon);
    block->close();
    return true;
}

}  // namespace hosted
