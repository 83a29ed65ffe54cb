/*
 * Reads and changes the layers of the working drawing by name, mostly through ForEachLayer, which
 * walks the layer table and hands open records to a small callback. setLayerState and
 * ResumeLayerState form a pair: the first adds name and flag entries to texts kept in the drawing,
 * the second applies them and empties the texts. CDistLayerState does a similar job for one scope,
 * remembering in memory which layers it changed. The working database is looked up anew on each
 * call, so paired calls must run with the same drawing active.
 */
#include "base/layer/DistLayer.h"

#include <cstdlib>
#include <functional>

#include "base/dict/DrawingDict.h"
#include "base/string/StringUtils.h"
#include "base/entity/EntityOps.h"
#include "base/select/Selection.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "ed/acedads.h"
#include "sys/Crt.h"

namespace {

AcDbDatabase* WorkingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// Every layer in table order, open in the mode, with its name.
void ForEachLayer(AcDb::OpenMode mode, const std::function<void(AcDbLayerTableRecord*, const CString&)>& visit)
{
    AcDbDatabase* pDb = WorkingDb();
    AcDbLayerTable* pTable = nullptr;
    // Without a database or a layer table no layer is visited, and callers are not told.
    if (!pDb || pDb->getLayerTable(pTable, AcDb::kForRead) != Acad::eOk) return;
    AcDbLayerTableIterator* pIter = nullptr;
    pTable->newIterator(pIter);
    pTable->close();
    for (; pIter && !pIter->done(); pIter->step()) {
        AcDbLayerTableRecord* pLayer = nullptr;
        // A record that cannot be opened in this mode, for instance because it is open elsewhere,
        // is skipped and keeps its state.
        if (pIter->getRecord(pLayer, mode) != Acad::eOk) continue;
        const ACHAR* name = nullptr;
        pLayer->getName(name);
        // The record stays open during the visit and is closed here afterwards, so a callback must
        // not close it.
        visit(pLayer, CString(name));
        pLayer->close();
    }
    delete pIter;
}

bool Listed(const CStringArray& names, const CString& name)
{
    int index = -1;
    return FindStringInArr(names, name, index) == 1;
}

// Sets one state on the listed layers (listed true) or on the others (listed false).
void SetByList(const CStringArray& names, bool listed, const std::function<void(AcDbLayerTableRecord*)>& set)
{
    // The drawing's layers drive the loop, not the list, so a listed name without a layer has no
    // effect.
    ForEachLayer(AcDb::kForWrite, [&](AcDbLayerTableRecord* pLayer, const CString& name) {
        if (Listed(names, name) == listed) set(pLayer);
    });
}

// The values double as indexes into kStoreDicts and as the public kind numbers, so they must
// change together.
enum StateKind { kOff = 0, kLocked = 1, kFrozen = 2 };

// Drawings already saved hold their states under these texts; with other texts the recorded states
// would no longer be found.
const wchar_t* const kStoreKey = L"图层状态";
const wchar_t* const kStoreDicts[] = {L"打开状态", L"锁定状态", L"冻结状态"};

// Any number other than 0 and 1, such as 7 or -1, means frozen, which keeps the later array index
// within 0 to 2.
StateKind KindOf(int kind) { return kind == 0 ? kOff : kind == 1 ? kLocked : kFrozen; }

// For kOff a 1 means that the layer is off, not on; the stored flags follow the same sense.
int StateOf(const AcDbLayerTableRecord* pLayer, StateKind kind)
{
    switch (kind) {
        case kOff: return pLayer->isOff() ? 1 : 0;
        case kLocked: return pLayer->isLocked() ? 1 : 0;
        default: return pLayer->isFrozen() ? 1 : 0;
    }
}

void SetState(AcDbLayerTableRecord* pLayer, StateKind kind, bool set)
{
    switch (kind) {
        case kOff: pLayer->setIsOff(set); break;
        case kLocked: pLayer->setIsLocked(set); break;
        default: pLayer->setIsFrozen(set);
    }
}

// The "name:flag" pieces of a record text that have exactly two parts.
void ForEachEntry(const CString& text, const std::function<void(const CString&, const CString&)>& visit)
{
    CStringArray pieces;
    JxString(text, _T(";"), pieces);
    for (int i = 0; i < pieces.GetSize(); ++i) {
        CStringArray parts;
        JxString(pieces[i], _T(":"), parts);
        // From "A:1;B:0;C" the entries A and B are visited, and C is dropped because it has no
        // flag.
        if (parts.GetSize() == 2) visit(parts[0], parts[1]);
    }
}

// The listed layers whose state of that kind is not set now.
void CollectUnset(const CStringArray& names, StateKind kind, CStringArray& unset)
{
    ForEachLayer(AcDb::kForRead, [&](AcDbLayerTableRecord* pLayer, const CString& name) {
        // Names come from the layer table, so a name listed twice is still collected once.
        if (Listed(names, name) && !StateOf(pLayer, kind)) unset.Add(name);
    });
}

}  // namespace

void CDistLayer::GetAllLayerName(CStringArray& names)
{
    // Names are added to what the array already holds; it is not cleared first.
    ForEachLayer(AcDb::kForRead, [&](AcDbLayerTableRecord*, const CString& name) { names.Add(name); });
}

void CDistLayer::GetLayerIdByName(CString name, AcDbObjectId& id)
{
    ForEachLayer(AcDb::kForRead, [&](AcDbLayerTableRecord* pLayer, const CString& layerName) {
        // The id is written on a match alone, so callers start with a null id to recognise a
        // missing name. The comparison is case-sensitive.
        if (layerName == name) id = pLayer->objectId();
    });
}

void CDistLayer::OpenAllLayer()
{
    // Frozen layers stay frozen, so turning them on does not make their contents visible.
    ForEachLayer(AcDb::kForWrite, [](AcDbLayerTableRecord* pLayer, const CString&) { pLayer->setIsOff(false); });
}

void CDistLayer::CloseLayerByName(const CStringArray& names, int flag)
{
    SetByList(names, true, [&](AcDbLayerTableRecord* pLayer) { pLayer->setIsOff(flag != 0); });
}

void CDistLayer::CloseOtherLayerByName(const CStringArray& names)
{
    // Writes both ways: layers outside the list go off and the listed ones come on, even if they
    // were off before.
    ForEachLayer(AcDb::kForWrite,
                 [&](AcDbLayerTableRecord* pLayer, const CString& name) { pLayer->setIsOff(!Listed(names, name)); });
}

void CDistLayer::getAllVisibleLayerArr(CStringArray& names)
{
    ForEachLayer(AcDb::kForRead, [&](AcDbLayerTableRecord* pLayer, const CString& name) {
        // Locking plays no part, because a locked layer is still displayed.
        if (!pLayer->isOff() && !pLayer->isFrozen()) names.Add(name);
    });
}

int CDistLayer::GetCurrentLayerName(CString& name)
{
    AcDbDatabase* pDb = WorkingDb();
    AcDbLayerTableRecord* pLayer = nullptr;
    // On failure the result is 0 and the caller's name is left as it was.
    if (!pDb || acdbOpenObject(pLayer, pDb->clayer(), AcDb::kForRead) != Acad::eOk) return 0;
    const ACHAR* layerName = nullptr;
    pLayer->getName(layerName);
    // The text is copied while the record is still open.
    name = layerName;
    pLayer->close();
    return 1;
}

void CDistLayer::FrozeLayerByName(const CStringArray& names, int flag)
{
    SetByList(names, true, [&](AcDbLayerTableRecord* pLayer) { pLayer->setIsFrozen(flag != 0); });
}

void CDistLayer::LockLayerByName(const CStringArray& names, int flag)
{
    SetByList(names, true, [&](AcDbLayerTableRecord* pLayer) { pLayer->setIsLocked(flag != 0); });
}

int CDistLayer::SetAllLayerState(int on, int locked, int frozen)
{
    int thawed = 0;
    ForEachLayer(AcDb::kForWrite, [&](AcDbLayerTableRecord* pLayer, const CString&) {
        // The first argument says on while the record stores off, so the sense is reversed here
        // but not for the other two.
        pLayer->setIsOff(on == 0);
        pLayer->setIsLocked(locked != 0);
        bool wasFrozen = pLayer->isFrozen();
        pLayer->setIsFrozen(frozen != 0);
        // The state is read back after setting, since the host can refuse a change; a thaw counts
        // when it really took place. One such layer is enough for the result 1.
        if (wasFrozen && !pLayer->isFrozen()) thawed = 1;
    });
    return thawed;
}

void CDistLayer::FrozeOtherLayerByName(const CStringArray& names)
{
    // The listed layers are thawed as well, not merely left alone.
    ForEachLayer(AcDb::kForWrite,
                 [&](AcDbLayerTableRecord* pLayer, const CString& name) { pLayer->setIsFrozen(!Listed(names, name)); });
}

void CDistLayer::LockOtherLayerByName(const CStringArray& names)
{
    // Here too the listed layers are changed: any that were locked become unlocked.
    ForEachLayer(AcDb::kForWrite,
                 [&](AcDbLayerTableRecord* pLayer, const CString& name) { pLayer->setIsLocked(!Listed(names, name)); });
}

void CDistLayer::setLayerState(const CStringArray& names, int kind)
{
    const StateKind state = KindOf(kind);
    const wchar_t* dictName = kStoreDicts[state];
    CString text;
    dist_dwg_ReadDiction(text, dictName, kStoreKey);
    CStringArray recorded;
    // Names already in the store are gathered first, so that a later call cannot replace the
    // original state with a temporary one. With "A:0" stored and B off now, recording A and B for
    // kind 0 gives "A:0;B:1".
    ForEachEntry(text, [&](const CString& name, const CString&) { recorded.Add(name); });
    for (int i = 0; i < names.GetSize(); ++i) {
        if (Listed(recorded, names[i])) continue;
        AcDbObjectId id;
        GetLayerIdByName(names[i], id);
        AcDbLayerTableRecord* pLayer = nullptr;
        // An unknown name leaves the id null, the open fails and no entry is made.
        if (acdbOpenObject(pLayer, id, AcDb::kForRead) != Acad::eOk) continue;
        CString entry;
        entry.Format(_T("%s:%d"), names[i].GetString(), StateOf(pLayer, state));
        pLayer->close();
        if (!text.IsEmpty()) text += _T(";");
        text += entry;
        // Also guards against the same name appearing twice in this call.
        recorded.Add(names[i]);
    }
    dist_dwg_WriteDiction(text, dictName, kStoreKey);
}

void CDistLayer::ResumeLayerState()
{
    bool regen = false;
    for (StateKind kind : {kOff, kLocked, kFrozen}) {
        CString text;
        dist_dwg_ReadDiction(text, kStoreDicts[kind], kStoreKey);
        ForEachEntry(text, [&](const CString& name, const CString& flag) {
            AcDbObjectId id;
            GetLayerIdByName(name, id);
            AcDbLayerTableRecord* pLayer = nullptr;
            // Leaves the callback for this entry alone; a layer deleted since it was recorded does
            // not stop the others.
            if (acdbOpenObject(pLayer, id, AcDb::kForWrite) != Acad::eOk) return;
            const bool set = _ttoi(flag) != 0;
            // Has to look before SetState, which overwrites the frozen state being compared.
            if (kind == kFrozen && pLayer->isFrozen() && !set) regen = true;
            SetState(pLayer, kind, set);
            pLayer->close();
        });
    }
    // Emptied after the three kinds have been applied, so the next setLayerState records afresh.
    for (StateKind kind : {kOff, kLocked, kFrozen}) dist_dwg_WriteDiction(_T(""), kStoreDicts[kind], kStoreKey);
    // Thawed layers may lack display data until the drawing is regenerated. The command runs once,
    // after the records are closed.
    if (regen) acedCommandS(RTSTR, _T("regen"), RTNONE);
}

void CDistLayer::setIsPotByName(CString name, int flag)
{
    ForEachLayer(AcDb::kForWrite, [&](AcDbLayerTableRecord* pLayer, const CString& layerName) {
        if (layerName == name) pLayer->setIsPlottable(flag != 0);
    });
}

void CDistLayer::DeleteLayers(const CStringArray& names)
{
    AcDbObjectIdArray layers;
    for (int i = 0; i < names.GetSize(); ++i) {
        AcDbObjectId id;
        GetLayerIdByName(names[i], id);
        AcDbLayerTableRecord* pLayer = nullptr;
        if (acdbOpenObject(pLayer, id, AcDb::kForWrite) == Acad::eOk) {
            // Entities on locked layers cannot be erased, and hidden ones may escape selection, so
            // the layer is opened up before its contents are collected.
            pLayer->setIsFrozen(false);
            pLayer->setIsLocked(false);
            pLayer->setIsOff(false);
            pLayer->close();
        }
        // A name without a layer adds a null id, which fails to open in the last pass and is
        // skipped there.
        layers.append(id);
    }
    // The contents go first, so that no entity is left referring to an erased layer.
    for (int i = 0; i < names.GetSize(); ++i) {
        AcDbObjectIdArray ents;
        collectLayerEntities(names[i], ents);
        dist_ent_del(ents);
    }
    for (int i = 0; i < layers.length(); ++i) {
        AcDbLayerTableRecord* pLayer = nullptr;
        if (acdbOpenObject(pLayer, layers[i], AcDb::kForWrite) == Acad::eOk) {
            // A layer the host refuses to erase, such as layer 0, remains, now empty of what was
            // deleted and thawed, unlocked and on.
            pLayer->erase();
            pLayer->close();
        }
    }
}

CDistLayerState::CDistLayerState(CStringArray* offNames, CStringArray* lockedNames, CStringArray* frozenNames)
{
    // The lists are copied, so the caller's arrays need not outlive the guard; a null pointer
    // stands for no layers.
    if (offNames) offLayers.Append(*offNames);
    if (lockedNames) lockedLayers.Append(*lockedNames);
    if (frozenNames) frozenLayers.Append(*frozenNames);
    // Must run before the states are set below, or the listed layers would look as if they had
    // been set beforehand. With A on and B off, listing both puts just A into turnedOff.
    CollectUnset(offLayers, kOff, turnedOff);
    CollectUnset(lockedLayers, kLocked, lockedHere);
    CollectUnset(frozenLayers, kFrozen, frozenHere);
    CDistLayer::CloseLayerByName(offLayers, 1);
    CDistLayer::LockLayerByName(lockedLayers, 1);
    CDistLayer::FrozeLayerByName(frozenLayers, 1);
}

CDistLayerState::~CDistLayerState()
{
    // Undoes the layers this guard changed. A nested guard finds a layer already off, does not
    // collect it, and so leaves it to the outer one.
    CDistLayer::CloseLayerByName(turnedOff, 0);
    CDistLayer::LockLayerByName(lockedHere, 0);
    CDistLayer::FrozeLayerByName(frozenHere, 0);
}
