#pragma once
// Marks what base exports to the plug-ins that link against it; base itself is built with hidden
// visibility, so everything not marked stays inside the module.
#define BASE_EXPORT __attribute__((visibility("default")))
