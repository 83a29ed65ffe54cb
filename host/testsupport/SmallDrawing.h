#pragma once
// The standard small drawing tests start from: two layers with Chinese names and one entity of each
// common kind, so that a test of a command or a filer has something ordinary to work on.
//   layer "道路" (colour 1): a line (0,0)-(100,0);
//   layer "地块" (colour 3): a closed lightweight polyline (0,0) (100,0) (100,80) (0,80), the last
//     edge bulged outward by 0.5, and a text "地块A" at (20,20), height 3;
//   layer "0": a circle about (50,50) of radius 10, an arc about (50,50) of radius 20 from 0 to π/2,
//     and a reference at (30,60) of the block "TREE" (a circle of radius 1 about its origin).
#include "db/AcDbDatabase.h"
#include "testsupport/DbFixture.h"

struct SmallDrawing {
    AcDbObjectId roadLayer, parcelLayer;
    AcDbObjectId line, outline, text, circle, arc;
    AcDbObjectId treeBlock, tree;
};

namespace suite {

// Adds the standard small drawing to the database (its model space), every object closed.
SmallDrawing AddSmallDrawing(AcDbDatabase* db);

}  // namespace suite

// DbFixture with the standard small drawing in its database.
class SmallDrawingFixture : public DbFixture {
protected:
    void SetUp() override;
    SmallDrawing drawing;
};
