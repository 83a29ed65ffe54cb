#pragma once
// The layouts a drawing must have: a layout dictionary with a layout for model space and one for the first
// paper space. A new drawing gets them when it is built, a drawing read from a file that lacks them (files
// written before layouts were kept, DXF without LAYOUT objects) after it was read.
class AcDbDatabase;

namespace hostdb::layouts {

// Adds what is missing ("ACAD_LAYOUT", "Model" on *Model_Space, "Layout1" on *Paper_Space), closed and
// without notifications: it is part of the drawing, not an edit.
void addMissingLayouts(AcDbDatabase& db);

}  // namespace hostdb::layouts
