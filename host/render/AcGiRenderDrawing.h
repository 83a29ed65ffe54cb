#pragma once
// Rendering a drawing: the entities of one block (model space when none is named) are drawn into a
// recorder as for display, and the recorded primitives become render items in plan view or seen along a
// view direction (circles and arcs out of the viewing plane become polylines);
//   - colour 256 (by layer) takes the layer's colour, 0 (by block) draws as colour 7, an index the
//     platform's colour table entry, a true colour itself;
//   - lineweight by layer takes the layer's, the default lineweight is 0.25 mm;
//   - primitives on layers that are off or frozen are left out, and so are xlines and rays (they
//     have no extent to fit);
//   - polygons, circles and shell faces drawn with the fill type "always" are filled; a shell face with a
//     negative vertex count is a hole in the face before it (filled by the even-odd rule);
//   - entities are painted in their block's draw order (AcGiRenderEntity), later ones over earlier ones.
#include "db/AcDbObjectId.h"
#include "db/AcadErrorStatus.h"
#include "gi/hostonly/AcGiRecorder.h"
#include "render/AcGiRender.h"

#include <string>
#include <vector>

class AcDbDatabase;

std::vector<AcGiRenderItem> acgiRenderItems(const std::vector<AcGiPrimitive>& primitives,
                                            const AcGeVector3d& viewDirection = AcGeVector3d::kZAxis);

// Draws every entity of the block into the recorder (regeneration type as the recorder has it), in the block's
// draw order, as AcGiRenderEntity draws them (nested blocks in their draw order, hatch pattern lines). Without
// keep, each entity's primitives are dropped once it is drawn (a regeneration that draws for the entities'
// sake, not for a picture, so its memory does not grow with the drawing).
Acad::ErrorStatus acgiDrawBlock(AcDbDatabase* db, AcDbObjectId blockId, AcGiRecorder& recorder, bool keep = true);

// Writes the SVG and/or PNG (an empty path is skipped); false with a message naming what failed.
bool acgiRenderDrawing(AcDbDatabase* db, AcDbObjectId blockId, const std::string& svgPath, const std::string& pngPath,
                       const AcGiRenderOptions& options, std::string* error = nullptr);
