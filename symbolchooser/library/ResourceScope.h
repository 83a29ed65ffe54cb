#pragma once
// The plug-in's resources are the ones in use while one of its dialogs, menus or strings loads: pushed on
// the host's document manager and made the current resource module for the scope.
#include "win/AfxCore.h"

class ResourceScope {
public:
    explicit ResourceScope(HINSTANCE module);
    ~ResourceScope();
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

private:
    HINSTANCE m_previous;
};
