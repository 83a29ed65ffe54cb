#pragma once
// What a fixture asks of the working drawing after a command ran: its entities of a DXF type (on a layer),
// its entities of a class, and an entity's layer.
#include <vector>

#include "db/AcDbObjectId.h"
#include "sys/CString.h"

class AcRxClass;

namespace basetest {

// Every entity of the working drawing of the DXF type ("LINE", "LWPOLYLINE,TEXT", "*"), as "X" selects them.
AcDbObjectIdArray EntitiesOf(const wchar_t* dxfType);
// Those on exactly that layer (wildcard characters in the name taken as they are).
AcDbObjectIdArray EntitiesOn(const wchar_t* dxfType, const wchar_t* layer);

// The working drawing's entities in order whose class is the class or derives from it.
std::vector<AcDbObjectId> EntitiesOfClass(AcRxClass* cls);
template <class T>
std::vector<AcDbObjectId> IdsOf()
{
    return EntitiesOfClass(T::desc());
}

// The entity's layer; empty when it cannot be opened.
CString LayerOf(AcDbObjectId id);

}  // namespace basetest
