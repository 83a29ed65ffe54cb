/*
 * Puts the custom entity classes into the ObjectARX runtime class tree and takes them out again;
 * the descriptors are created first and linked by one hierarchy build after the last.
 */
#include "tool/entities/AnnotationClasses.h"

#include "tool/entities/AsdkDczEntity.h"
#include "tool/entities/AsdkModusDimEntity.h"
#include "tool/entities/AsdkTmDimEntity.h"
#include "tool/entities/AsdkYcDimEntity.h"
#include "tool/entities/VODimension.h"
#include "tool/entities/VOText.h"

namespace {
template <class T>
void DeleteClass()
{
    if (AcRxClass* pClass = T::desc()) deleteAcRxClass(pClass);
    // With the static pointer cleared, a repeated call gets null from desc() and deletes nothing.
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
