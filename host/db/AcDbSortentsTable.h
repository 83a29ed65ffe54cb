#pragma once
// The draw-order table of one block ("ACAD_SORTENTS" in the block's extension dictionary): entities drawn in
// this order, the others after them in their creation order.
#include "db/AcDbObject.h"

class AcDbSortentsTable : public AcDbObject {
public:
    AcDbSortentsTable();
    ~AcDbSortentsTable() override;
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbSortentsTable* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();

    AcDbObjectId blockId() const;
    Acad::ErrorStatus setBlockId(AcDbObjectId id);
    // The ids must be entities of the table's block (eInvalidInput otherwise, nothing moved).
    Acad::ErrorStatus moveToBottom(const AcDbObjectIdArray& ar);
    Acad::ErrorStatus moveToTop(const AcDbObjectIdArray& ar);
    Acad::ErrorStatus moveBelow(const AcDbObjectIdArray& ar, AcDbObjectId target);
    Acad::ErrorStatus moveAbove(const AcDbObjectIdArray& ar, AcDbObjectId target);
    Acad::ErrorStatus swapOrder(AcDbObjectId id1, AcDbObjectId id2);
    // Every entity of the block (erased ones left out), first drawn first.
    Acad::ErrorStatus getFullDrawOrder(AcDbObjectIdArray& ents, Adesk::UInt8 honorSortentsMask = 0) const;
    Acad::ErrorStatus firstEntityIsDrawnBeforeSecond(AcDbObjectId first, AcDbObjectId second, bool& result) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    Acad::ErrorStatus checkMembers(const AcDbObjectIdArray& ar) const;
    AcDbObjectIdArray currentOrder() const;
    AcDbObjectId m_blockId;
    AcDbObjectIdArray m_order;
};

// The draw-order table of a block, created (in its extension dictionary) when missing, opened as asked.
Acad::ErrorStatus acdbGetSortentsTable(AcDbObjectId blockId, AcDbSortentsTable*& pTable, AcDb::OpenMode mode);
