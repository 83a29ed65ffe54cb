#pragma once
// The layer standard (Sys\LayerConfig.ini below the installation root): a (group, key) pair names a layer
// with its colour, line width, linetype and states. The file is read anew on every call.
#include "base/BaseExport.h"
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

// One layer of the standard. Every module compiles its own constructor and passes it by reference, so the
// member order is shared by all modules: never insert, remove or reorder a member.
class LayerParam {
public:
    LayerParam() : colorIndex(0), lineWidth(0.0), isOff(0), isFrozen(0), isVpDflt(0), isLocked(0) {}
    ~LayerParam() {}

    CString key;
    CString layerName;
    int colorIndex;
    double lineWidth;
    CString lineType;
    int isOff;
    int isFrozen;
    int isVpDflt;
    int isLocked;
    CString colorText;
};

// 1 when the value of the key in section group has exactly eight blank-separated fields (record filled),
// else 0 with the record untouched.
BASE_EXPORT int GetLayerParam(CString group, CString key, LayerParam& param);
// The configured layer, made in the working drawing when missing (an existing one is left as it is); with
// no usable entry, a layer named like the key or the null id.
BASE_EXPORT AcDbObjectId CreateLayer(CString group, CString key);

// Makes the configured layer current and on for the guard's scope; restores the previous current layer at
// the end when restore is non-zero.
class BASE_EXPORT CLayer {
public:
    CLayer(CString group, CString key, int restore);
    ~CLayer();
    CLayer& operator=(const CLayer& other);

    AcDbObjectId previousLayer;
    int restore;
};
