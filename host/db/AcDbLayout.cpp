/*
 * Implements layouts, their filing, the dictionary that holds them and the manager that finds and
 * creates them. A layout points to its block by id, and the way back, from block to layout, is a
 * search through the dictionary. One field table drives DWG both ways and DXF output, while DXF
 * input and layouts kept as raw records both go through takeRecordGroups. When a drawing's layouts
 * are completed, raw records are turned into layout objects first, so that they count before
 * missing ones are added.
 */
#include "db/AcDbLayout.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbOpen.h"
#include "db/dxf/internal/DxfProxy.h"
#include "db/entities/internal/FieldTable.h"
#include "db/internal/DbImpl.h"
#include "db/internal/HostClass.h"
#include "db/internal/Layouts.h"

#include <algorithm>
#include <cwchar>

ACDB_HOST_CLASS_MEMBERS(AcDbLayout, AcDbObject, ACRX_T("LAYOUT"), ACDB_HOST_CONSTRUCTOR(AcDbLayout));

AcDbLayout::AcDbLayout() = default;
AcDbLayout::~AcDbLayout() = default;

Acad::ErrorStatus AcDbLayout::getLayoutName(const ACHAR*& layoutName) const
{
    assertReadEnabled();
    layoutName = m_name.c_str();
    return Acad::eOk;
}

// Changes only the name stored in the layout. The key in the layout dictionary, which
// findLayoutNamed searches, is not touched here, so whoever renames a layout has to keep the two
// in step.
Acad::ErrorStatus AcDbLayout::setLayoutName(const ACHAR* layoutName)
{
    if (layoutName == nullptr || *layoutName == 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_name = layoutName;
    return Acad::eOk;
}

int AcDbLayout::getTabOrder() const
{
    assertReadEnabled();
    return m_tabOrder;
}

void AcDbLayout::setTabOrder(int newOrder)
{
    assertWriteEnabled();
    m_tabOrder = Adesk::Int16(newOrder);
}

AcDbObjectId AcDbLayout::getBlockTableRecordId() const
{
    assertReadEnabled();
    return m_block;
}

Acad::ErrorStatus AcDbLayout::setBlockTableRecordId(const AcDbObjectId& blockTableRecordId)
{
    assertWriteEnabled();
    m_block = blockTableRecordId;
    return Acad::eOk;
}

AcGePoint2d AcDbLayout::getLimMin() const
{
    assertReadEnabled();
    return m_limMin;
}

AcGePoint2d AcDbLayout::getLimMax() const
{
    assertReadEnabled();
    return m_limMax;
}

Acad::ErrorStatus AcDbLayout::setLimits(const AcGePoint2d& limMin, const AcGePoint2d& limMax)
{
    // Both sides must be strictly larger, so a rectangle of zero width or height is refused.
    // Written as a negation, the test also refuses NaN, for which every comparison is false.
    if (!(limMin.x < limMax.x && limMin.y < limMax.y)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_limMin = limMin;
    m_limMax = limMax;
    return Acad::eOk;
}

// Nested in the class so that it can take pointers to the private members. A field added to this
// table is filed in DWG and written to DXF, but it also needs a case in takeRecordGroups to be
// read from DXF. Adding or moving an entry also affects DWG data already filed.
struct AcDbLayout::Fields {
    static const hostdb::fields::Subclass<AcDbLayout>& table()
    {
        static const hostdb::fields::Subclass<AcDbLayout> t{ACRX_T("AcDbLayout"),
                                                            {{1, &AcDbLayout::m_name},
                                                             {71, &AcDbLayout::m_tabOrder},
                                                             {10, &AcDbLayout::m_limMin},
                                                             {11, &AcDbLayout::m_limMax},
                                                             {330, &AcDbLayout::m_block}}};
        return t;
    }
};

Acad::ErrorStatus AcDbLayout::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es == Acad::eOk) es = hostdb::fields::dwgOut(filer, *this, Fields::table());
    if (es != Acad::eOk) return es;
    // The flag tells dwgInFields whether a block of plot settings follows, so it is written even
    // when there is none.
    filer->writeBool(m_plotSettings != nullptr);
    return m_plotSettings ? m_plotSettings->dwgOut(filer) : filer->filerStatus();
}

Acad::ErrorStatus AcDbLayout::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es == Acad::eOk) es = hostdb::fields::dwgIn(filer, *this, Fields::table());
    if (es != Acad::eOk) return es;
    // Cleared before the early returns below, so a layout read again does not keep plot settings
    // from its earlier state.
    m_plotSettings.reset();
    // Layouts filed before plot settings were kept end here.
    auto* mem = dynamic_cast<AcDbDwgMemoryFiler*>(filer);
    // Only a memory filer can be asked whether its data has run out; with another filer the flag
    // is read regardless.
    if (mem && mem->atEnd()) return filer->filerStatus();
    bool kept = false;
    filer->readBool(&kept);
    if (!kept) return filer->filerStatus();
    auto plot = std::make_unique<AcDbDxfRawGroups>();
    es = plot->dwgIn(filer);
    // The groups are handed over only after a complete read; on failure m_plotSettings stays null.
    if (es == Acad::eOk) m_plotSettings = std::move(plot);
    return es;
}

Acad::ErrorStatus AcDbLayout::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    // The kept groups do not include their subclass marker, since takeRecordGroups drops every
    // group 100, so it is written here for both branches.
    filer->writeString(AcDb::kDxfSubclass, L"AcDbPlotSettings");
    if (m_plotSettings) {
        m_plotSettings->dxfOut(filer);
    } else {
        filer->writeString(AcDb::kDxfText, L"");
        filer->writeString(AcDb::DxfCode(2), L"none_device");
        filer->writeString(AcDb::DxfCode(4), L"");
        filer->writeString(AcDb::DxfCode(6), L"");
    }
    return hostdb::fields::dxfOut(filer, *this, Fields::table());
}

Acad::ErrorStatus AcDbLayout::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // The whole record is collected before anything is taken from it, so a read that fails leaves
    // the layout's own fields as they were.
    AcDbDxfRawGroups raw;
    es = raw.dxfIn(filer);
    if (es == Acad::eOk) takeRecordGroups(raw);
    return es;
}

void AcDbLayout::takeRecordGroups(const AcDbDxfRawGroups& raw)
{
    assertWriteEnabled();
    auto plot = std::make_unique<AcDbDxfRawGroups>();
    // The same group code can occur in both parts with different meanings, so the part decides: a
    // group 1 after the "AcDbPlotSettings" marker is kept as it is, while one after "AcDbLayout"
    // is the layout name. Groups before the first marker, or under some other marker, are dropped.
    enum { kOther, kPlot, kLayout } part = kOther;
    // The corners arrive as four separate groups, so they are gathered here and checked together
    // at the end. Starting from the current limits lets a record that omits a coordinate keep the
    // old one.
    AcGePoint2d limMin = m_limMin, limMax = m_limMax;
    for (const AcDbDxfRawGroups::Group& g : raw.groups) {
        if (g.code == 100) {
            part = g.text == L"AcDbPlotSettings" ? kPlot : g.text == L"AcDbLayout" ? kLayout : kOther;
            continue;
        }
        if (part == kPlot) plot->groups.push_back(g);
        if (part != kLayout) continue;
        const double v = std::wcstod(g.text.c_str(), nullptr);
        switch (g.code) {
            case 1:
                // An empty name is ignored, in line with setLayoutName, which refuses one.
                if (!g.text.empty()) m_name = g.text;
                break;
            case 71: m_tabOrder = Adesk::Int16(v); break;
            case 330: m_block = g.id; break;
            case 10: limMin.x = v; break;
            case 20: limMin.y = v; break;
            case 11: limMax.x = v; break;
            case 21: limMax.y = v; break;
            default: break;
        }
    }
    // A record whose limits do not form a rectangle leaves the old ones in place: with 10 and 11
    // both 0, the test 0 < 0 fails and a new layout keeps 420 by 297.
    setLimits(limMin, limMax);
    // Null rather than an empty set, because dxfOutFields takes null as the cue to write the
    // minimal plot settings.
    m_plotSettings = plot->groups.empty() ? nullptr : std::move(plot);
}

// --- The layout dictionary ------------------------------------------------------------------------------------

namespace {

const ACHAR* const kLayoutDictionary = L"ACAD_LAYOUT";

// Returns null when there is no database, no named-object dictionary, or no live dictionary under
// the key. Callers pass the result on or test it, so a drawing without layouts needs no special
// path.
AcDbDictionary* layoutDictionaryOf(const AcDbDatabase* db)
{
    if (db == nullptr) return nullptr;
    const auto* nod = AcDbDictionary::cast(acdbObjectOf(db->namedObjectsDictionaryId()));
    if (nod == nullptr) return nullptr;
    AcDbObjectAccess::ScopedRead read(nod);
    AcDbObjectId id;
    if (nod->getAt(kLayoutDictionary, id) != Acad::eOk || id.isErased()) return nullptr;
    return AcDbDictionary::cast(acdbObjectOf(id));
}

// The live layouts of a dictionary, in its order.
std::vector<const AcDbLayout*> layoutsOf(const AcDbDictionary* dict)
{
    // Entries that are not AcDbLayout objects, such as records still kept raw, fail the cast and
    // are left out.
    std::vector<const AcDbLayout*> out;
    if (dict == nullptr) return out;
    AcDbObjectAccess::ScopedRead read(dict);
    for (const auto& [key, id] : dict->entries())
        if (const AcDbLayout* layout = AcDbLayout::cast(acdbObjectOf(id)); layout && !id.isErased())
            out.push_back(layout);
    return out;
}

// Opens the layout for read just for the getter, which asserts read access; tabOf does the same.
AcDbObjectId blockOf(const AcDbLayout* layout)
{
    AcDbObjectAccess::ScopedRead read(layout);
    return layout->getBlockTableRecordId();
}

int tabOf(const AcDbLayout* layout)
{
    AcDbObjectAccess::ScopedRead read(layout);
    return layout->getTabOrder();
}

// Added as the drawing's own (closed, nothing pending), as the objects of a new drawing are.
AcDbObjectId addQuietly(AcDbDatabase& db, AcDbDictionary* owner, const ACHAR* key, AcDbObject* obj)
{
    AcDbObjectId id;
    {
        // The inner scope closes the owner's write access before its modified mark is cleared
        // below.
        AcDbObjectAccess::ScopedWrite w(owner);
        owner->setAt(key, obj, id);
    }
    // Clears the new and modified marks and the write count of the object, so that it looks closed
    // and unchanged and needs no close call from the caller.
    AcDbObjectAccess::setNew(obj, false);
    AcDbObjectAccess::clearModified(obj);
    AcDbObjectAccess::writers(obj) = 0;
    AcDbObjectAccess::clearModified(owner);
    return id;
}

AcDbLayout* newLayout(const ACHAR* name, int tab, AcDbObjectId block)
{
    auto* layout = new AcDbLayout();
    AcDbObjectAccess::ScopedWrite w(layout);
    layout->setLayoutName(name);
    layout->setTabOrder(tab);
    layout->setBlockTableRecordId(block);
    return layout;
}

// Takes the layouts of the dictionary that are kept as raw records into layout objects under the same ids.
void adoptRawLayouts(const AcDbDictionary* dict)
{
    AcDbObjectAccess::ScopedRead read(dict);
    for (const auto& [key, id] : dict->entries()) {
        AcDbObject* obj = acdbObjectOf(id);
        const AcDbDxfRawGroups* raw = obj ? acdbDxfRawGroups(obj) : nullptr;
        if (raw == nullptr || raw->dxfName != L"LAYOUT") continue;
        auto* layout = new AcDbLayout();
        {
            AcDbObjectAccess::ScopedWrite w(layout);
            // The groups are reached through the old object, so they are copied into the layout
            // before that object is deleted.
            layout->takeRecordGroups(*raw);
        }
        // The owner has to be read before the delete; it is given back to the new layout below.
        const AcDbObjectId owner = obj->ownerId();
        AcDbStub* stub = AcDbObjectAccess::stub(obj);
        // The stub is detached first so that it does not point at a deleted object. Attaching the
        // layout to the same stub keeps the id, so the dictionary entry and other references stay
        // valid and the loop over the entries is not disturbed.
        stub->obj = nullptr;
        delete obj;
        AcDbObjectAccess::attach(layout, stub);
        AcDbObjectAccess::setOwnerRaw(layout, owner);
        AcDbObjectAccess::setNew(layout, false);
        AcDbObjectAccess::clearModified(layout);
    }
}

AcDbDatabase* orWorking(const AcDbDatabase* db)
{
    // May still be null when there is no working database; layoutDictionaryOf accepts that, and
    // createLayout relies on it before it dereferences the result.
    return const_cast<AcDbDatabase*>(db ? db : acdbHostApplicationServices()->workingDatabase());
}

}  // namespace

// Can be run again without harm: a block that already has a layout gets no second one. Without a
// named-object dictionary or a model space there is nothing to attach to, so it returns at once.
void hostdb::layouts::addMissingLayouts(AcDbDatabase& db)
{
    AcDbDatabaseImpl& d = db.impl();
    auto* nod = AcDbDictionary::cast(acdbObjectOf(d.namedObjects));
    if (nod == nullptr || d.modelSpace.isNull()) return;
    AcDbDictionary* dict = layoutDictionaryOf(&db);
    if (dict == nullptr) {
        dict = new AcDbDictionary();
        addQuietly(db, nod, kLayoutDictionary, dict);
    }
    // Has to come before layoutsOf, which skips raw records; otherwise a layout that is still raw
    // would look missing and a second one would be made for its block.
    adoptRawLayouts(dict);
    const std::vector<const AcDbLayout*> layouts = layoutsOf(dict);
    auto has = [&](AcDbObjectId block) {
        return std::any_of(layouts.begin(), layouts.end(), [&](const AcDbLayout* l) { return blockOf(l) == block; });
    };
    // Asks the dictionary itself rather than the list, so it sees any entry under the name,
    // including "Model" if it has just been added.
    auto taken = [&](const ACHAR* name) {
        AcDbObjectAccess::ScopedRead read(dict);
        return dict->has(name);
    };
    if (!has(d.modelSpace) && !taken(L"Model")) addQuietly(db, dict, L"Model", newLayout(L"Model", 0, d.modelSpace));
    if (!d.paperSpace.isNull() && !has(d.paperSpace)) {
        std::wstring name = L"Layout1";
        // If "Layout1" and "Layout2" are both in use, n = 2 yields "Layout2", which is taken, and
        // n = 3 yields "Layout3", which is used.
        for (int n = 2; taken(name.c_str()); ++n) name = L"Layout" + std::to_wstring(n);
        addQuietly(db, dict, name.c_str(), newLayout(name.c_str(), 1, d.paperSpace));
    }
}

AcDbObjectId AcDbDatabase::layoutDictionaryId() const
{
    const AcDbDictionary* dict = layoutDictionaryOf(this);
    return dict ? dict->objectId() : AcDbObjectId();
}

Acad::ErrorStatus AcDbDatabase::getLayoutDictionary(AcDbDictionary*& pDict, AcDb::OpenMode mode)
{
    // Cleared first so that the caller gets null when no dictionary exists. A dictionary opened
    // here must be closed by the caller, as createLayout does.
    pDict = nullptr;
    const AcDbObjectId id = layoutDictionaryId();
    if (id.isNull()) return Acad::eKeyNotFound;
    return acdbOpenObject(pDict, id, mode);
}

AcDbObjectId AcDbBlockTableRecord::getLayoutId() const
{
    assertReadEnabled();
    // Searches the layouts for one that names this block, so the cost grows with their number. A
    // block that no layout names gets a null id.
    for (const AcDbLayout* layout : layoutsOf(layoutDictionaryOf(database())))
        if (blockOf(layout) == objectId()) return layout->objectId();
    return AcDbObjectId();
}

// --- The layout manager ----------------------------------------------------------------------------------------

AcDbObjectId AcDbLayoutManager::findLayoutNamed(const ACHAR* name, const AcDbDatabase* pDb) const
{
    if (name == nullptr || *name == 0) return AcDbObjectId();
    const AcDbDictionary* dict = layoutDictionaryOf(orWorking(pDb));
    if (dict == nullptr) return AcDbObjectId();
    AcDbObjectAccess::ScopedRead read(dict);
    AcDbObjectId id;
    if (dict->getAt(name, id) != Acad::eOk || id.isErased() || AcDbLayout::cast(acdbObjectOf(id)) == nullptr)
        return AcDbObjectId();
    return id;
}

bool AcDbLayoutManager::layoutExists(const ACHAR* name, const AcDbDatabase* pDb) const
{
    return !findLayoutNamed(name, pDb).isNull();
}

int AcDbLayoutManager::countLayouts(AcDbDatabase* pDb) const
{
    return int(layoutsOf(layoutDictionaryOf(orWorking(pDb))).size());
}

Acad::ErrorStatus AcDbLayoutManager::createLayout(const ACHAR* newName, AcDbObjectId& layoutId,
                                                  AcDbObjectId& blockTableRecId, AcDbDatabase* pDb)
{
    // Both ids are reset before any check, so an early refusal does not leave the caller with
    // stale values.
    layoutId = blockTableRecId = AcDbObjectId();
    AcDbDatabase* db = orWorking(pDb);
    if (newName == nullptr || *newName == 0) return Acad::eInvalidInput;
    // Also catches a null database, so db can be dereferenced below.
    if (layoutDictionaryOf(db) == nullptr) return Acad::eNoDatabase;
    if (layoutExists(newName, db)) return Acad::eDuplicateRecordName;
    // Starting at 0 keeps the new tab at 1 or above, even when there are no layouts. With tabs 0,
    // 1 and 2 in use, the new layout gets 3.
    int lastTab = 0;
    for (const AcDbLayout* layout : layoutsOf(layoutDictionaryOf(db))) lastTab = std::max(lastTab, tabOf(layout));

    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    std::wstring blockName;
    // Numbering starts at 0: if *Paper_Space0 exists and *Paper_Space1 does not, the new block
    // becomes *Paper_Space1.
    for (int n = 0;; ++n) {
        blockName = std::wstring(ACDB_PAPER_SPACE) + std::to_wstring(n);
        if (!table->has(blockName.c_str())) break;
    }
    // The block is made first because the layout stores its id, which exists only once the table
    // has taken the record.
    auto* block = new AcDbBlockTableRecord();
    block->setName(blockName.c_str());
    es = table->add(blockTableRecId, block);
    table->close();
    if (es != Acad::eOk) {
        // A record the table refused still belongs to this method and is deleted. Once added it
        // belongs to the database and must be closed, not deleted.
        delete block;
        return es;
    }
    block->close();

    AcDbDictionary* dict = nullptr;
    es = db->getLayoutDictionary(dict, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    auto* layout = new AcDbLayout();
    layout->setLayoutName(newName);
    layout->setTabOrder(lastTab + 1);
    layout->setBlockTableRecordId(blockTableRecId);
    es = dict->setAt(newName, layout, layoutId);
    dict->close();
    if (es != Acad::eOk) {
        // The same ownership rule applies here: setAt did not take the layout, so it is deleted
        // rather than closed.
        delete layout;
        return es;
    }
    layout->close();
    return Acad::eOk;
}

AcDbLayoutManager* AcDbHostApplicationServices::layoutManager() const
{
    // Created on the first call and shared by every host services object. The manager has no data
    // members, so there is no state for callers to disturb, and the pointer must not be deleted.
    static AcDbLayoutManager manager;
    return &manager;
}
