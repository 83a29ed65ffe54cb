#pragma once
// What symbolchooser exports to the plug-ins bound to it by name; everything else stays inside the module.
#define SYMBOLCHOOSER_EXPORT __attribute__((visibility("default")))
