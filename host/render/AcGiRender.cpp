/*
 * Draws a list of primitives with cairo and writes the picture as SVG or PNG. Both entry points
 * share drawItems, which paints the background, asks fit for the mapping from drawing units to
 * pixels, and then fills or strokes the items in list order, so later ones cover earlier ones.
 * They differ only in the cairo surface and in how its bytes are collected. The bytes gather in
 * memory, and the target file is replaced only after cairo has reported success.
 */
#include "render/AcGiRender.h"

#include "gi/hostonly/AcGiTextMetrics.h"
#include "sys/Utf8.h"
#include "sys/hostonly/FileIo.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char* const kCjkFont = "WenQuanYi Micro Hei";
using AcGe::kPi;

// Maps drawing coordinates to page pixels. The page's y runs downwards, so y() subtracts from the
// page height. With scale 2, origin (10, 5) and height 100, the point (20, 15) lands at x = 20, y
// = 80.
struct View {
    double scale = 1.0, ox = 0.0, oy = 0.0, heightPx = 0.0;
    double x(double wx) const { return (wx - ox) * scale; }
    double y(double wy) const { return heightPx - (wy - oy) * scale; }
};

// Skips infinities and NaN, since a single such coordinate would spoil the scale for the whole
// picture.
void widen(double& lo, double& hi, double v)
{
    if (!std::isfinite(v)) return;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
}

View fit(const std::vector<AcGiRenderItem>& items, const AcGiRenderOptions& o)
{
    const double inf = std::numeric_limits<double>::infinity();
    double x0 = inf, x1 = -inf, y0 = inf, y1 = -inf;
    for (const AcGiRenderItem& it : items) {
        for (const AcGePoint2d& p : it.points) {
            widen(x0, x1, p.x);
            widen(y0, y1, p.y);
        }
        if (it.kind == AcGiRenderItem::kArc) {
            // Sampled finely enough that the box misses at most a sliver of the arc.
            const int steps = 64;
            for (int k = 0; k <= steps; ++k) {
                // Step 0 and step 64 are the arc's two ends, so these are always inside the box. A
                // negative sweep simply samples the other way round.
                const double a = it.startAngle + it.sweep * k / steps;
                widen(x0, x1, it.center.x + it.radius * std::cos(a));
                widen(y0, y1, it.center.y + it.radius * std::sin(a));
            }
        }
        if (it.kind == AcGiRenderItem::kCircle) {
            widen(x0, x1, it.center.x - it.radius);
            widen(x0, x1, it.center.x + it.radius);
            widen(y0, y1, it.center.y - it.radius);
            widen(y0, y1, it.center.y + it.radius);
        }
        // The loop over points has already added the baseline's start. This adds its far end,
        // raised by the text height, which is an estimate for rotated text.
        if (it.kind == AcGiRenderItem::kText && !it.points.empty()) {
            const double w = acgiTextWidth(it.text.c_str(), -1, true, it.height, it.widthFactor);
            const AcGePoint2d& p = it.points[0];
            widen(x0, x1, p.x + w * std::cos(it.rotation));
            widen(y0, y1, p.y + w * std::sin(it.rotation) + it.height);
        }
    }
    // A window replaces the measured extents completely; items outside it still pass through the
    // drawing code.
    if (o.hasWindow) {
        x0 = o.windowMin.x, y0 = o.windowMin.y, x1 = o.windowMax.x, y1 = o.windowMax.y;
    }
    View v;
    v.heightPx = o.heightPx;
    // Nothing finite was found, so the bounds are still crossed at infinity and the default scale
    // and origin are kept.
    if (!(x1 >= x0)) return v;
    // The lower limit avoids a division by zero for a single point or a purely horizontal or
    // vertical line.
    const double w = std::max(x1 - x0, 1e-9), h = std::max(y1 - y0, 1e-9);
    // Margins larger than the page still leave one pixel to draw in.
    const double availW = std::max(1.0, o.widthPx - 2 * o.marginPx),
                 availH = std::max(1.0, o.heightPx - 2 * o.marginPx);
    // The tighter direction decides, so both fit without distortion. On the default 1200 x 900
    // page with margin 16, a 100 x 50 drawing gives min(1168 / 100, 868 / 50) = 11.68.
    v.scale = std::min(availW / w, availH / h);
    // Centre the picture on the page.
    v.ox = x0 - (o.widthPx / v.scale - w) / 2;
    // In that example the page is 900 / 11.68 = 77.05 units high, so 13.53 units stay free below
    // the drawing and as many above.
    v.oy = y0 - (o.heightPx / v.scale - h) / 2;
    return v;
}

void setRgb(cairo_t* cr, Adesk::UInt32 rgb)
{
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// The swap applies to any colour equal to the background, so red on a red page also turns white.
void setColour(cairo_t* cr, Adesk::UInt32 rgb, Adesk::UInt32 background)
{
    // White on a white page (colour 7 plotted) draws black; black on black draws white.
    if (rgb == background) rgb = rgb == 0xFFFFFF ? 0x000000 : 0xFFFFFF;
    setRgb(cr, rgb);
}

void drawText(cairo_t* cr, const AcGiRenderItem& it, const View& v)
{
    // Written as a negation so that a NaN height is rejected too.
    if (it.points.empty() || it.text.empty() || !(it.height > 0)) return;
    const std::string utf8 = hostsys::toUtf8(it.text);
    // The transforms below are for this text alone; the matching restore keeps them from moving
    // later items.
    cairo_save(cr);
    cairo_translate(cr, v.x(it.points[0].x), v.y(it.points[0].y));
    // Cairo turns clockwise on the page for positive angles, the drawing counter-clockwise, hence
    // the sign.
    cairo_rotate(cr, -it.rotation);
    // Shear for the obliquing angle, then the width factor; the font's cap height is about 0.73 em.
    cairo_matrix_t shear;
    // Glyph tops have negative y here, so the negative factor moves them right: at 15 degrees, a
    // point 10 above the baseline shifts by about 2.68.
    cairo_matrix_init(&shear, 1, 0, -std::tan(it.oblique), 1, 0, 0);
    cairo_transform(cr, &shear);
    cairo_scale(cr, it.widthFactor, 1.0);
    cairo_select_font_face(cr, kCjkFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, it.height * v.scale / 0.73);
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, utf8.c_str());
    cairo_restore(cr);
}

// Each call begins a new subpath and leaves earlier ones in place, which lets an outline and its
// holes be filled together.
void addPath(cairo_t* cr, const std::vector<AcGePoint2d>& points, const View& v, bool closed)
{
    for (size_t k = 0; k < points.size(); ++k) {
        if (k == 0)
            cairo_move_to(cr, v.x(points[k].x), v.y(points[k].y));
        else
            cairo_line_to(cr, v.x(points[k].x), v.y(points[k].y));
    }
    if (closed && !points.empty()) cairo_close_path(cr);
}

void drawItems(cairo_t* cr, const std::vector<AcGiRenderItem>& items, const AcGiRenderOptions& o)
{
    setRgb(cr, o.background);
    cairo_paint(cr);
    const View v = fit(items, o);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const AcGiRenderItem& it : items) {
        setColour(cr, it.rgb, o.background);
        // The widest of three wins: one pixel, the lineweight at 96 pixels per inch, and the
        // item's own width. Only the last grows with the drawing's scale; 0.5 mm is about 1.89
        // pixels at any scale.
        cairo_set_line_width(cr, std::max({1.0, it.lineWeightMm * 96.0 / 25.4, it.width * v.scale}));
        // Text leaves a current point behind, and cairo_arc would draw a line from it to the start
        // of the next arc or circle.
        cairo_new_path(cr);
        switch (it.kind) {
            case AcGiRenderItem::kPolyline:
            case AcGiRenderItem::kPolygon:
                addPath(cr, it.points, v, it.kind == AcGiRenderItem::kPolygon);
                for (const std::vector<AcGePoint2d>& hole : it.holes) addPath(cr, hole, v, true);
                break;
            case AcGiRenderItem::kCircle:
                cairo_arc(cr, v.x(it.center.x), v.y(it.center.y), it.radius * v.scale, 0, 2 * kPi);
                break;
            case AcGiRenderItem::kArc: {
                // The page's y axis points down, so counter-clockwise in the drawing is negative here.
                const double a0 = -it.startAngle, a1 = -(it.startAngle + it.sweep);
                if (it.sweep >= 0)
                    cairo_arc_negative(cr, v.x(it.center.x), v.y(it.center.y), it.radius * v.scale, a0, a1);
                else
                    cairo_arc(cr, v.x(it.center.x), v.y(it.center.y), it.radius * v.scale, a0, a1);
                break;
            }
            // Text is already painted, so the fill and stroke after the switch are skipped.
            case AcGiRenderItem::kText: drawText(cr, it, v); continue;
        }
        // Even-odd leaves holes open whichever way their rings run. Without holes, the winding
        // rule also fills areas where an outline overlaps itself in the same direction.
        cairo_set_fill_rule(cr, it.holes.empty() ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        // A filled shape gets no separate outline. Polylines and arcs are stroked even when marked
        // as filled.
        if (it.filled && (it.kind == AcGiRenderItem::kPolygon || it.kind == AcGiRenderItem::kCircle))
            cairo_fill(cr);
        else
            cairo_stroke(cr);
    }
}

// Returns false in every case, so callers can return its result directly. The message is optional.
bool fail(std::string* error, const std::string& path, const std::string& what)
{
    if (error) *error = "\"" + path + "\" 无法写出: " + what;
    return false;
}

std::string cairoText(cairo_status_t status)
{
    switch (status) {
        case CAIRO_STATUS_NO_MEMORY: return "内存不足";
        case CAIRO_STATUS_INVALID_SIZE: return "图片尺寸无效";
        case CAIRO_STATUS_WRITE_ERROR: return "写入出错";
        default: return std::string("绘图出错 (") + cairo_status_to_string(status) + ")";
    }
}

// Cairo writes into memory; the file is replaced in one step, so a failed render leaves the old picture.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

bool writeOut(const std::string& bytes, const std::string& path, std::string* error)
{
    std::string why;
    return hostsys::writeFileAtomically(path, bytes, &why) ? true : fail(error, path, why);
}

}  // namespace

bool acgiRenderSvg(const std::vector<AcGiRenderItem>& items, const std::string& path, const AcGiRenderOptions& options,
                   std::string* error)
{
    std::string bytes;
    // The surface keeps the address of bytes and writes through it until it is finished, so the
    // string has to outlive it.
    cairo_surface_t* surface =
        cairo_svg_surface_create_for_stream(appendBytes, &bytes, options.widthPx, options.heightPx);
    // Cairo reports a failed creation through the surface's status, not through a null pointer,
    // and that surface still has to be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        const std::string what = cairoText(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        return fail(error, path, what);
    }
    cairo_t* cr = cairo_create(surface);
    drawItems(cr, items, options);
    cairo_destroy(cr);
    // Finishing flushes the remaining SVG text into bytes. The status is read afterwards to
    // include errors from that step, and before the surface is destroyed.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) return fail(error, path, cairoText(status));
    return writeOut(bytes, path, error);
}

bool acgiRenderPng(const std::vector<AcGiRenderItem>& items, const std::string& path, const AcGiRenderOptions& options,
                   std::string* error)
{
    // A size cairo rejects gives a surface in an error state. Drawing on it does nothing, and the
    // error comes back as the status of the PNG write below.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, options.widthPx, options.heightPx);
    cairo_t* cr = cairo_create(surface);
    drawItems(cr, items, options);
    cairo_destroy(cr);
    std::string bytes;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) return fail(error, path, cairoText(status));
    return writeOut(bytes, path, error);
}
