#pragma once
// What streetnet exports to the plug-ins that link against it (the road classes and the road queries).
#define STREETNET_EXPORT __attribute__((visibility("default")))
