/*
 * Registers the six annotation classes with the host's runtime class system at load and deletes
 * them at unload.
 */
#include "app/ToolClasses.h"

#include "entities/AsdkDczEntity.h"
#include "entities/AsdkModusDimEntity.h"
#include "entities/AsdkTmDimEntity.h"
#include "entities/AsdkYcDimEntity.h"
#include "entities/VODimension.h"
#include "entities/VOText.h"

namespace {
template <class T>
void DeleteClass()
{
    // A class that has no descriptor is skipped. The static pointer is cleared afterwards so that
    // it does not point to the deleted descriptor.
    if (AcRxClass* pClass = T::desc()) deleteAcRxClass(pClass);
    T::gpDesc = nullptr;
}
}  // namespace

void RegisterAnnotationClasses()
{
    VODimension::rxInit();
    VOText::rxInit();
    AsdkModusDimEntity::rxInit();
    AsdkYcDimEntity::rxInit();
    AsdkTmDimEntity::rxInit();
    AsdkDczEntity::rxInit();
    // The hierarchy is built once, after all rxInit calls, because it links the classes registered
    // up to then.
    acrxBuildClassHierarchy();
}

void UnregisterAnnotationClasses()
{
    DeleteClass<VODimension>();
    DeleteClass<VOText>();
    DeleteClass<AsdkModusDimEntity>();
    DeleteClass<AsdkYcDimEntity>();
    DeleteClass<AsdkTmDimEntity>();
    DeleteClass<AsdkDczEntity>();
}
