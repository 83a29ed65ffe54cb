#pragma once
// Makes a module's resources current for a scope: while one of its dialogs, menus or strings loads, the
// module is pushed on the document manager and made the current resource module; both are restored at the
// end of the scope.
#include "win/AfxCore.h"

class CAcModuleResourceOverride {
public:
    explicit CAcModuleResourceOverride(HINSTANCE module);
    ~CAcModuleResourceOverride();
    CAcModuleResourceOverride(const CAcModuleResourceOverride&) = delete;
    CAcModuleResourceOverride& operator=(const CAcModuleResourceOverride&) = delete;

private:
    HINSTANCE m_previous;
};
