// The tree-label commands: the label style brought in, then single labels of picked trees or one label of
// a chain of trees of a species, each dragged on a leader with the height of the open tree-label dialog.
#include "base/block/BlockFiles.h"
#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/guard/Guards.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbCurves.h"
#include "db/AcDbSymbolTables.h"
#include "ed/acedads.h"
#include "green/plan/SpeciesRows.h"
#include "green/commands/Commands.h"
#include "green/commands/TreeLabels.h"
#include "green/core/GreenLayers.h"
#include "green/ui/DimTreeDlg.h"
#include "sys/Crt.h"
#include "sys/FileApi.h"

namespace {

// Converted from the settings text at each call, so a changed drawing scale counts from the next
// label on.
double DrawScale() { return hostsys::crtAtof(g_Optbook.drawScale.GetString()); }

// Returns a null id both when the table cannot be opened and when the name is absent. The table
// has to be closed by hand once it is open.
AcDbObjectId DimStyleNamed(const ACHAR* name)
{
    AcDbDimStyleTable* table = nullptr;
    if (acdbHostApplicationServices()->workingDatabase()->getDimStyleTable(table, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (table->getAt(name, id) != Acad::eOk) id = AcDbObjectId::kNull;
    table->close();
    return id;
}

// The label-style drawing inserted as the block "标注样式" (read once per drawing), bringing its styles in;
// false when the file or the block is missing.
bool LabelStyle(AcDbObjectId& dimStyle)
{
    CString root;
    GetSoftPath(root);
    const CString path = root + _T("Sys\\customer\\标注\\标注样式.dwg");
    if (!PathFileExists(path)) {
        acutPrintf(_T("\n没有找到标注样式"));
        return false;
    }
    AcDbObjectId block;
    dist_blk_insertFromdwg(path, _T("标注样式"), block);
    if (block.isNull()) return false;
    // May be null although the block came in; the function still returns true, and the leader then
    // keeps the drawing's current style.
    dimStyle = DimStyleNamed(_T("树种标注"));
    return true;
}

AcDbObjectId LabelTextStyle()
{
    AcDbObjectId id;
    GetTextStyleId(_T("宋体"), id);
    return id;
}

// The height is passed as a function rather than a number, so the jig can ask the dialog again
// during the drag. The result is 1 only when the leader and its text were made, and 0 after a
// cancelled drag.
int RunLabelJig(CDimTreeDlg* dialog, const AcGePoint3d& from, const CString& text, AcDbObjectId dimStyle)
{
    TreeLabelJig jig(from, text, LabelTextStyle(), dimStyle, [dialog] { return dialog->TextHeight(); });
    jig.start(DrawScale());
    return jig.done;
}

void SingleLabels(CDimTreeDlg* dialog, AcDbObjectId dimStyle)
{
    // Only a failed or ended pick leaves the loop. A cancelled drag just leads to the next pick,
    // as the jig's result is not looked at here.
    for (;;) {
        AcDbObjectId tree;
        AcGePoint3d pick;
        if (SelectEnt1(tree, _T("\n选择树种:"), pick, _T("INSERT"), _T("")) != RTNORM) return;
        AcDbObjectId block;
        {
            // Open only inside this block, so the tree is closed again before the name is looked
            // up and the drag begins.
            AcDbObjectPointer<AcDbBlockReference> reference(tree, AcDb::kForRead);
            if (reference.openStatus() != Acad::eOk) continue;
            block = reference->blockTableRecord();
        }
        if (block.isNull()) continue;
        CString species;
        SpeciesNameOfBlock(block, species);
        // The leader starts where the tree was picked, not at its insertion point, unlike the
        // chain label.
        RunLabelJig(dialog, pick, species, dimStyle);
    }
}

// The trees of a chain with their temporary marks and the polyline through their centres.
class TreeChain {
public:
    TreeChain(const CString& block, AcDbObjectId first, const AcGePoint3d& at, double markSize)
        : species(block), last(at), m_mark(markSize)
    {
        Add(first, at);
    }
    // Removes the temporary circles on whichever way the command leaves, so the early returns in
    // ChainLabel need no cleanup for them.
    ~TreeChain() { dist_ent_del(m_marks); }

    int Count() const { return m_trees.length(); }
    bool Holds(AcDbObjectId tree) const { return m_trees.contains(tree); }

    // The polyline comes into being with the second tree, from the last centre to the new one;
    // later trees append a vertex. After an undo back to one tree, the one-vertex polyline is
    // still there and simply grows again.
    void Chain(AcDbObjectId tree, const AcGePoint3d& at)
    {
        if (line.isNull()) {
            auto* pline = new AcDbPolyline();
            pline->setDatabaseDefaults();
            pline->addVertexAt(0, AcGePoint2d(last.x, last.y), 0, 0, 0);
            pline->addVertexAt(1, AcGePoint2d(at.x, at.y), 0, 0, 0);
            pline->setColorIndex(1);
            // An entity that did not get into the database still belongs to the caller and must be
            // deleted here.
            if (!AddEntToDb(pline, line)) delete pline;
        } else {
            AcDbObjectPointer<AcDbPolyline> pline(line, AcDb::kForWrite);
            if (pline.openStatus() == Acad::eOk)
                pline->addVertexAt(pline->numVerts(), AcGePoint2d(at.x, at.y), 0, 0, 0);
        }
        Add(tree, at);
    }

    // Drops the last tree; false when the polyline has no vertex left.
    bool Undo()
    {
        {
            // The polyline is shortened first and its new end becomes the last centre: after three
            // trees, the second centre is the start for the next segment or the label. On a false
            // return the list of trees is unchanged and the caller erases the line.
            AcDbObjectPointer<AcDbPolyline> pline(line, AcDb::kForWrite);
            if (pline.openStatus() != Acad::eOk) return false;
            pline->removeVertexAt(pline->numVerts() - 1);
            if (pline->numVerts() == 0) return false;
            AcGePoint2d p;
            pline->getPointAt(pline->numVerts() - 1, p);
            last = AcGePoint3d(p.x, p.y, 0);
        }
        m_trees.removeLast();
        DeleteEnt(m_marks.last());
        m_marks.removeLast();
        return true;
    }

    // The polyline and the crosses at its vertices as one group.
    void Crosses()
    {
        AcDbObjectIdArray group;
        group.append(line);
        // The vertices are copied out so that the polyline is closed again before the arms are
        // added and the group is made.
        AcGePoint3dArray vertices;
        {
            AcDbObjectPointer<AcDbPolyline> pline(line, AcDb::kForRead);
            if (pline.openStatus() != Acad::eOk) return;
            for (unsigned int i = 0; i < pline->numVerts(); ++i) {
                AcGePoint2d p;
                pline->getPointAt(i, p);
                vertices.append(AcGePoint3d(p.x, p.y, 0));
            }
        }
        // Half an arm on each side of the vertex, so a mark size of 105 gives arms 210 long, as
        // wide as the temporary circle.
        const AcGeVector3d dx(m_mark, 0, 0), dy(0, m_mark, 0);
        for (int i = 0; i < vertices.length(); ++i) {
            for (const AcGeVector3d& d : {dx, dy}) {
                auto* arm = new AcDbLine(vertices[i] - d, vertices[i] + d);
                arm->setDatabaseDefaults();
                AcDbObjectId id;
                if (AddEntToDb(arm, id))
                    group.append(id);
                else
                    delete arm;
            }
        }
        makegroup(group);
    }

    // Nulls the id as well, so a second call does nothing and a later Chain would start a new
    // polyline.
    void EraseLine()
    {
        if (!line.isNull()) DeleteEnt(line);
        line = AcDbObjectId::kNull;
    }

    CString species;
    AcGePoint3d last;
    AcDbObjectId line;

private:
    // Moves the last centre on; Chain must therefore read the old value for the first vertex
    // before it calls this.
    void Add(AcDbObjectId tree, const AcGePoint3d& at)
    {
        m_trees.append(tree);
        last = at;
        auto* mark = new AcDbCircle(at, AcGeVector3d::kZAxis, m_mark);
        mark->setDatabaseDefaults();
        // 256 is the colour ByLayer.
        mark->setColorIndex(256);
        AcDbObjectId id;
        if (AddEntToDb(mark, id))
            m_marks.append(id);
        else
            delete mark;
    }

    double m_mark;
    AcDbObjectIdArray m_trees, m_marks;
};

void ChainLabel(CDimTreeDlg* dialog, AcDbObjectId dimStyle)
{
    CDistOsMode osmode(0);
    ads_point p;
    if (acedGetPoint(nullptr, _T("\n指定插入点:"), p) != RTNORM) return;
    AcGePoint3d at(p[0], p[1], p[2]);
    CString species;
    AcDbObjectId tree;
    // Moves the point to the tree's insertion point, so the chain runs through insertion points
    // and not through the clicks.
    if (!TreeAtPoint(at, species, tree)) return;
    // The mark size is fixed here for the whole chain: a text height of 350 gives circles of
    // radius 105. Changing the height in the dialog later affects the label only.
    TreeChain chain(species, tree, at, dialog->TextHeight() * 0.3);
    for (;;) {
        // Undo is offered only from two trees on, so the first tree of the chain cannot be taken
        // back.
        const bool undo = chain.Count() >= 2 && !chain.line.isNull();
        // Needed before every prompt, because the keywords set here hold for the next input call
        // only.
        acedInitGet(0, undo ? _T("U") : nullptr);
        const int rc = acedGetPoint(nullptr, undo ? _T("\n指定插入点[回退(U)]<回车标注>:") : _T("\n指定插入点:"), p);
        if (rc == RTNORM) {
            at = AcGePoint3d(p[0], p[1], p[2]);
            CString name;
            // A miss or a tree of another block prints a message and asks again; the chain is left
            // as it was. The names are compared with regard to case.
            if (!TreeAtPoint(at, name, tree) || name.Compare(chain.species) != 0) {
                acutPrintf(_T("\n没有经过改点的块名为(%s)的块"), chain.species.GetString());
            } else if (chain.Holds(tree)) {
                acutPrintf(_T("\n该块已被选中"));
            } else {
                chain.Chain(tree, at);
                acutPrintf(_T("\n共选中了%d颗树"), chain.Count());
            }
        } else if (rc == RTKWORD && undo) {
            if (!chain.Undo()) {
                chain.EraseLine();
                return;
            }
            acutPrintf(_T("\n共选中了%d颗树"), chain.Count());
        } else if (rc == RTNONE) {
            // The line is red while trees are being picked and takes the layer's colour once the
            // chain is accepted.
            ChangeEntColor(chain.line, 256);
            // A chain back to one tree leaves no one-vertex polyline behind.
            if (chain.Count() <= 1) {
                chain.EraseLine();
                return;
            }
            CString text;
            // The count follows the name in brackets, so three trees of block A read A(3).
            text.Format(_T("%s(%d)"), chain.species.GetString(), chain.Count());
            // Without a finished label the line goes too. With one it stays in the drawing, and
            // the dialog decides whether crosses are added.
            if (!RunLabelJig(dialog, chain.last, text, dimStyle))
                chain.EraseLine();
            else if (dialog->m_crosses)
                chain.Crosses();
            return;
        } else {
            chain.EraseLine();
            return;
        }
    }
}

// The label style, the dialog shown for the command and the label layer current around the body.
void WithLabelStyle(void (*body)(CDimTreeDlg*, AcDbObjectId))
{
    // The style comes first, so a missing file ends the command before the dialog is shown. The
    // height is tested once, ahead of the layer change and the first prompt.
    AcDbObjectId dimStyle;
    if (!LabelStyle(dimStyle)) return;
    CDimTreeDlg* dialog = ShowTreeLabelDialog();
    CShowWindow shown(dialog);
    if (!dialog->HeightIsFinite()) {
        acutPrintf(_T("\n出图字高必须是有限的数"));
        return;
    }
    CLayer layer(greenlayers::kGroup, greenlayers::kTreeLabel, 1);
    body(dialog, dimStyle);
}

}  // namespace

void cmdSingleTreeLabels() { WithLabelStyle(SingleLabels); }

void cmdChainTreeLabel() { WithLabelStyle(ChainLabel); }

// The mode is read once, before the chosen command starts; switching it in the dialog during that
// command has no effect on the one running.
void cmdTreeLabels()
{
    CDimTreeDlg* dialog = ShowTreeLabelDialog();
    CShowWindow shown(dialog);
    if (dialog->m_mode == 0)
        cmdSingleTreeLabels();
    else
        cmdChainTreeLabel();
}
