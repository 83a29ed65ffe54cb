#pragma once
// Layers of the working drawing by name (exact names): listing, on/off, frozen, locked, plotting, deleting
// with their contents, and a store in the drawing ("打开状态", "锁定状态", "冻结状态" under the key "图层状态",
// text "name:flag;name:flag") that keeps layer states across a save until they are resumed.
#include "base/BaseExport.h"
#include "db/AcDbObjectId.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"

class BASE_EXPORT CDistLayer {
public:
    CDistLayer& operator=(const CDistLayer&) { return *this; }

    static void GetAllLayerName(CStringArray& names);
    static void GetLayerIdByName(CString name, AcDbObjectId& id);
    static void OpenAllLayer();
    static void CloseLayerByName(const CStringArray& names, int flag);
    static void CloseOtherLayerByName(const CStringArray& names);
    static void getAllVisibleLayerArr(CStringArray& names);
    static int GetCurrentLayerName(CString& name);
    static void FrozeLayerByName(const CStringArray& names, int flag);
    static void LockLayerByName(const CStringArray& names, int flag);
    // 1 when a layer that was frozen has been thawed: the caller then regenerates.
    static int SetAllLayerState(int on, int locked, int frozen);
    static void FrozeOtherLayerByName(const CStringArray& names);
    static void LockOtherLayerByName(const CStringArray& names);
    // Records the present state of the layers (kind 0 on/off, 1 locked, other frozen); the first recorded
    // state of a layer stays until ResumeLayerState.
    static void setLayerState(const CStringArray& names, int kind);
    // Restores every recorded state, empties the store, regenerates when a layer was thawed.
    static void ResumeLayerState();
    static void setIsPotByName(CString name, int flag);
    // Erases every entity on the layers, then the layers the host lets go.
    static void DeleteLayers(const CStringArray& names);
};

// Turns the first list off, locks the second and freezes the third for its scope; at the end each layer
// gets back the state it had before (a layer that was off already stays off).
class BASE_EXPORT CDistLayerState {
public:
    explicit CDistLayerState(CStringArray* offNames = nullptr, CStringArray* lockedNames = nullptr,
                             CStringArray* frozenNames = nullptr);
    ~CDistLayerState();

    CStringArray offLayers;
    CStringArray lockedLayers;
    CStringArray frozenLayers;
    // The listed layers whose state this guard changed, which alone it changes back.
    CStringArray turnedOff;
    CStringArray lockedHere;
    CStringArray frozenHere;
};
