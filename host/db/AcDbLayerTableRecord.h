/*
 * Declares the layer record as a set of flags plus colour, linetype, lineweight and description,
 * reached through accessors. Setters that return an ErrorStatus can report a refusal, so callers
 * should check it. The same members are filed by the DWG and DXF overrides, so a new member needs
 * a place in both pairs if it is to survive saving.
 */
#pragma once
// The layer table and its records: on/off, frozen, locked, plottable, colour, linetype, lineweight.
#include "db/AcCmColor.h"
#include "db/AcDbSymbolTable.h"

ACDB_DECLARE_SYMBOL_TABLE(AcDbLayerTable, AcDbLayerTableRecord, AcDbLayerTableIterator)

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
public:
    AcDbLayerTableRecord();
    ~AcDbLayerTableRecord() override;
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbLayerTableRecord* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    typedef AcDbLayerTable TableType;

    bool isOff() const;
    void setIsOff(bool off);
    bool isFrozen() const;
    // Freezing the current layer of the database is refused.
    Acad::ErrorStatus setIsFrozen(bool frozen);
    bool isLocked() const;
    void setIsLocked(bool locked);
    bool isPlottable() const;
    Acad::ErrorStatus setIsPlottable(bool plot);
    bool isHidden() const;
    Acad::ErrorStatus setIsHidden(bool hidden);
    bool VPDFLT() const;
    void setVPDFLT(bool frozen);
    // True for the current layer or when an entity that is not erased lies on it; false outside a
    // database.
    bool isInUse() const;
    AcCmColor color() const;
    void setColor(const AcCmColor& color);
    AcDbObjectId linetypeObjectId() const;
    Acad::ErrorStatus setLinetypeObjectId(AcDbObjectId id);
    AcDb::LineWeight lineWeight() const;
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight);
    const ACHAR* description() const;
    Acad::ErrorStatus setDescription(const ACHAR* description);

    // Layer "0", the current layer and layers entities use cannot be erased.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    bool m_off = false;
    bool m_frozen = false;
    bool m_locked = false;
    // Must start true: DXF output mentions plottability only when it is off.
    bool m_plottable = true;
    bool m_hidden = false;
    bool m_vpdflt = false;
    AcCmColor m_color;
    // Null until set; DXF output then names the linetype "Continuous".
    AcDbObjectId m_linetype;
    AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLwDefault;
    std::wstring m_description;
};
