#pragma once
// The drawing side of a cadhost run: the drawing opened at the start and the files written at the end.
#include <string>

#include "cadhost/CadHostOptions.h"

namespace cadhost {

// Makes the run's drawing current: the file, or a new drawing for an empty name, announced to the plug-ins'
// document reactors as the host announces each drawing; false with a message.
bool openDrawing(const std::string& file);
// Writes the --save, --dxf, --svg and --png outputs that were asked for; false when one failed.
bool writeOutputs(const Options& options);

}  // namespace cadhost
