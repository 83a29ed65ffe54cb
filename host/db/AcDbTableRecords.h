/*
 * Declares the records that five symbol tables hold, together with the tables and iterators that
 * go with them. ACDB_RECORD_MEMBERS puts the same runtime-class functions, table typedef and
 * DWG/DXF filing overrides into each record, so a record body adds just its own data and
 * accessors. Callers read and change a record through those accessors, while the filing overrides
 * carry its state to and from a filer. The in-class initialisers give the fields their starting
 * values. The record macro is undefined again at the end, so it can't leak into a source that
 * includes this header.
 */
#pragma once
// The smaller symbol tables: linetypes, text styles, dimension styles, registered applications, viewports.
#include "db/AcDbSymbolTable.h"
#include "ge/AcGePoint.h"

// The arguments are the table, its record and its iterator, in that order. These lines come before
// the record classes because ACDB_RECORD_MEMBERS makes a typedef of the table name, which has to
// be declared by then.
ACDB_DECLARE_SYMBOL_TABLE(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbDimStyleTable, AcDbDimStyleTableRecord, AcDbDimStyleTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbRegAppTable, AcDbRegAppTableRecord, AcDbRegAppTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbViewportTable, AcDbViewportTableRecord, AcDbViewportTableIterator)

#define ACDB_RECORD_MEMBERS(CLASS, TABLE)                                                                              \
public:                                                                                                                \
    CLASS();                                                                                                           \
    ~CLASS() override;                                                                                                 \
    static AcRxClass* gpDesc;                                                                                          \
    static AcRxClass* desc();                                                                                          \
    static CLASS* cast(const AcRxObject* inPtr);                                                                       \
    AcRxClass* isA() const override;                                                                                   \
    static void rxInit();                                                                                              \
    typedef TABLE TableType;                                                                                           \
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;                                                       \
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;                                                \
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;                                                       \
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
    // The macro opens with public: and that access stays in force, so the accessors after it are
    // public until the next private:. It leaves off its last semicolon, which is supplied here.
    // The two arguments must be this class and its own table, since the constructor, cast() and
    // TableType are built from them.
    ACDB_RECORD_MEMBERS(AcDbLinetypeTableRecord, AcDbLinetypeTable);

    const ACHAR* comments() const;
    Acad::ErrorStatus setComments(const ACHAR* pString);
    // Hands the text back through the reference and keeps the return value for a status, where
    // comments() returns the pointer itself.
    Acad::ErrorStatus asciiDescription(const ACHAR*& pString) const;
    Acad::ErrorStatus setAsciiDescription(const ACHAR* pString);
    double patternLength() const;
    void setPatternLength(double patternLength);
    int numDashes() const;
    void setNumDashes(int count);
    double dashLengthAt(int index) const;
    // The indexed setters return a status because an index may match no dash. Most of the matching
    // getters return a plain value and so can't report that; textAt is the exception.
    Acad::ErrorStatus setDashLengthAt(int index, double value);
    bool isScaledToFit() const { return m_scaledToFit; }
    void setIsScaledToFit(bool scaledToFit) { m_scaledToFit = scaledToFit; }
    // A dash may carry a shape or a text, drawn in a text style at an offset, scale and rotation.
    AcDbObjectId shapeStyleAt(int index) const;
    Acad::ErrorStatus setShapeStyleAt(int index, AcDbObjectId id);
    int shapeNumberAt(int index) const;
    Acad::ErrorStatus setShapeNumberAt(int index, int shapeNumber);
    AcGeVector2d shapeOffsetAt(int index) const;
    Acad::ErrorStatus setShapeOffsetAt(int index, const AcGeVector2d& offset);
    double shapeScaleAt(int index) const;
    Acad::ErrorStatus setShapeScaleAt(int index, double scale);
    double shapeRotationAt(int index) const;
    Acad::ErrorStatus setShapeRotationAt(int index, double radians);
    bool shapeIsUcsOrientedAt(int index) const;
    Acad::ErrorStatus setShapeIsUcsOrientedAt(int index, bool isUcsOriented);
    Acad::ErrorStatus textAt(int index, const ACHAR*& text) const;
    Acad::ErrorStatus setTextAt(int index, const ACHAR* text);

private:
    // What one dash carries besides its length, which is kept in m_dashes. The defaults describe a
    // dash with nothing attached: shape number 0, no text, no turn.
    struct DashElement {
        AcDbObjectId style;
        int shapeNumber = 0;
        AcGeVector2d offset;
        // Scale starts at 1.0 because it is a factor: at 0.0 a newly attached shape would shrink
        // to nothing.
        double scale = 1.0, rotation = 0.0;
        // A flag of its own, so that whether the element is a text need not be worked out from the
        // string being empty.
        bool ucsOriented = false, isText = false;
        std::wstring text;
    };
    // May return null, so a caller has to test the result before using it, as elementField does.
    const DashElement* elementAt(int index) const;
    // The non-const counterpart, for writing. Use the pointer at once, as setElementField does:
    // one into a std::vector goes stale when the vector grows.
    DashElement* elementFor(int index);
    // Shared body for the indexed getters: the pointer to member picks the field, and none is the
    // answer when there is no element. With &DashElement::scale and 1.0, an index without an
    // element yields 1.0. T is deduced from both arguments, so they must agree exactly: passing 1
    // instead of 1.0 for a double field does not compile.
    template <class T>
    T elementField(int index, T DashElement::*field, T none) const
    {
        const DashElement* e = elementAt(index);
        return e ? e->*field : none;
    }
    // Write-side twin of elementField. It changes the one field named and leaves the rest of the
    // element as it was, so a change that involves several fields, such as text and isText, takes
    // one call for each. T must again match exactly, so a text has to arrive as a std::wstring and
    // not as a character pointer.
    template <class T>
    Acad::ErrorStatus setElementField(int index, T DashElement::*field, T value)
    {
        DashElement* e = elementFor(index);
        // The test comes before the store, so a bad index changes no field.
        if (e == nullptr) return Acad::eInvalidIndex;
        e->*field = value;
        return Acad::eOk;
    }
    std::wstring m_comments;
    double m_patternLength = 0.0;
    // An index means the same dash here and in m_elements, so code that adds or removes dashes has
    // to keep the two in step.
    AcArray<double> m_dashes;
    std::vector<DashElement> m_elements;  // one per dash
    bool m_scaledToFit = false;
};

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
    ACDB_RECORD_MEMBERS(AcDbTextStyleTableRecord, AcDbTextStyleTable);

    // The file names come back as pointers into the record's own strings, whereas font() makes a
    // copy for the caller.
    Acad::ErrorStatus fileName(const ACHAR*& fileName) const;
    Acad::ErrorStatus setFileName(const ACHAR* fileName);
    Acad::ErrorStatus bigFontFileName(const ACHAR*& fileName) const;
    Acad::ErrorStatus setBigFontFileName(const ACHAR* fileName);
    // The TrueType face the style names (empty for shape fonts).
    Acad::ErrorStatus font(ACHAR*& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
    Acad::ErrorStatus setFont(const ACHAR* typeface, bool bold, bool italic, int charset, int pitchAndFamily);
    double textSize() const { return m_textSize; }
    Acad::ErrorStatus setTextSize(double size);
    double xScale() const { return m_xScale; }
    Acad::ErrorStatus setXScale(double xScale);
    double obliquingAngle() const { return m_obliquingAngle; }
    Acad::ErrorStatus setObliquingAngle(double obliquingAngle);
    double priorSize() const { return m_priorSize; }
    Acad::ErrorStatus setPriorSize(double priorSize);
    // A separate byte, not a packed form of the two booleans below: setting isVertical does not
    // change it, and DXF files it under a different group.
    Adesk::UInt8 flagBits() const { return m_flagBits; }
    void setFlagBits(Adesk::UInt8 flagBits) { m_flagBits = flagBits; }
    bool isShapeFile() const { return m_isShapeFile; }
    void setIsShapeFile(bool shape) { m_isShapeFile = shape; }
    bool isVertical() const { return m_isVertical; }
    void setIsVertical(bool vertical) { m_isVertical = vertical; }

protected:
    // Shape-file styles have no name.
    bool allowsStarName() const override { return false; }

private:
    // Each field here takes part in DWG filing, so a new one also needs a write in dwgOutFields, a
    // read at the same position in dwgInFields, and a line in the copy that ends it.
    std::wstring m_fileName;
    std::wstring m_bigFontFileName;
    std::wstring m_typeface;
    bool m_bold = false;
    bool m_italic = false;
    int m_charset = 0;
    int m_pitchAndFamily = 0;
    double m_textSize = 0.0;
    // A factor that setXScale keeps above zero, hence a start at 1.0 and not 0.0.
    double m_xScale = 1.0;
    double m_obliquingAngle = 0.0;
    double m_priorSize = 2.5;
    Adesk::UInt8 m_flagBits = 0;
    bool m_isShapeFile = false;
    bool m_isVertical = false;
};

// A dimension style: the dimension variables the dimensions and the modules use, each with its DXF group code.
class AcDbDimStyleTableRecord : public AcDbSymbolTableRecord {
    // The setters that follow share one shape: check write access, store the value as given,
    // return eOk. A caller that needs a value within some range has to test it before the call.
    ACDB_RECORD_MEMBERS(AcDbDimStyleTableRecord, AcDbDimStyleTable);

    double dimscale() const { return m_dimscale; }
    Acad::ErrorStatus setDimscale(double v)
    {
        // Comes before the assignment, so the write check runs while the old value is still in
        // place. Keep this order in each setter.
        assertWriteEnabled();
        m_dimscale = v;
        return Acad::eOk;
    }
    double dimasz() const { return m_dimasz; }
    Acad::ErrorStatus setDimasz(double v)
    {
        assertWriteEnabled();
        m_dimasz = v;
        return Acad::eOk;
    }
    double dimtxt() const { return m_dimtxt; }
    Acad::ErrorStatus setDimtxt(double v)
    {
        assertWriteEnabled();
        m_dimtxt = v;
        return Acad::eOk;
    }
    double dimexe() const { return m_dimexe; }
    Acad::ErrorStatus setDimexe(double v)
    {
        assertWriteEnabled();
        m_dimexe = v;
        return Acad::eOk;
    }
    double dimexo() const { return m_dimexo; }
    Acad::ErrorStatus setDimexo(double v)
    {
        assertWriteEnabled();
        m_dimexo = v;
        return Acad::eOk;
    }
    double dimgap() const { return m_dimgap; }
    Acad::ErrorStatus setDimgap(double v)
    {
        assertWriteEnabled();
        m_dimgap = v;
        return Acad::eOk;
    }
    double dimlfac() const { return m_dimlfac; }
    Acad::ErrorStatus setDimlfac(double v)
    {
        assertWriteEnabled();
        m_dimlfac = v;
        return Acad::eOk;
    }
    int dimdec() const { return m_dimdec; }
    Acad::ErrorStatus setDimdec(int v)
    {
        assertWriteEnabled();
        m_dimdec = v;
        return Acad::eOk;
    }
    int dimadec() const { return m_dimadec; }
    Acad::ErrorStatus setDimadec(int v)
    {
        assertWriteEnabled();
        m_dimadec = v;
        return Acad::eOk;
    }
    int dimtad() const { return m_dimtad; }
    Acad::ErrorStatus setDimtad(int v)
    {
        assertWriteEnabled();
        m_dimtad = v;
        return Acad::eOk;
    }
    bool dimtih() const { return m_dimtih; }
    Acad::ErrorStatus setDimtih(bool v)
    {
        assertWriteEnabled();
        m_dimtih = v;
        return Acad::eOk;
    }
    bool dimtoh() const { return m_dimtoh; }
    Acad::ErrorStatus setDimtoh(bool v)
    {
        assertWriteEnabled();
        m_dimtoh = v;
        return Acad::eOk;
    }
    int dimlunit() const { return m_dimlunit; }
    Acad::ErrorStatus setDimlunit(int v)
    {
        assertWriteEnabled();
        m_dimlunit = v;
        return Acad::eOk;
    }
    Adesk::UInt16 dimclrd() const { return m_dimclrd; }
    Acad::ErrorStatus setDimclrd(Adesk::UInt16 v)
    {
        assertWriteEnabled();
        m_dimclrd = v;
        return Acad::eOk;
    }
    Adesk::UInt16 dimclre() const { return m_dimclre; }
    Acad::ErrorStatus setDimclre(Adesk::UInt16 v)
    {
        assertWriteEnabled();
        m_dimclre = v;
        return Acad::eOk;
    }
    Adesk::UInt16 dimclrt() const { return m_dimclrt; }
    Acad::ErrorStatus setDimclrt(Adesk::UInt16 v)
    {
        assertWriteEnabled();
        m_dimclrt = v;
        return Acad::eOk;
    }
    // The text style and the block are referred to by object id, not by pointer, so this record
    // does not own them and a caller opens them through the id. Both ids start out null.
    AcDbObjectId dimtxsty() const { return m_dimtxsty; }
    Acad::ErrorStatus setDimtxsty(AcDbObjectId v)
    {
        assertWriteEnabled();
        m_dimtxsty = v;
        return Acad::eOk;
    }
    AcDbObjectId dimblk() const { return m_dimblk; }
    Acad::ErrorStatus setDimblk(AcDbObjectId v)
    {
        assertWriteEnabled();
        m_dimblk = v;
        return Acad::eOk;
    }
    // The pointer leads into m_dimpost and holds until the next setDimpost or the end of the
    // record. Copy the text to keep it longer.
    const ACHAR* dimpost() const { return m_dimpost.c_str(); }
    Acad::ErrorStatus setDimpost(const ACHAR* v)
    {
        assertWriteEnabled();
        // Null is stored as an empty string, because a std::wstring can't be assigned a null
        // pointer. The getter therefore never returns null.
        m_dimpost = v ? v : L"";
        return Acad::eOk;
    }

private:
    // The starting sizes are in proportion: with dimasz and dimtxt at 2.5, dimexe is half of that
    // (1.25), and dimexo and dimgap are a quarter (0.625).
    double m_dimscale = 1.0, m_dimasz = 2.5, m_dimtxt = 2.5, m_dimexe = 1.25, m_dimexo = 0.625, m_dimgap = 0.625;
    double m_dimlfac = 1.0;
    int m_dimdec = 2, m_dimadec = 0, m_dimtad = 1, m_dimlunit = 2;
    bool m_dimtih = false, m_dimtoh = false;
    Adesk::UInt16 m_dimclrd = 0, m_dimclre = 0, m_dimclrt = 0;
    AcDbObjectId m_dimtxsty, m_dimblk;
    std::wstring m_dimpost;
};

// Adds no fields of its own: what such a record holds is what AcDbSymbolTableRecord gives it.
class AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
    ACDB_RECORD_MEMBERS(AcDbRegAppTableRecord, AcDbRegAppTable);
};

// A viewport configuration; "*Active" is the one the editor shows.
class AcDbViewportTableRecord : public AcDbSymbolTableRecord {
    ACDB_RECORD_MEMBERS(AcDbViewportTableRecord, AcDbViewportTable);

    AcGePoint2d centerPoint() const;
    void setCenterPoint(const AcGePoint2d& pt);
    double height() const;
    void setHeight(double height);
    double width() const;
    void setWidth(double width);
    AcGePoint3d target() const;
    void setTarget(const AcGePoint3d& target);
    AcGeVector3d viewDirection() const;
    void setViewDirection(const AcGeVector3d& viewDirection);
    double viewTwist() const;
    void setViewTwist(double angle);
    // The two corners are stored separately and neither setter compares them, so the caller keeps
    // the lower left below and to the left of the upper right.
    AcGePoint2d lowerLeftCorner() const { return m_lowerLeft; }
    void setLowerLeftCorner(const AcGePoint2d& pt)
    {
        assertWriteEnabled();
        m_lowerLeft = pt;
    }
    AcGePoint2d upperRightCorner() const { return m_upperRight; }
    void setUpperRightCorner(const AcGePoint2d& pt)
    {
        assertWriteEnabled();
        m_upperRight = pt;
    }

protected:
    // A record here may be called "*Active", so a leading star has to be allowed, unlike in
    // AcDbTextStyleTableRecord.
    bool allowsStarName() const override { return true; }

private:
    AcGePoint2d m_center;
    double m_height = 1.0;
    double m_width = 1.0;
    AcGePoint3d m_target;
    // Starts as a unit vector along +Z, since a zero vector would give no direction to view from.
    AcGeVector3d m_viewDirection{0.0, 0.0, 1.0};
    double m_viewTwist = 0.0;
    // The starting corners, (0,0) and (1,1), span the unit square.
    AcGePoint2d m_lowerLeft{0.0, 0.0};
    AcGePoint2d m_upperRight{1.0, 1.0};
};

#undef ACDB_RECORD_MEMBERS
