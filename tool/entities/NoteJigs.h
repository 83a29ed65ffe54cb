#pragma once
// The jigs of the construction and leader notes: the end of the text line follows only the x of the cursor
// (the line stays at the elbow's height), and extra leader points are added to a leader note.
#include "ed/AcEdJig.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"
#include "tool/ToolExport.h"

class AsdkModusDimEntity;

class TOOL_EXPORT AsdkModusDimJig : public AcEdJig {
public:
    AsdkModusDimJig(const AcGePoint3d& leader, const AcGePoint3d& elbow, const AcGePoint3d& end, double scale,
                    int textPosition, AcDbObjectId style, double height, const CStringArray& lines);
    // Deletes the note unless it was appended.
    ~AsdkModusDimJig() override;
    AsdkModusDimJig(const AsdkModusDimJig&) = delete;
    AsdkModusDimJig& operator=(const AsdkModusDimJig&) = delete;

    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;
    DragStatus doIt();

    int m_success = 0;

private:
    AsdkModusDimEntity* m_pNote = nullptr;
    AcGePoint3d m_leader, m_elbow, m_end;
    CStringArray m_lines;
    double m_height;
    int m_textPosition;
    AcDbObjectId m_style;
    double m_scale;
};

class AsdkYcDimEntity;
class AcDbLine;

// Drags the end of a leader note's text line, as the construction-note jig does.
class TOOL_EXPORT AsdkYcDimJig : public AcEdJig {
public:
    AsdkYcDimJig(const AcGePoint3d& leader, const AcGePoint3d& elbow, const AcGePoint3d& end, AcDbObjectId style,
                 double height, CString topText, CString bottomText, int arrowStyle, double arrowSize);
    // Deletes the note unless it was appended.
    ~AsdkYcDimJig() override;
    AsdkYcDimJig(const AsdkYcDimJig&) = delete;
    AsdkYcDimJig& operator=(const AsdkYcDimJig&) = delete;

    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;
    DragStatus doIt();

    int m_success = 0;
    AcDbObjectId m_id;

private:
    AsdkYcDimEntity* m_pNote = nullptr;
    AcGePoint3d m_leader, m_elbow, m_end;
    CString m_topText, m_bottomText;
    double m_height;
    AcDbObjectId m_style;
    int m_arrowStyle;
    double m_arrowSize;
};

// Adds leader points to a leader note in the drawing: each pick adds one, U drops the last (never the first);
// with the collinear flag the points land on the line of the first leader.
class TOOL_EXPORT AsdkYcTextJig : public AcEdJig {
public:
    AsdkYcTextJig(const AcGePoint3d& elbow, const AcGeVector3d& direction, AcDbObjectId note, int collinear);
    ~AsdkYcTextJig() override;
    AsdkYcTextJig(const AsdkYcTextJig&) = delete;
    AsdkYcTextJig& operator=(const AsdkYcTextJig&) = delete;

    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;
    void doIt();

private:
    AcDbLine* m_pLine = nullptr;
    AcGeVector3d m_direction;
    AcGePoint3d m_elbow, m_current;
    int m_collinear;
    AcDbObjectId m_note;
};
