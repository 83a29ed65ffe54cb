#pragma once
// Regeneration: entities are drawn (standard display) when they are closed after a write, when a
// drawing has been opened and on REGEN, so that what plug-in entities cache while drawing exists
// after each of these.
class AcDbDatabase;

namespace hosted {

// Draws every entity of model space and paper space.
void regenerate(AcDbDatabase* db);

}  // namespace hosted
