#pragma once
// A group: an ordered list of entity ids with a description, kept in the group dictionary ("ACAD_GROUP").
// Groups stored under an anonymous key ("*A<n>") are anonymous. Erased members are skipped by the queries.
#include "db/AcDbObject.h"

#include <string>
#include <unordered_map>

class AcDbGroup : public AcDbObject {
public:
    AcDbGroup();
    explicit AcDbGroup(const ACHAR* grpDesc, bool selectable = true);
    ~AcDbGroup() override;
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbGroup* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();

    const ACHAR* description() const;
    Acad::ErrorStatus setDescription(const ACHAR* grpDesc);
    bool isSelectable() const;
    Acad::ErrorStatus setSelectable(bool selectable);
    // The key under which the group dictionary holds it.
    Acad::ErrorStatus getName(ACHAR*& name) const;
    Acad::ErrorStatus setName(const ACHAR* newName);
    bool isAnonymous() const;
    Acad::ErrorStatus setAnonymous();
    bool isNotAccessible() const { return false; }

    // Members must be entities of the group's database; a member already in the group is refused.
    Acad::ErrorStatus append(AcDbObjectId id);
    Acad::ErrorStatus append(const AcDbObjectIdArray& ids);
    Acad::ErrorStatus prepend(AcDbObjectId id);
    Acad::ErrorStatus insertAt(Adesk::UInt32 idx, AcDbObjectId id);
    Acad::ErrorStatus remove(AcDbObjectId id);
    Acad::ErrorStatus removeAt(Adesk::UInt32 idx);
    Acad::ErrorStatus clear();
    Adesk::UInt32 numEntities() const;
    bool has(const AcDbEntity* pEntity) const;
    bool has(AcDbObjectId id) const;
    Adesk::UInt32 allEntityIds(AcDbObjectIdArray& ids) const;
    Acad::ErrorStatus getIndex(AcDbObjectId id, Adesk::UInt32& idx) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    std::wstring m_description;
    bool m_selectable = true;
    AcDbObjectIdArray m_members;
    // How often each id is a member (a file may list one twice), so that membership is no walk.
    std::unordered_map<const AcDbStub*, int> m_count;
    void counted(const AcDbObjectIdArray& members);
};
