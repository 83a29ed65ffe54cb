#pragma once
// Layouts: the tabs of a drawing. Each is an object of the layout dictionary ("ACAD_LAYOUT" in the named-object
// dictionary) under its name, with its tab order and the block table record that holds its entities: "Model"
// on *Model_Space, the paper layouts on *Paper_Space, *Paper_Space0, *Paper_Space1... A new drawing, and a
// drawing file written before layouts were kept, has "Model" and "Layout1". Plot settings are not modelled:
// those a file gave are kept as its groups and written back.
#include "db/AcDbObject.h"
#include "ge/AcGePoint.h"

#include <memory>
#include <string>

class AcDbDatabase;
struct AcDbDxfRawGroups;

class AcDbLayout : public AcDbObject {
public:
    AcDbLayout();
    ~AcDbLayout() override;
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbLayout* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();

    // The name points into the layout (valid while it is open).
    Acad::ErrorStatus getLayoutName(const ACHAR*& layoutName) const;
    Acad::ErrorStatus setLayoutName(const ACHAR* layoutName);
    int getTabOrder() const;
    void setTabOrder(int newOrder);
    AcDbObjectId getBlockTableRecordId() const;
    Acad::ErrorStatus setBlockTableRecordId(const AcDbObjectId& blockTableRecordId);
    // The paper limits (millimetres), as the paper outline shows them.
    AcGePoint2d getLimMin() const;
    AcGePoint2d getLimMax() const;
    Acad::ErrorStatus setLimits(const AcGePoint2d& limMin, const AcGePoint2d& limMax);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // DXF: the "AcDbPlotSettings" part a file gave (else a minimal one: readers expect it before "AcDbLayout"),
    // then the layout's own.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    // Host-internal: takes the groups of a LAYOUT record after its object part (a record an older drawing
    // file kept raw): name, tab, limits and block of the "AcDbLayout" part, the plot settings as they are.
    void takeRecordGroups(const AcDbDxfRawGroups& raw);

private:
    struct Fields;
    std::unique_ptr<AcDbDxfRawGroups> m_plotSettings;
    std::wstring m_name;
    Adesk::Int16 m_tabOrder = 1;
    AcDbObjectId m_block;
    AcGePoint2d m_limMin{0.0, 0.0};
    AcGePoint2d m_limMax{420.0, 297.0};
};

// The layout manager: layouts by name (case ignored, as dictionary keys are) and new paper layouts. A null
// database is the working database.
class AcDbLayoutManager {
public:
    virtual ~AcDbLayoutManager() = default;
    // The layout of that name, or a null id.
    AcDbObjectId findLayoutNamed(const ACHAR* name, const AcDbDatabase* pDb = nullptr) const;
    bool layoutExists(const ACHAR* name, const AcDbDatabase* pDb = nullptr) const;
    // The layouts of the drawing, "Model" included.
    int countLayouts(AcDbDatabase* pDb = nullptr) const;
    // A paper layout with a block table record of its own ("*Paper_Space<n>", the first free n), the tab after
    // the last. Refused: no name or a name in use (eDuplicateRecordName), a drawing without a layout
    // dictionary (eNoDatabase).
    Acad::ErrorStatus createLayout(const ACHAR* newName, AcDbObjectId& layoutId, AcDbObjectId& blockTableRecId,
                                   AcDbDatabase* pDb = nullptr);
};
