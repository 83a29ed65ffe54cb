#pragma once
// The six annotation classes as the module registers them at load and deletes them at unload.
void RegisterAnnotationClasses();
// Live objects of the classes become proxies holding their filed data.
void UnregisterAnnotationClasses();
