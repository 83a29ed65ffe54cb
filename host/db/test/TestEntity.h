#pragma once
// A custom entity the database tests use: a point and a few typed fields, a versioned DWG record (a version
// above kVersion answers eMakeMeProxy, as plug-in entities do) and DXF carrying the version only.
#include "db/AcDbEntity.h"
#include "ge/AcGePoint.h"

#include <string>

class DbTestEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(DbTestEntity);
    static constexpr Adesk::UInt16 kVersion = 2;
    // The version the next dwgOutFields writes (tests write newer records with it).
    static Adesk::UInt16 s_writeVersion;

    DbTestEntity() = default;
    explicit DbTestEntity(const AcGePoint3d& at, int value = 0) : m_at(at), m_value(value) {}

    AcGePoint3d at() const
    {
        assertReadEnabled();
        return m_at;
    }
    void setAt(const AcGePoint3d& at)
    {
        assertWriteEnabled();
        m_at = at;
    }
    int value() const
    {
        assertReadEnabled();
        return m_value;
    }
    void setValue(int v)
    {
        assertWriteEnabled();
        m_value = v;
    }
    // Changes the value through a partial-undo record (the delta) instead of the whole state.
    void addToValue(int delta);
    Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) override;
    const std::wstring& label() const
    {
        assertReadEnabled();
        return m_label;
    }
    void setLabel(const std::wstring& s)
    {
        assertWriteEnabled();
        m_label = s;
    }
    AcDbObjectId link() const
    {
        assertReadEnabled();
        return m_link;
    }
    void setLink(AcDbObjectId id)
    {
        assertWriteEnabled();
        m_link = id;
    }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

private:
    AcGePoint3d m_at;
    int m_value = 0;
    std::wstring m_label;
    AcDbObjectId m_link;
};

// A plain object class for dictionaries and ownership tests.
class DbTestObject : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(DbTestObject);
    double number() const
    {
        assertReadEnabled();
        return m_number;
    }
    void setNumber(double v)
    {
        assertWriteEnabled();
        m_number = v;
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // Modified notifications it received as a persistent reactor.
    void modified(const AcDbObject* dbObj) override;
    int modifiedCount = 0;

private:
    double m_number = 0.0;
};

// A test entity that draws: a line along x of its value's length from its point, a circle of radius 1
// about the point, a quarter arc of radius 2, its label as text of height 2.5, and a filled triangle in
// colour 3; the exchange formats carry it as a proxy for readers without the class.
class DbDrawnEntity : public DbTestEntity {
public:
    ACRX_DECLARE_MEMBERS(DbDrawnEntity);
    using DbTestEntity::DbTestEntity;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
};

// Registers the test classes once per process.
void registerTestClasses();
