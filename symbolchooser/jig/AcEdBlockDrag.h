#pragma once
// The exported jig that places one reference of a block by dragging it. Callers create it with new, run
// doIt, read appended, appendedId and position by member, and delete it: the members' order is part of
// the interface.
#include "db/AcDbBlockReference.h"
#include "ed/AcEdJig.h"
#include "symbolchooser/SymbolchooserExport.h"
#include "sys/AfxColl.h"

class SYMBOLCHOOSER_EXPORT AcEdBlockDrag : public AcEdJig {
public:
    AcEdBlockDrag(AcDbObjectId blockId, AcGePoint3d start, double scale, double rotation, int flag);
    ~AcEdBlockDrag() override;
    AcEdBlockDrag(const AcEdBlockDrag&) = delete;
    AcEdBlockDrag& operator=(const AcEdBlockDrag&) = delete;

    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;

    // The dragged reference takes a copy of the given one's data.
    void addRef(AcDbBlockReference* pRef);
    // One drag; afterwards appended is 1 when the reference went into the current space as appendedId.
    void doIt();

    AcDbObjectId blockId;
    AcDbBlockReference* blockRef;  // the jig's until appended, the drawing's afterwards
    AcDbObjectId appendedId;
    int appended;
    double rotation;
    double scaleX;  // X and Z
    double scaleY;
    AcGePoint3d position;
    int flag;
    CStringArray attTags;
    CStringArray attValues;
};
