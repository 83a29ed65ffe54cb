/*
 * Turns entries of the layer configuration file into layers of the working drawing. GetLayerParam
 * reads one entry and splits it into fields, CreateLayer uses the record to add a missing layer,
 * and CLayer makes that layer current for a scope. Linetypes a new layer needs are looked up in
 * the drawing first and loaded from a file when absent.
 */
#include "base/layer/LayerParam.h"

#include "base/util/HostWrappers.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "sys/Profile.h"
#include "sys/Crt.h"

namespace {

// Fields separated by runs of blanks (only U+0020 separates); none for a blank text.
void splitLayerParam(CString value, CStringArray& fields)
{
    CString rest = value.Trim();
    while (!rest.IsEmpty()) {
        int blank = rest.Find(_T(' '));
        if (blank < 0) {
            fields.Add(rest);
            return;
        }
        fields.Add(rest.Left(blank));
        // Trimming the remainder swallows a run of blanks, so no empty fields arise: "WALL  7 0"
        // gives WALL, then 7, then 0.
        rest = rest.Mid(blank + 1).Trim();
    }
}

AcDbObjectId findLinetype(AcDbDatabase* pDb, const CString& name)
{
    AcDbLinetypeTable* pTable = nullptr;
    AcDbObjectId id;
    if (pDb->getLinetypeTable(pTable, AcDb::kForRead) != Acad::eOk) return id;
    pTable->getAt(name, id);
    pTable->close();
    return id;
}

void loadCustomerLinetype(AcDbDatabase* pDb, const CString& name)
{
    CString root;
    GetSoftPath(root);
    pDb->loadLineTypeFile(name, root + _T("Sys\\Customer.lin"));
}

// The record is not yet in the table, so the caller must add it or delete it.
AcDbLayerTableRecord* NewLayer(AcDbDatabase* pDb, const LayerParam& param)
{
    AcDbLayerTableRecord* pLayer = new AcDbLayerTableRecord();
    pLayer->setName(param.layerName);
    pLayer->setIsFrozen(param.isFrozen != 0);
    pLayer->setIsOff(param.isOff != 0);
    pLayer->setVPDFLT(param.isVpDflt != 0);
    pLayer->setIsLocked(param.isLocked != 0);
    AcCmColor color;
    color.setColorIndex(static_cast<Adesk::UInt16>(param.colorIndex));
    pLayer->setColor(color);
    AcDbObjectId lineType = findLinetype(pDb, param.lineType);
    // A second lookup is needed because loading gives no id. If the linetype is still missing, the
    // layer keeps its default one.
    if (lineType.isNull()) {
        loadCustomerLinetype(pDb, param.lineType);
        lineType = findLinetype(pDb, param.lineType);
    }
    if (!lineType.isNull()) pLayer->setLinetypeObjectId(lineType);
    return pLayer;
}

}  // namespace

int GetLayerParam(CString group, CString key, LayerParam& param)
{
    CString root;
    GetSoftPath(root);
    CString path = root + _T("\\Sys\\LayerConfig.ini");
    wchar_t buffer[256] = {0};
    // A missing key or file yields the empty default, which splits into no fields and so ends in
    // the result 0.
    GetPrivateProfileString(group, key, _T(""), buffer, 256, path);
    CStringArray fields;
    splitLayerParam(buffer, fields);
    // Checked before anything is written to the record. A layer name containing a blank would
    // count as two fields, making nine, and the entry would be rejected.
    if (fields.GetSize() != 8) return 0;
    param.key = key;
    param.layerName = fields[0];
    param.colorIndex = _ttoi(fields[1]);
    param.colorText = fields[1];
    param.lineWidth = _ttof(fields[2]);
    param.lineType = fields[3];
    param.isOff = _ttoi(fields[4]);
    param.isFrozen = _ttoi(fields[5]);
    param.isVpDflt = _ttoi(fields[6]);
    param.isLocked = _ttoi(fields[7]);
    return 1;
}

AcDbObjectId CreateLayer(CString group, CString key)
{
    AcDbObjectId id;
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    AcDbLayerTable* pTable = nullptr;
    if (!pDb || pDb->getLayerTable(pTable, AcDb::kForWrite) != Acad::eOk) return id;
    LayerParam param;
    int configured = GetLayerParam(group, key, param);
    // Without a usable entry the key itself serves as the name, but merely for the lookup below;
    // such a layer is not created.
    CString name = configured ? param.layerName : key;
    if (configured && !pTable->has(name)) {
        AcDbLayerTableRecord* pLayer = NewLayer(pDb, param);
        // After a successful add the table owns the record and it is just closed; after a failed
        // one it still belongs here and is deleted.
        if (pTable->add(pLayer) == Acad::eOk)
            pLayer->close();
        else
            delete pLayer;
    }
    pTable->getAt(name, id);
    pTable->close();
    return id;
}

CLayer::CLayer(CString group, CString key, int restoreAtEnd) : restore(restoreAtEnd)
{
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    if (!pDb) return;
    // Taken before the current layer changes, since the destructor needs the old one.
    previousLayer = pDb->clayer();
    AcDbObjectId layerId = CreateLayer(group, key);
    pDb->setClayer(layerId);
    AcDbLayerTableRecord* pLayer = nullptr;
    if (acdbOpenObject(pLayer, layerId, AcDb::kForWrite) == Acad::eOk) {
        // The standard may define the layer as off, or the user may have turned it off; new
        // entities on it would then be invisible.
        pLayer->setIsOff(false);
        pLayer->close();
    }
}

CLayer::~CLayer()
{
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    // Brings back the current layer alone; the layer turned on by the constructor stays on.
    if (restore && pDb) pDb->setClayer(previousLayer);
}

CLayer& CLayer::operator=(const CLayer& other)
{
    // After assignment both guards hold the same previous layer, and each acts on it when it ends
    // if restore is set.
    previousLayer = other.previousLayer;
    restore = other.restore;
    return *this;
}
