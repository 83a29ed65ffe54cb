#pragma once
// What tool exports to the plug-ins that link against it (the annotation classes with every member).
#define TOOL_EXPORT __attribute__((visibility("default")))
