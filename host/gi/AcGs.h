#pragma once
// The graphics system behind preview windows: a manager hands out devices bound to windows and models, a
// class factory makes views; a view shows drawables added with a model through a camera (position,
// target, up vector, field), which zoom, dolly, roll and orbit move. Headless, nothing is painted: every
// state is kept for tests, and host/render draws a view's content to PNG.
#include <vector>

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint.h"
#include "sys/WinTypes.h"

class AcGiDrawable;
class AcGsDevice;

class AcGsModel {
public:
    virtual ~AcGsModel() = default;
};

class AcGsView {
public:
    enum Projection { kParallel, kPerspective };

    AcGsView();
    virtual ~AcGsView() = default;

    void setView(const AcGePoint3d& position, const AcGePoint3d& target, const AcGeVector3d& upVector,
                 double fieldWidth, double fieldHeight, Projection projection = kParallel);
    AcGePoint3d position() const { return m_position; }
    AcGePoint3d target() const { return m_target; }
    AcGeVector3d upVector() const { return m_up; }
    double fieldWidth() const { return m_fieldWidth; }
    double fieldHeight() const { return m_fieldHeight; }
    Projection projection() const { return m_projection; }

    bool add(AcGiDrawable* drawable, AcGsModel* model);
    bool erase(AcGiDrawable* drawable);
    void eraseAll();
    const std::vector<AcGiDrawable*>& drawables() const { return m_drawables; }

    void invalidate() { ++m_invalidations; }
    void update() { ++m_updates; }
    int invalidations() const { return m_invalidations; }
    int updates() const { return m_updates; }

    // Camera operations. zoom narrows the field by the factor; dolly moves camera and target by a vector in
    // view coordinates (x to the right, y up, z towards the viewer); roll turns the up vector about the view
    // direction; orbit turns the camera about the target, by x about the up vector and by y about the
    // right-hand vector.
    void zoom(double factor);
    void dolly(const AcGeVector3d& vector);
    void dolly(double x, double y, double z) { dolly(AcGeVector3d(x, y, z)); }
    void roll(double angle);
    void orbit(double x, double y);

    // World to view coordinates (origin at the target, x right, y up, z towards the camera).
    AcGeMatrix3d viewingMatrix() const;
    // World to the device's pixels (y down, the field fitted across the device).
    AcGeMatrix3d worldToDeviceMatrix() const;
    // The viewport in device pixels (left, bottom, right, top; top > bottom).
    void getViewport(int& left, int& bottom, int& right, int& top) const;

    AcGsDevice* device() const { return m_device; }

private:
    friend class AcGsDevice;
    AcGePoint3d m_position, m_target;
    AcGeVector3d m_up;
    double m_fieldWidth = 1.0, m_fieldHeight = 1.0;
    Projection m_projection = kParallel;
    std::vector<AcGiDrawable*> m_drawables;
    int m_invalidations = 0, m_updates = 0;
    AcGsDevice* m_device = nullptr;
};

class AcGsDevice {
public:
    explicit AcGsDevice(HWND window) : m_window(window) {}
    virtual ~AcGsDevice();

    HWND window() const { return m_window; }
    void onSize(int width, int height);
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool add(AcGsView* view);
    bool erase(AcGsView* view);
    const std::vector<AcGsView*>& views() const { return m_views; }
    // 0x00RRGGBB.
    void setBackgroundColor(unsigned long rgb) { m_background = rgb; }
    unsigned long backgroundColor() const { return m_background; }
    void invalidate() { ++m_invalidations; }
    void update() { ++m_updates; }

private:
    HWND m_window;
    int m_width = 0, m_height = 0;
    unsigned long m_background = 0;
    std::vector<AcGsView*> m_views;
    int m_invalidations = 0, m_updates = 0;
};

class AcGsClassFactory {
public:
    AcGsView* createView() { return new AcGsView(); }
    void deleteView(AcGsView* view) { delete view; }
    void deleteModel(AcGsModel* model) { delete model; }
};

class AcGsManager {
public:
    AcGsDevice* createAutoCADDevice(HWND window) { return new AcGsDevice(window); }
    void destroyAutoCADDevice(AcGsDevice* device) { delete device; }
    AcGsModel* createAutoCADModel() { return new AcGsModel(); }
    void destroyAutoCADModel(AcGsModel* model) { delete model; }
    AcGsClassFactory* getGSClassFactory() { return &m_factory; }

private:
    AcGsClassFactory m_factory;
};

// The host's one manager.
AcGsManager* acgsGetGsManager();
