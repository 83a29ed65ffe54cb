#include "render/AcGsRender.h"

#include "gi/AcGs.h"
#include "db/AcDbEntity.h"
#include "render/AcGiRenderDrawing.h"
#include "render/AcGiRenderEntity.h"

bool acgsRenderViewPng(const AcGsView& view, const std::string& path, int widthPx, int heightPx, std::string* error)
{
    AcGiRecorder recorder;
    for (AcGiDrawable* drawable : view.drawables()) {
        // Entities as pictures draw them (hatch pattern lines, nested blocks in their draw order).
        if (auto* entity = dynamic_cast<AcDbEntity*>(drawable)) {
            AcGiRenderEntity drawn(entity);
            recorder.drawTop(&drawn);
        } else {
            recorder.drawTop(drawable);
        }
    }
    // Into view coordinates, so the plan renderer shows what the camera sees.
    const AcGeMatrix3d toView = view.viewingMatrix();
    std::vector<AcGiPrimitive> seen = recorder.primitives();
    for (AcGiPrimitive& p : seen) {
        for (int i = 0; i < p.points.length(); ++i) p.points[i].transformBy(toView);
        p.center.transformBy(toView);
        p.normal.transformBy(toView);
        p.startVector.transformBy(toView);
        p.direction.transformBy(toView);
    }
    AcGiRenderOptions options;
    options.widthPx = widthPx;
    options.heightPx = heightPx;
    if (view.device() != nullptr) options.background = static_cast<Adesk::UInt32>(view.device()->backgroundColor());
    return acgiRenderPng(acgiRenderItems(seen), path, options, error);
}
