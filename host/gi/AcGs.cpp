/*
 * Keeps the camera, drawable list and device link of preview views, and turns the camera into
 * matrices on request. Camera moves and matrices share one helper that rebuilds the view's axes
 * from position, target and up vector, so the axes are never stored. The pixel mapping needs the
 * view added to a device that has been given a size. Views and drawables are held by bare pointer
 * and not owned here, so take a view off its device before deleting it.
 */
#include "gi/AcGs.h"

#include <algorithm>
#include <cmath>

AcGsManager* acgsGetGsManager()
{
    static AcGsManager manager;
    return &manager;
}

AcGsView::AcGsView() : m_position(0, 0, 1), m_target(0, 0, 0), m_up(0, 1, 0) {}

void AcGsView::setView(const AcGePoint3d& position, const AcGePoint3d& target, const AcGeVector3d& upVector,
                       double fieldWidth, double fieldHeight, Projection projection)
{
    m_position = position;
    m_target = target;
    m_up = upVector;
    m_fieldWidth = fieldWidth;
    m_fieldHeight = fieldHeight;
    m_projection = projection;
}

bool AcGsView::add(AcGiDrawable* drawable, AcGsModel*)
{
    // Refusing duplicates means a single erase removes a drawable completely.
    if (drawable == nullptr || std::find(m_drawables.begin(), m_drawables.end(), drawable) != m_drawables.end())
        return false;
    m_drawables.push_back(drawable);
    return true;
}

bool AcGsView::erase(AcGiDrawable* drawable)
{
    auto it = std::find(m_drawables.begin(), m_drawables.end(), drawable);
    if (it == m_drawables.end()) return false;
    m_drawables.erase(it);
    return true;
}

void AcGsView::eraseAll() { m_drawables.clear(); }

namespace {

// The view's axes: x to the right, y up, z from the target towards the camera.
void axes(const AcGePoint3d& position, const AcGePoint3d& target, const AcGeVector3d& upVector, AcGeVector3d& x,
          AcGeVector3d& y, AcGeVector3d& z)
{
    z = position - target;
    z = z.isZeroLength() ? AcGeVector3d::kZAxis : z.normal();
    // Removes the part of the up vector along z: with z (0,0,1), up (0,1,1) becomes (0,1,0). If
    // nothing is left, up runs along the view direction and a perpendicular of z stands in.
    y = upVector - z * upVector.dotProduct(z);
    y = y.isZeroLength() ? z.perpVector().normal() : y.normal();
    x = y.crossProduct(z);
}

AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis)
{
    return AcGeMatrix3d::rotation(angle, axis, AcGePoint3d::kOrigin);
}

}  // namespace

void AcGsView::zoom(double factor)
{
    // The negated test also turns away NaN. Factor 2 takes a field of 10 by 5 to 5 by 2.5.
    if (!(factor > 0)) return;
    m_fieldWidth /= factor;
    m_fieldHeight /= factor;
}

void AcGsView::dolly(const AcGeVector3d& v)
{
    AcGeVector3d x, y, z;
    axes(m_position, m_target, m_up, x, y, z);
    // Camera and target get the same world offset, which keeps view direction and distance.
    const AcGeVector3d w = x * v.x + y * v.y + z * v.z;
    m_position += w;
    m_target += w;
}

void AcGsView::roll(double angle)
{
    AcGeVector3d x, y, z;
    axes(m_position, m_target, m_up, x, y, z);
    m_up = y.transformBy(rotation(angle, z));
}

void AcGsView::orbit(double ax, double ay)
{
    AcGeVector3d x, y, z;
    axes(m_position, m_target, m_up, x, y, z);
    // The right-hand factor acts first: the turn about y, then the one about the x axis from
    // before the move.
    const AcGeMatrix3d turn = rotation(ay, x) * rotation(ax, y);
    AcGeVector3d eye = m_position - m_target;
    eye.transformBy(turn);
    m_position = m_target + eye;
    m_up = y.transformBy(turn);
}

AcGeMatrix3d AcGsView::viewingMatrix() const
{
    AcGeVector3d x, y, z;
    axes(m_position, m_target, m_up, x, y, z);
    AcGeMatrix3d toView;
    const AcGeVector3d rows[3] = {x, y, z};
    for (int r = 0; r < 3; ++r) {
        toView(r, 0) = rows[r].x;
        toView(r, 1) = rows[r].y;
        toView(r, 2) = rows[r].z;
        // Puts the target at the view's origin: with target (3,0,0) and x along world x, this
        // entry is -3.
        toView(r, 3) = -rows[r].dotProduct(m_target - AcGePoint3d::kOrigin);
    }
    return toView;
}

AcGeMatrix3d AcGsView::worldToDeviceMatrix() const
{
    const double w = m_device ? m_device->width() : 0, h = m_device ? m_device->height() : 0;
    // The smaller ratio lets the whole field fit. A 10 by 5 field on 200 by 200 pixels gives
    // min(20, 40) = 20, so view point (5,0) lands on pixel (200,100).
    const double s =
        (m_fieldWidth > 0 && m_fieldHeight > 0 && w > 0 && h > 0) ? std::min(w / m_fieldWidth, h / m_fieldHeight) : 1.0;
    AcGeMatrix3d toDevice;
    toDevice(0, 0) = s;
    toDevice(0, 3) = w / 2;
    toDevice(1, 1) = -s;
    toDevice(1, 3) = h / 2;
    return toDevice * viewingMatrix();
}

void AcGsView::getViewport(int& left, int& bottom, int& right, int& top) const
{
    left = bottom = 0;
    right = m_device ? std::max(0, m_device->width() - 1) : 0;
    top = m_device ? std::max(0, m_device->height() - 1) : 0;
}

AcGsDevice::~AcGsDevice()
{
    // Views outlive the device, so their back pointers are cleared.
    for (AcGsView* v : m_views) v->m_device = nullptr;
}

void AcGsDevice::onSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

bool AcGsDevice::add(AcGsView* view)
{
    if (view == nullptr || std::find(m_views.begin(), m_views.end(), view) != m_views.end()) return false;
    m_views.push_back(view);
    view->m_device = this;
    return true;
}

bool AcGsDevice::erase(AcGsView* view)
{
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end()) return false;
    (*it)->m_device = nullptr;
    m_views.erase(it);
    return true;
}
