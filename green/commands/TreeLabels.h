#pragma once
// Tree labels: the species text of a tree, or of a chain of trees, on a leader dragged from the tree. The
// same preview draws while dragging and makes the leader and its text at the end.
#include <functional>

#include "db/AcDbEntity.h"
#include "db/AcDbObjectId.h"
#include "ed/AcEdJig.h"
#include "sys/CString.h"

// Width of a label text at the height: plain runs measured with the style; "^1"-"^4" one x-scale times the
// height each; a run between "^L"…"^L" or "^U"…"^U" half its width, between "^C"…"^C" one height; a code
// without its closing partner is plain text.
double LabelTextWidth(AcDbObjectId textStyle, double height, const CString& text);

// The first block reference at the point: 1 with its block name and id, the point moved to its insertion
// point; 0 when there is none.
int TreeAtPoint(AcGePoint3d& point, CString& blockName, AcDbObjectId& id);

// Never in a database: a line from the tree to the label point, the text above that point (left-aligned
// when the point lies right of the tree, else right-aligned) and a line under the text.
class TreeLabelPreview : public AcDbEntity {
public:
    TreeLabelPreview(const AcGePoint3d& start, const CString& text, AcDbObjectId textStyle, AcDbObjectId dimStyle);

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Adesk::Boolean isPlanar() const override { return Adesk::kFalse; }
    Acad::ErrorStatus getPlane(AcGePlane&, AcDb::Planarity&) const override { return Acad::eNotApplicable; }

    // The leader from the tree to the label point and its text, in the drawing; 1 when both were added.
    int MakeLeader(double dimScale, AcDbObjectId& leaderId, AcDbObjectId& textId) const;

    AcGePoint3d start, end;
    CString text;
    AcDbObjectId textStyle, dimStyle;
    double height = 1.0;
};

// Drags the label point from the tree. Every update first asks the height (plotted height × drawing scale,
// read afresh so that an edited height applies at once). On acceptance the leader is made and done set.
class TreeLabelJig : public AcEdJig {
public:
    TreeLabelJig(const AcGePoint3d& start, const CString& text, AcDbObjectId textStyle, AcDbObjectId dimStyle,
                 std::function<double()> height);

    // dimScale: the leader's dimension scale (the drawing scale).
    void start(double dimScale);
    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override { return const_cast<TreeLabelPreview*>(&m_preview); }

    AcDbObjectId leader, label;
    int done = 0;

private:
    TreeLabelPreview m_preview;
    std::function<double()> m_height;
};
