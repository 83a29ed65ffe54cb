// Test plug-in over tool's exports: each command makes one annotation entity from typed values, and
// K37_TLIST prints every annotation entity of the drawing with its values.
#include "base/entity/EntityOps.h"
#include "base/test/BaseTestPlugin.h"
#include "db/AcDbDatabase.h"
#include "ed/acedads.h"
#include "sys/Crt.h"
#include "tool/entities/AsdkDczEntity.h"
#include "tool/entities/AsdkModusDimEntity.h"
#include "tool/entities/AsdkTmDimEntity.h"
#include "tool/entities/AsdkYcDimEntity.h"
#include "tool/entities/VODimension.h"
#include "tool/entities/VOText.h"

#include <cstdlib>

namespace {

// Returns true only when a point was given; on Enter or Esc pt keeps its old value, and the
// callers give up before anything is created. The null base point means no rubber-band line is
// drawn while picking.
bool Point(const wchar_t* prompt, AcGePoint3d& pt)
{
    ads_point p;
    if (acedGetPoint(nullptr, prompt, p) != RTNORM) return false;
    pt.set(p[0], p[1], p[2]);
    return true;
}

// The 1 lets the answer contain spaces, so only Enter ends it. A bare Enter still counts as
// success and yields an empty string, which MakeNote uses as the end of its line list.
bool Text(const wchar_t* prompt, CString& text)
{
    ACHAR buf[512] = {0};
    if (acedGetString(1, prompt, buf) != RTNORM) return false;
    text = buf;
    return true;
}

// Points until Enter.
AcGePoint3dArray Points(const wchar_t* prompt)
{
    // Any result other than RTNORM ends the loop, so Esc also ends it and keeps the points
    // collected so far. An immediate Enter gives an empty array.
    AcGePoint3dArray pts;
    ads_point p;
    while (acedGetPoint(nullptr, prompt, p) == RTNORM) pts.append(AcGePoint3d(p[0], p[1], p[2]));
    return pts;
}

// Takes over the entity: once added it belongs to the drawing, and if adding fails it is deleted
// here. Callers therefore set all values first and don't touch the pointer afterwards.
void Add(AcDbEntity* pEnt)
{
    AcDbObjectId id;
    if (!AddEntToDb(pEnt, id)) delete pEnt;
}

void MakeText()
{
    AcGePoint3d at;
    CString text;
    int mode = 0, mask = 0;
    double height = 0, rotation = 0;
    // The prompts run left to right and stop at the first one that returns no value, so the
    // initial values above never reach the entity. The entity is created only after the last
    // answer, which leaves nothing to free on an early return. The angle is read as a plain real,
    // with no conversion from degrees.
    if (!Point(L"\n位置: ", at) || !Text(L"\n文字: ", text) || acedGetInt(L"\n对齐: ", &mode) != RTNORM ||
        acedGetReal(L"\n字高: ", &height) != RTNORM || acedGetReal(L"\n角度: ", &rotation) != RTNORM ||
        acedGetInt(L"\n遮罩: ", &mask) != RTNORM)
        return;
    VOText* pText = new VOText();
    // The style is the current text style of the working database, so the result depends on the
    // drawing's setting when the command runs.
    pText->set(at, text, rotation, mode, height, acdbHostApplicationServices()->workingDatabase()->textstyle(), mask);
    Add(pText);
}

void MakeDimension()
{
    AcGePoint3d first, second, textPoint;
    double scale = 1;
    int unit = 2, type = 0;
    if (!Point(L"\n起点: ", first) || !Point(L"\n终点: ", second) || !Point(L"\n尺寸线: ", textPoint) ||
        acedGetReal(L"\n比例: ", &scale) != RTNORM || acedGetInt(L"\n小数位: ", &unit) != RTNORM ||
        acedGetInt(L"\n类型: ", &type) != RTNORM)
        return;
    VODimension* pDim = new VODimension();
    // The further points are asked for while the arguments are evaluated, when the entity already
    // exists. That is harmless because Points can't fail: Enter or Esc there just ends the list,
    // and the dimension is still made.
    pDim->set(AcDbObjectId::kNull, first, second, textPoint, scale, unit, Points(L"\n其他点: "));
    pDim->setDimType(short(type));
    Add(pDim);
}

void MakeAxis()
{
    AcGePoint3d start, end;
    double scale = 1;
    // Both ends and the scale must be answered before the entity is allocated, as in the other
    // commands.
    if (!Point(L"\n起点: ", start) || !Point(L"\n终点: ", end) || acedGetReal(L"\n比例: ", &scale) != RTNORM) return;
    AsdkDczEntity* pAxis = new AsdkDczEntity();
    pAxis->setStartPoint(start);
    pAxis->setEndPoint(end);
    pAxis->setScale(scale);
    Add(pAxis);
}

void MakeNote()
{
    AcGePoint3d first, second, third;
    int type = 0;
    double height = 3, scale = 1;
    if (!Point(L"\n引出点: ", first) || !Point(L"\n转折点: ", second) || !Point(L"\n终点: ", third) ||
        acedGetInt(L"\n类型: ", &type) != RTNORM || acedGetReal(L"\n字高: ", &height) != RTNORM ||
        acedGetReal(L"\n比例: ", &scale) != RTNORM)
        return;
    CStringArray lines;
    // Reads lines until an empty one or a cancel; the ending line isn't stored. Answering "A", "B"
    // and then Enter gives two lines, and Enter at once gives a note without any.
    for (CString line; Text(L"\n说明: ", line) && !line.IsEmpty();) lines.Add(line);
    AsdkModusDimEntity* pNote = new AsdkModusDimEntity();
    pNote->setFirstPt(first);
    pNote->setSecondPt(second);
    pNote->setThirdPt(third);
    pNote->setDimType(short(type));
    pNote->setTextHeight(height);
    pNote->setScale(scale);
    pNote->setContents(lines);
    // Comes after the setters so that it runs with the final points, height, scale and lines in
    // place. K37_TLIST prints getTextPoint as textpt.
    pNote->ResetTextPoint();
    Add(pNote);
}

void MakeTitle()
{
    AcGePoint3d at;
    CString title, scaleText;
    double scale = 1, height = 1, scaleHeight = 1;
    int show = 1;
    if (!Point(L"\n位置: ", at) || !Text(L"\n图名: ", title) || !Text(L"\n比例文字: ", scaleText) ||
        acedGetReal(L"\n比例: ", &scale) != RTNORM || acedGetReal(L"\n字高: ", &height) != RTNORM ||
        acedGetReal(L"\n比例字高: ", &scaleHeight) != RTNORM || acedGetInt(L"\n显示比例: ", &show) != RTNORM)
        return;
    // Only the title's own position is set here. K37_TLIST also prints getScalePosition, which
    // shows the place the entity itself reports for the scale text.
    AsdkTmDimEntity* pTitle = new AsdkTmDimEntity();
    pTitle->setScaleContent(scaleText);
    pTitle->setShowScale(show);
    pTitle->setScale(scale);
    pTitle->setTextHeight(height);
    pTitle->setScaleTextHeight(scaleHeight);
    pTitle->setContent(title);
    pTitle->setPosition(at);
    Add(pTitle);
}

void MakeLeader()
{
    AcGePoint3d second, third;
    int marker = 0;
    CString top, bottom;
    // Either text may be left empty with Enter, since Text accepts that; only a cancel abandons
    // the leader.
    if (!Point(L"\n转折点: ", second) || !Point(L"\n终点: ", third) || acedGetInt(L"\n箭头: ", &marker) != RTNORM ||
        !Text(L"\n上文字: ", top) || !Text(L"\n下文字: ", bottom))
        return;
    AsdkYcDimEntity* pLeader = new AsdkYcDimEntity();
    pLeader->setSecondPt(second);
    pLeader->setThirdPt(third);
    pLeader->setJtType(short(marker));
    pLeader->setTopContent(top);
    pLeader->setBottomContent(bottom);
    // Start points are collected last, once everything that can abandon the command has been
    // answered. They have to be in place before RsetTextPoint runs below.
    pLeader->setOtherPts(Points(L"\n引出点: "));
    pLeader->RsetTextPoint();
    Add(pLeader);
}

// Leaves z out and keeps six significant digits, so x = 123456.789 prints as 123457. Differences
// smaller than that don't show in the listing.
CString Pt(const AcGePoint3d& p) { return hostsys::crtFormat(L"%g,%g", p.x, p.y).c_str(); }

// The buffer starts as "-", which is what prints if the handle call writes nothing. A 64-bit
// handle needs at most 16 hex digits and a terminator, so 32 characters are enough.
CString HandleOf(AcDbObjectId id)
{
    ACHAR text[32] = L"-";
    id.handle().getIntoAsciiBuffer(text);
    return text;
}

// Prints one line for one entity, starting with a word for its kind and its handle. The casts are
// tried in order and the first match wins, so a class derived from another in this chain would
// have to be tested before its base. The entity is neither changed nor closed here.
void ListOne(AcDbEntity* pEnt)
{
    const CString handle = HandleOf(pEnt->objectId());
    if (VOText* t = VOText::cast(pEnt)) {
        AcGePoint3d a;
        t->getAlignmentPoint(a);
        double h = 0;
        t->height(h);
        short mode = 0;
        t->allMode(mode);
        int mask = 0;
        t->getScreenBack(mask);
        ACHAR* text = t->textString();
        // The strings made by Pt are temporaries that last until the end of this statement, so
        // their pointers stay valid for the whole print. Don't store such a pointer in a variable
        // first.
        acutPrintf(L"\nTEXT %ls at=%ls text=%ls mode=%d h=%g rot=%g mask=%d scale=%g", handle.GetString(),
                   Pt(a).GetString(), text, int(mode), h, t->rotation(), mask, t->getScale());
        // textString returns a copy that the caller must free, and only after the print has read
        // it.
        std::free(text);
    } else if (VODimension* d = VODimension::cast(pEnt)) {
        AcGePoint3d tp;
        d->getTextPoint(tp);
        short unit = 0, type = 0;
        d->getUnit(unit);
        d->getDimType(type);
        CString chain;
        // Each point brings its own leading space, so (0,0) and (10,0) print as "chain= 0,0 10,0"
        // and an empty chain leaves nothing after the equals sign.
        for (const AcGePoint3d& p : d->chainPoints()) chain += L" " + Pt(p);
        acutPrintf(L"\nDIM %ls first=%ls second=%ls text=%ls scale=%g unit=%d type=%d chain=%ls", handle.GetString(),
                   Pt(d->firstPoint()).GetString(), Pt(d->secondPoint()).GetString(), Pt(tp).GetString(), d->scale(),
                   int(unit), int(type), chain.GetString());
    } else if (AsdkDczEntity* a = AsdkDczEntity::cast(pEnt)) {
        acutPrintf(L"\nAXIS %ls start=%ls end=%ls scale=%g", handle.GetString(), Pt(a->getStartPoint()).GetString(),
                   Pt(a->getEndPoint()).GetString(), a->getScale());
    } else if (AsdkModusDimEntity* n = AsdkModusDimEntity::cast(pEnt)) {
        acutPrintf(L"\nNOTE %ls first=%ls second=%ls third=%ls textpt=%ls type=%d h=%g scale=%g content=%ls",
                   handle.GetString(), Pt(n->getFirstPt()).GetString(), Pt(n->getSecondPt()).GetString(),
                   Pt(n->getThirdPt()).GetString(), Pt(n->getTextPoint()).GetString(), int(n->getDimType()),
                   n->getTextHeight(), n->getScale(), n->getContent().GetString());
    } else if (AsdkTmDimEntity* m = AsdkTmDimEntity::cast(pEnt)) {
        acutPrintf(L"\nTITLE %ls at=%ls scaleat=%ls title=%ls scaletext=%ls scale=%g h=%g sh=%g show=%d",
                   handle.GetString(), Pt(m->getPosition()).GetString(), Pt(m->getScalePosition()).GetString(),
                   m->getContent().GetString(), m->getScaleContent().GetString(), m->getScale(), m->getTextHeight(),
                   m->getScaleTextHeight(), m->getShowScale());
    } else if (AsdkYcDimEntity* y = AsdkYcDimEntity::cast(pEnt)) {
        CString starts;
        for (const AcGePoint3d& p : y->getOtherPts()) starts += L" " + Pt(p);
        acutPrintf(L"\nLEADER %ls second=%ls third=%ls top=%ls bottom=%ls marker=%d toppt=%ls starts=%ls",
                   handle.GetString(), Pt(y->getSecondPt()).GetString(), Pt(y->getThirdPt()).GetString(),
                   y->getTopContent().GetString(), y->getBottomContent().GetString(), int(y->getJtType()),
                   Pt(y->getTopTextPoint()).GetString(), starts.GetString());
    } else {
        // Entities of other classes are listed too, by class name.
        acutPrintf(L"\nOTHER %ls %ls", handle.GetString(), pEnt->isA()->name());
    }
}

void List() { ForEachInCurrentSpace(ListOne); }

// Adding a row is enough to add a command, because the entry point takes the count from the
// table's size. The table is static, so it stays valid for as long as the plug-in is loaded.
const TestCommand kCommands[] = {
    {L"K37_TTEXT", MakeText},   {L"K37_TDIM", MakeDimension}, {L"K37_TDCZ", MakeAxis}, {L"K37_TNOTE", MakeNote},
    {L"K37_TTITLE", MakeTitle}, {L"K37_TLEADER", MakeLeader}, {L"K37_TLIST", List},
};

}  // namespace

// C linkage and default visibility keep the name unmangled and exported, which the host needs to
// find the entry point by name.
extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    return RunTestPlugin(msg, appId, kCommands, int(sizeof kCommands / sizeof kCommands[0]));
}
