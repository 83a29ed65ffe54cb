// The frame of the six annotation classes: registration values, class ids, DWG records of every field (and
// their versions, proxies and damage), the DXF marker and version, and the zero grip offset.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbDxfMemoryFiler.h"
#include "db/AcDbOpen.h"
#include "db/AcDbProxy.h"
#include "db/AdsCodes.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/Guid.h"
#include "sys/Utf8.h"
#include "tool/entities/AnnotationClasses.h"
#include "tool/entities/AsdkDczEntity.h"
#include "tool/entities/AsdkModusDimEntity.h"
#include "tool/entities/AsdkTmDimEntity.h"
#include "tool/entities/AsdkYcDimEntity.h"
#include "tool/entities/VODimension.h"
#include "tool/entities/VOText.h"
#include "tool/test/AnnotationTestSupport.h"

namespace {

using Filing = AnnotationSession;

// The adjacent literals join into one string whose inner quotes belong to the value. The four Asdk
// rows share it, and appName is compared with it character by character.
const wchar_t* const kAsdkApp =
    L"\"ASDKTOOLAPP\" \"|Product Desc:     A description for your object\" \"|Company:          Your company "
    L"name\" \"|WEB Address:      Your company WEB site address\"";

// Compares the run-time class descriptors with a table, one row for each class, then creates an
// object through the descriptor. The VO rows expect proxy flags 0 and the Asdk rows 1023, a
// difference that the unloading test relies on.
TEST_F(Filing, ClassesAreRegisteredWithTheirFamiliesValues)
{
    struct Row {
        AcRxClass* cls;
        const wchar_t *name, *parent, *dxf, *app;
        int proxyFlags;
    } rows[] = {
        {VOText::desc(), L"VOText", L"AcDbText", L"VX_TEXT", L"VOMyElevDim", 0},
        {VODimension::desc(), L"VODimension", L"AcDbEntity", L"VX_DIMENSION", L"VOMyElevDim", 0},
        {AsdkDczEntity::desc(), L"AsdkDczEntity", L"AcDbEntity", L"VX_DCDIM", kAsdkApp, 1023},
        {AsdkModusDimEntity::desc(), L"AsdkModusDimEntity", L"AcDbEntity", L"VX_MODUSDIM", kAsdkApp, 1023},
        {AsdkTmDimEntity::desc(), L"AsdkTmDimEntity", L"AcDbEntity", L"VX_TMDIM", kAsdkApp, 1023},
        {AsdkYcDimEntity::desc(), L"AsdkYcDimEntity", L"AcDbEntity", L"VX_YCDIM", kAsdkApp, 1023},
    };
    for (const Row& row : rows) {
        // An assertion rather than an expectation, because the next lines dereference the
        // descriptor.
        ASSERT_NE(nullptr, row.cls) << hostsys::toUtf8(row.name);
        EXPECT_STREQ(row.name, row.cls->name());
        EXPECT_STREQ(row.parent, row.cls->myParent()->name());
        EXPECT_STREQ(row.dxf, row.cls->dxfName());
        EXPECT_STREQ(row.app, row.cls->appName());
        EXPECT_EQ(row.proxyFlags, row.cls->proxyFlags());
        // Starts at -1 so that the 0 below shows the call really wrote it.
        int maintenance = -1;
        EXPECT_EQ(25, row.cls->getClassVersion(maintenance));
        EXPECT_EQ(0, maintenance);
        // create() hands over a new object, released here at the end of the pass. Its isA() must
        // be the very descriptor that made it, not an equal one.
        std::unique_ptr<AcRxObject> made(row.cls->create());
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(row.cls, made->isA());
    }
    EXPECT_EQ(1u, AsdkDczEntity::kCurrentVersionNumber);
    VOText text;
    // The cast follows the registered parents, so a VOText passes as an AcDbText but not as its
    // sibling class.
    EXPECT_NE(nullptr, AcDbText::cast(&text));
    EXPECT_EQ(nullptr, VODimension::cast(&text));
    // A second registration of a registered class is no change.
    AcRxClass* before = VOText::gpDesc;
    VOText::rxInit();
    EXPECT_EQ(before, VOText::gpDesc);
}

TEST_F(Filing, AutomationClassIds)
{
    // Writes an id in the usual 8-4-4-4-12 form with capital digits. That is 36 characters and a
    // terminator, which fits the 40 of the buffer.
    auto text = [](const CLSID& id) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", unsigned(id.Data1),
                      unsigned(id.Data2), unsigned(id.Data3), id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3],
                      id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
        return std::string(buf);
    };
    CLSID id{};
    VOText t;
    ASSERT_EQ(Acad::eOk, t.getClassID(&id));
    EXPECT_EQ("81A103C3-1DF6-48B9-A4B1-BB7F9ED8252E", text(id));
    AsdkModusDimEntity m;
    ASSERT_EQ(Acad::eOk, m.getClassID(&id));
    EXPECT_EQ("62F4E672-038B-4567-BF9C-4DA6CB6E9956", text(id));
    AsdkTmDimEntity tm;
    ASSERT_EQ(Acad::eOk, tm.getClassID(&id));
    EXPECT_EQ("F0BB98F3-9A1D-4C39-98A0-A37B4FBCC88A", text(id));
    AsdkYcDimEntity y;
    ASSERT_EQ(Acad::eOk, y.getClassID(&id));
    EXPECT_EQ("50A9B1F7-BC04-4AE3-AC04-5BDCBA8DA016", text(id));
    // The last two classes have no id of their own, so only the status is checked and id is not
    // read again.
    VODimension d;
    EXPECT_NE(Acad::eOk, d.getClassID(&id)) << "the host's default";
    AsdkDczEntity z;
    EXPECT_NE(Acad::eOk, z.getClassID(&id));
}

// Each class with every filed field away from its default.
VOText* BusyText(AcDbObjectId style)
{
    VOText* t = new VOText();
    // The text holds a markup pair on purpose, to show that the marks are filed as typed. Like the
    // other builders, this one returns a new object that the caller owns.
    t->set(AcGePoint3d(1, 2, 3), L"ab^Lcd^L", 0.5, 5, 2.5, style, 1);
    t->setScale(3.0);
    return t;
}

VODimension* BusyDimension()
{
    VODimension* d = new VODimension();
    // Two chain points make the record carry a count of two and two points, which the layout test
    // expects near its end.
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(10, 0, 0));
    pts.append(AcGePoint3d(25, 0, 0));
    d->set(AcDbObjectId::kNull, AcGePoint3d(0, 0, 0), AcGePoint3d(40, 0, 0), AcGePoint3d(5, -8, 0), 50.0, 3, pts);
    d->setDimType(1);
    return d;
}

AsdkDczEntity* BusyAxis()
{
    // The shortest record of the six, with two points and a scale, which is why the version test
    // builds its by hand from this class.
    AsdkDczEntity* a = new AsdkDczEntity();
    a->setStartPoint(AcGePoint3d(1, 2, 0));
    a->setEndPoint(AcGePoint3d(60, 2, 0));
    a->setScale(2.5);
    return a;
}

AsdkModusDimEntity* BusyNote(AcDbObjectId style)
{
    AsdkModusDimEntity* n = new AsdkModusDimEntity();
    n->setFirstPt(AcGePoint3d(0, 0, 0));
    n->setSecondPt(AcGePoint3d(10, 10, 0));
    n->setThirdPt(AcGePoint3d(40, 10, 0));
    n->setScale(2.0);
    n->setStyleId(style);
    n->setTextColorIndex(3);
    n->setDimType(1);
    // Two lines go in, yet the record has a single string for them, as the layout test shows.
    CStringArray lines;
    lines.Add(L"素土夯实");
    lines.Add(L"C15 垫层");
    n->setContents(lines);
    n->ResetTextPoint();
    n->setTextHeight(4.0);
    return n;
}

AsdkTmDimEntity* BusyTitle(AcDbObjectId style)
{
    AsdkTmDimEntity* t = new AsdkTmDimEntity();
    t->setStyleId(style);
    t->setScaleStyleId(style);
    t->setXs(0.4);
    t->setContent(L"总平面图");
    t->setScaleContent(L"1:500");
    t->setScale(5.0);
    t->setTextHeight(7.0);
    t->setScaleTextHeight(3.5);
    t->setPosition(AcGePoint3d(100, 50, 0));
    t->setShowScale(0);
    // The type and the text colour are set although the record lacks them, so that the filing test
    // can see them fall back to 0 and 7.
    t->setDimType(1);
    t->setTextColorIndex(2);
    return t;
}

AsdkYcDimEntity* BusyLeader(AcDbObjectId style)
{
    AsdkYcDimEntity* y = new AsdkYcDimEntity();
    y->setSecondPt(AcGePoint3d(10, 10, 0));
    y->setThirdPt(AcGePoint3d(50, 10, 0));
    // The two extra points end the filed record, after their count. The layout test counts on
    // there being exactly two.
    y->addOtherPt(AcGePoint3d(0, 0, 0));
    y->addOtherPt(AcGePoint3d(3, -4, 0));
    y->setStyleId(style);
    y->setScale(2.0);
    y->setXs(0.5);
    y->setTextHeight(3.5);
    y->setJtHeight(2.0);
    y->setJtType(2);
    y->setDimType(1);
    y->setTextColorIndex(4);
    y->setTopContent(L"上文字");
    y->setBottomContent(L"下文字");
    y->RsetTextPoint();
    return y;
}

// Every filed value of each class as one text, for comparing two objects.
std::string Describe(const AcGePoint3d& p)
{
    // std::to_string writes six decimals, so (1, 2, 3) becomes "1.000000,2.000000,3.000000;" and a
    // difference far below a millionth does not show.
    return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + ";";
}

// Reads the text back through its getters. Of the style only whether it is null goes in, so two
// different styles would compare equal here.
std::string Values(VOText& t)
{
    AcGePoint3d a;
    t.getAlignmentPoint(a);
    double h;
    t.height(h);
    short mode;
    t.allMode(mode);
    AcDbObjectId style;
    t.textstyle(style);
    int back;
    t.getScreenBack(back);
    // The string returned is the caller's to release, and the deleter does it with free.
    std::unique_ptr<ACHAR, decltype(&free)> text(t.textString(), &free);
    return Describe(a) + hostsys::toUtf8(text.get()) + std::to_string(t.rotation()) + std::to_string(h) +
           std::to_string(mode) + std::to_string(style.isNull()) + std::to_string(back) + std::to_string(t.getScale());
}

std::string Values(VODimension& d)
{
    AcGePoint3d tp;
    d.getTextPoint(tp);
    short unit, type;
    d.getUnit(unit);
    d.getDimType(type);
    std::string s = Describe(d.firstPoint()) + Describe(d.secondPoint()) + Describe(tp) + std::to_string(d.scale()) +
                    std::to_string(unit) + std::to_string(type);
    // The points come last and one by one, so a lost or extra chain point changes the text as much
    // as a moved one.
    for (const AcGePoint3d& p : d.chainPoints()) s += Describe(p);
    return s;
}

std::string Values(AsdkDczEntity& a)
{
    return Describe(a.getStartPoint()) + Describe(a.getEndPoint()) + std::to_string(a.getScale());
}

std::string Values(AsdkModusDimEntity& n)
{
    // The four points include the text point, which the record files beside the three that define
    // the note.
    return Describe(n.getFirstPt()) + Describe(n.getSecondPt()) + Describe(n.getThirdPt()) +
           Describe(n.getTextPoint()) + std::to_string(n.getScale()) + std::to_string(n.getDimType()) +
           std::to_string(n.getStyleId().isNull()) + std::to_string(n.getTextHeight()) +
           std::to_string(n.getTextColorIndex()) + hostsys::toUtf8(n.getContent().GetString());
}

std::string Values(AsdkTmDimEntity& t)
{
    // The bars keep neighbouring strings apart: without them "ab" and "c" would read the same as
    // "a" and "bc". Type and colour belong here although they are not filed, so the filing test
    // has to level them first.
    return Describe(t.getPosition()) + Describe(t.getScalePosition()) + std::to_string(t.getScale()) +
           std::to_string(t.getXS()) + std::to_string(t.getTextHeight()) + std::to_string(t.getScaleTextHeight()) +
           std::to_string(t.getShowScale()) + std::to_string(t.getStyleId().isNull()) +
           std::to_string(t.getScaleStyleId().isNull()) + hostsys::toUtf8(t.getContent().GetString()) + "|" +
           hostsys::toUtf8(t.getScaleContent().GetString()) + "|" + std::to_string(t.getDimType()) +
           std::to_string(t.getTextColorIndex());
}

std::string Values(AsdkYcDimEntity& y)
{
    // Covers both text points and both strings, then the extra points, whose number is not written
    // but shows in the length of the text.
    std::string s = Describe(y.getSecondPt()) + Describe(y.getThirdPt()) + Describe(y.getTopTextPoint()) +
                    Describe(y.getBottomTextPoint()) + std::to_string(y.getScale()) + std::to_string(y.getXs()) +
                    std::to_string(y.getTextHeight()) + std::to_string(y.getJtHeight()) +
                    std::to_string(y.getJtType()) + std::to_string(y.getDimType()) +
                    std::to_string(y.getTextColorIndex()) + std::to_string(y.getStyleId().isNull()) +
                    hostsys::toUtf8(y.getTopContent().GetString()) + "|" +
                    hostsys::toUtf8(y.getBottomContent().GetString());
    for (const AcGePoint3d& p : y.getOtherPts()) s += Describe(p);
    return s;
}

template <class T>
void ExpectDwgCopyKeepsEverything(T* pBusy, const char* what)
{
    // Takes the object over from the builder, so it is released even when an assertion leaves
    // early.
    std::unique_ptr<T> busy(pBusy);
    T fresh;
    // A copy that read nothing would look like a fresh object. The check that the two differ keeps
    // the comparison below from passing on such a copy.
    ASSERT_NE(Values(fresh), Values(*busy)) << what << ": every field away from its default";
    std::unique_ptr<T> copy = DwgCopy(*busy);
    EXPECT_EQ(Values(*busy), Values(*copy)) << what;
    // A copy owns its own strings and pieces.
    T assigned;
    assigned = *busy;
    // The source is destroyed before the comparison, so a string or piece still shared with it
    // would show up. The DWG copy stands in as the reference from here on.
    busy.reset();
    EXPECT_EQ(Values(*copy), Values(assigned)) << what;
}

TEST_F(Filing, DwgRecordKeepsEveryFiledField)
{
    const AcDbObjectId style = acdbHostApplicationServices()->workingDatabase()->textstyle();
    // Five classes go through the common check. The title would fail it on the two values its
    // record leaves out, so it is handled apart.
    ExpectDwgCopyKeepsEverything(BusyText(style), "text");
    ExpectDwgCopyKeepsEverything(BusyDimension(), "dimension");
    ExpectDwgCopyKeepsEverything(BusyAxis(), "axis");
    ExpectDwgCopyKeepsEverything(BusyNote(style), "note");
    ExpectDwgCopyKeepsEverything(BusyLeader(style), "leader");
    // The title files neither its type nor its text colour.
    std::unique_ptr<AsdkTmDimEntity> title(BusyTitle(style));
    std::unique_ptr<AsdkTmDimEntity> copy = DwgCopy(*title);
    // The builder set type 1 and colour 2; the copy shows 0 and 7, the values of a new object.
    EXPECT_EQ(0, copy->getDimType());
    EXPECT_EQ(7, copy->getTextColorIndex());
    // With the two unfiled values brought to the defaults, the full comparison covers the
    // remaining fields.
    title->setDimType(0);
    title->setTextColorIndex(7);
    EXPECT_EQ(Values(*title), Values(*copy));
}

// Pins the kind and order of the filed values, not their contents. A field moved, added or given
// another width would break drawings already saved, even if writing and reading still agreed with
// each other.
TEST_F(Filing, RecordLayoutsFollowTheFieldOrder)
{
    using K = AcDbDwgMemoryFiler;
    // Returns the kinds an entity writes after the host entity level: it files the whole object,
    // files the base part alone and drops that many from the front. skip drops as many again from
    // the back, for a trailing part that is not of interest. The axis leaves four kinds.
    auto tail = [](const AcDbEntity& e, size_t skip) {
        AcDbDwgMemoryFiler filer;
        e.dwgOutFields(&filer);
        std::vector<K::Kind> kinds = filer.kinds();
        AcDbDwgMemoryFiler head;
        // The qualified call goes round the override and writes only the part of the base class.
        e.AcDbEntity::dwgOutFields(&head);
        kinds.erase(kinds.begin(), kinds.begin() + head.kinds().size());
        if (skip) kinds.resize(kinds.size() - skip);
        return kinds;
    };
    std::unique_ptr<AsdkDczEntity> axis(BusyAxis());
    EXPECT_EQ((std::vector<K::Kind>{K::kUInt32, K::kPoint3d, K::kPoint3d, K::kDouble}), tail(*axis, 0));
    // A null style does not shorten the record; its id is still written, so both pointer kinds
    // appear here.
    std::unique_ptr<AsdkTmDimEntity> title(BusyTitle(AcDbObjectId::kNull));
    EXPECT_EQ(
        (std::vector<K::Kind>{K::kUInt32, K::kDouble, K::kDouble, K::kSoftPointerId, K::kSoftPointerId, K::kString,
                              K::kString, K::kDouble, K::kDouble, K::kPoint3d, K::kPoint3d, K::kBoolean}),
        tail(*title, 0));
    std::unique_ptr<AsdkModusDimEntity> note(BusyNote(AcDbObjectId::kNull));
    EXPECT_EQ((std::vector<K::Kind>{K::kUInt32, K::kDouble, K::kPoint3d, K::kPoint3d, K::kPoint3d, K::kPoint3d,
                                    K::kInt16, K::kSoftPointerId, K::kDouble, K::kInt16, K::kString}),
              tail(*note, 0));
    std::unique_ptr<VODimension> dim(BusyDimension());
    // After the scale come the unit and the number of chain points, then the two points and, last,
    // the type. The type stands at the end because version 1 did without it.
    EXPECT_EQ((std::vector<K::Kind>{K::kUInt16, K::kPoint3d, K::kPoint3d, K::kPoint3d, K::kDouble, K::kInt16, K::kInt16,
                                    K::kPoint3d, K::kPoint3d, K::kInt16}),
              tail(*dim, 0));
    std::unique_ptr<AsdkYcDimEntity> leader(BusyLeader(AcDbObjectId::kNull));
    // The last Int16 is the number of extra points, followed by the two that BusyLeader added.
    EXPECT_EQ((std::vector<K::Kind>{K::kUInt32, K::kInt16, K::kDouble, K::kDouble, K::kPoint3d, K::kPoint3d,
                                    K::kPoint3d, K::kPoint3d, K::kSoftPointerId, K::kDouble, K::kInt16, K::kInt16,
                                    K::kDouble, K::kString, K::kString, K::kInt16, K::kPoint3d, K::kPoint3d}),
              tail(*leader, 0));
    // The text's own fields, then the shadow text's complete filing.
    std::unique_ptr<VOText> text(BusyText(AcDbObjectId::kNull));
    // The shadow is filed alone to learn how many kinds it takes, and that number is cut from the
    // end of the text's record.
    AcDbDwgMemoryFiler shadow;
    text->shadowText()->dwgOutFields(&shadow);
    const std::vector<K::Kind> own = tail(*text, shadow.kinds().size());
    EXPECT_EQ((std::vector<K::Kind>{K::kUInt16, K::kDouble, K::kPoint3d, K::kString, K::kSoftPointerId, K::kDouble,
                                    K::kDouble, K::kInt16, K::kBoolean}),
              own);
}

// The host entity level followed by what the test writes.
template <class T>
Acad::ErrorStatus ReadRecord(T& target, const std::function<void(AcDbDwgFiler&)>& write,
                             AcDbDwgMemoryFiler::Kind* next = nullptr)
{
    // A default object supplies a valid entity level, so the target's reading reaches the part
    // under test and the outcome depends on what write adds.
    T source;
    AcDbDwgMemoryFiler filer;
    source.AcDbEntity::dwgOutFields(&filer);
    write(filer);
    filer.rewind();
    const Acad::ErrorStatus es = target.dwgInFields(&filer);
    // Reports the first value left unread, or -1 at the end of the record. This shows where a
    // reader stopped, which the status alone does not tell.
    if (next) *next = filer.atEnd() ? AcDbDwgMemoryFiler::Kind(-1) : filer.peekKind();
    return es;
}

TEST_F(Filing, VersionsOnFile)
{
    // An Asdk record of version 2 asks to be a proxy and reads nothing beyond the version.
    AsdkDczEntity axis;
    AcDbDwgMemoryFiler::Kind next;
    EXPECT_EQ(Acad::eMakeMeProxy, ReadRecord(
                                      axis,
                                      [](AcDbDwgFiler& f) {
                                          f.writeUInt32(2);
                                          // This value is there to be left alone. The filer still
                                          // pointing at a double proves that reading ended right
                                          // after the version.
                                          f.writeDouble(42);
                                      },
                                      &next));
    EXPECT_EQ(AcDbDwgMemoryFiler::kDouble, next);
    // Version 0 reads like version 1.
    EXPECT_EQ(Acad::eOk, ReadRecord(axis, [](AcDbDwgFiler& f) {
                  // The same object is used again after the refusal above, so a refused record
                  // must not hinder a later good one.
                  f.writeUInt32(0);
                  f.writePoint3d(AcGePoint3d(1, 1, 0));
                  f.writePoint3d(AcGePoint3d(9, 1, 0));
                  f.writeDouble(4.0);
              }));
    EXPECT_DOUBLE_EQ(4.0, axis.getScale());
    EXPECT_DOUBLE_EQ(9.0, axis.getEndPoint().x);

    // The text: version 1 has no scale and keeps the current one; 3 is a proxy.
    VOText text;
    // Set before reading, so the 2.0 found afterwards can only be the value that was kept.
    text.setScale(2.0);
    AcDbText shadow;
    EXPECT_EQ(Acad::eOk, ReadRecord(text, [&](AcDbDwgFiler& f) {
                  // A version 1 record goes straight from the version to the point; in the current
                  // layout the scale stands between them.
                  f.writeUInt16(1);
                  f.writePoint3d(AcGePoint3d(5, 6, 0));
                  f.writeString(L"旧");
                  f.writeSoftPointerId(AcDbObjectId::kNull);
                  f.writeDouble(0.25);
                  f.writeDouble(3.5);
                  f.writeInt16(4);
                  f.writeBoolean(1);
                  // The record ends with the complete filing of the shadow text, so a default one
                  // is written to let the reading finish.
                  shadow.dwgOutFields(&f);
              }));
    EXPECT_DOUBLE_EQ(2.0, text.getScale());
    double h = 0;
    text.height(h);
    EXPECT_DOUBLE_EQ(3.5, h);
    // The version alone makes the record, so the reader has to turn it down before looking for
    // more.
    EXPECT_EQ(Acad::eMakeMeProxy, ReadRecord(text, [](AcDbDwgFiler& f) { f.writeUInt16(3); }));

    // The chain: version 1 has no dimension type, version 0 nothing more, 3 is a proxy.
    VODimension dim;
    // A value other than the default of 0, so that keeping it can be told from resetting it.
    dim.setDimType(1);
    EXPECT_EQ(Acad::eOk, ReadRecord(dim, [](AcDbDwgFiler& f) {
                  f.writeUInt16(1);
                  for (int i = 0; i < 3; ++i) f.writePoint3d(AcGePoint3d(i, 0, 0));
                  f.writeDouble(1.0);
                  // First the unit, 2, then the number of chain points, 1, with a single point to
                  // follow.
                  f.writeInt16(2);
                  f.writeInt16(1);
                  f.writePoint3d(AcGePoint3d(0.5, 0, 0));
              }));
    short type = -1;
    dim.getDimType(type);
    EXPECT_EQ(1, type) << "a version-1 record has no type: the current one stays";
    EXPECT_EQ(1, dim.chainPoints().length());
    VODimension fresh;
    // Nothing follows the version, so a reader that went on to the points would meet the end of
    // the record and fail.
    EXPECT_EQ(Acad::eOk, ReadRecord(fresh, [](AcDbDwgFiler& f) { f.writeUInt16(0); }));
    EXPECT_EQ(Acad::eMakeMeProxy, ReadRecord(fresh, [](AcDbDwgFiler& f) { f.writeUInt16(3); }));
}

TEST_F(Filing, DamagedRecordsStopAtTheFilersError)
{
    const AcDbObjectId style = acdbHostApplicationServices()->workingDatabase()->textstyle();
    std::vector<std::unique_ptr<AcDbEntity>> busy;
    busy.emplace_back(BusyText(style));
    busy.emplace_back(BusyDimension());
    busy.emplace_back(BusyAxis());
    busy.emplace_back(BusyNote(style));
    busy.emplace_back(BusyTitle(style));
    busy.emplace_back(BusyLeader(style));
    // Cuts the record of each class at many lengths and reads each stump into a new object.
    // Reading must report an error wherever the cut falls, also inside the host entity level.
    for (const auto& entity : busy) {
        AcDbDwgMemoryFiler whole;
        entity->dwgOutFields(&whole);
        const std::vector<std::uint8_t>& bytes = whole.buffer();
        // The step of 5 keeps the run short while the cuts still fall both between and inside
        // values. The bound leaves out the whole record: 23 bytes are cut at 0, 5, 10, 15 and 20.
        for (size_t cut = 0; cut + 1 < bytes.size(); cut += 5) {
            AcDbDwgMemoryFiler part(bytes.data(), cut, AcDb::kFileFiler, nullptr, AcDbDwgMemoryFiler::kSessionIds);
            // A new object for each cut, so nothing read from a shorter stump can help the next
            // one.
            std::unique_ptr<AcDbEntity> back(AcDbEntity::cast(entity->isA()->create()));
            EXPECT_NE(Acad::eOk, back->dwgInFields(&part)) << hostsys::toUtf8(entity->isA()->name()) << " " << cut;
        }
    }
    // A leader count far beyond the record reads what is there and stops.
    AsdkYcDimEntity leader;
    EXPECT_NE(Acad::eOk, ReadRecord(leader, [](AcDbDwgFiler& f) {
                  f.writeUInt32(1);
                  f.writeInt16(0);
                  for (int i = 0; i < 2; ++i) f.writeDouble(1);
                  for (int i = 0; i < 4; ++i) f.writePoint3d(AcGePoint3d::kOrigin);
                  f.writeSoftPointerId(AcDbObjectId::kNull);
                  f.writeDouble(1);
                  f.writeInt16(0);
                  f.writeInt16(0);
                  f.writeDouble(1);
                  f.writeString(L"");
                  f.writeString(L"");
                  // Everything before the count is in order and no point follows it, so the count
                  // alone causes the failure.
                  f.writeInt16(30000);
              }));
    EXPECT_EQ(0, leader.getOtherPts().length()) << "nothing taken over from a damaged record";
}

// The groups the entity writes after the host entity level.
std::vector<std::pair<int, std::string>> OwnGroups(const AcDbEntity& e)
{
    // Works like tail in the layout test: the groups of the base class are counted and that many
    // are skipped in the full output.
    AcDbDxfMemoryFiler all, head;
    e.dxfOutFields(&all);
    e.AcDbEntity::dxfOutFields(&head);
    std::vector<std::pair<int, std::string>> out;
    for (size_t i = head.items().size(); i < all.items().size(); ++i) {
        const resbuf* rb = all.items()[i];
        // The group code decides which member of the value is valid: 100 is a string and 90 a
        // long. Other codes are read as 16-bit integers, which suits the 70 expected here but
        // would not suit text or real groups.
        out.emplace_back(rb->restype, rb->restype == 100  ? hostsys::toUtf8(rb->resval.rstring)
                                      : rb->restype == 90 ? std::to_string(rb->resval.rlong)
                                                          : std::to_string(rb->resval.rint));
    }
    return out;
}

// The DXF form holds no field values, so a drawing that goes through DXF keeps the objects of
// these classes but not their contents. The VO classes write version 2 under group 70, the Asdk
// ones version 1 under group 90.
TEST_F(Filing, DxfCarriesTheMarkerAndVersionOnly)
{
    const AcDbObjectId style = acdbHostApplicationServices()->workingDatabase()->textstyle();
    using G = std::vector<std::pair<int, std::string>>;
    std::unique_ptr<VOText> text(BusyText(style));
    EXPECT_EQ((G{{100, "VOText"}, {70, "2"}}), OwnGroups(*text));
    std::unique_ptr<VODimension> dim(BusyDimension());
    EXPECT_EQ((G{{100, "VODimension"}, {70, "2"}}), OwnGroups(*dim));
    std::unique_ptr<AsdkDczEntity> axis(BusyAxis());
    EXPECT_EQ((G{{100, "AsdkDczEntity"}, {90, "1"}}), OwnGroups(*axis));
    std::unique_ptr<AsdkModusDimEntity> note(BusyNote(style));
    EXPECT_EQ((G{{100, "AsdkModusDimEntity"}, {90, "1"}}), OwnGroups(*note));
    std::unique_ptr<AsdkTmDimEntity> title(BusyTitle(style));
    EXPECT_EQ((G{{100, "AsdkTmDimEntity"}, {90, "1"}}), OwnGroups(*title));
    std::unique_ptr<AsdkYcDimEntity> leader(BusyLeader(style));
    EXPECT_EQ((G{{100, "AsdkYcDimEntity"}, {90, "1"}}), OwnGroups(*leader));

    // Read back, each comes with the default values of its own fields.
    auto dxfCopy = [](const AcDbEntity& e, Acad::ErrorStatus& es) {
        // Writes the entity, goes back to the start and reads into a new object of the same class.
        // The status comes out through es and the copy is returned whatever it says.
        AcDbDxfMemoryFiler filer;
        e.dxfOutFields(&filer);
        filer.rewind();
        std::unique_ptr<AcDbEntity> back(AcDbEntity::cast(e.isA()->create()));
        es = back->dxfInFields(&filer);
        return back;
    };
    Acad::ErrorStatus es;
    auto backText = dxfCopy(*text, es);
    EXPECT_EQ(Acad::eOk, es);
    VOText freshText;
    // The source was filled with other values, so equality with a fresh object shows that none of
    // them travelled.
    EXPECT_EQ(Values(freshText), Values(*VOText::cast(backText.get())));
    auto backLeader = dxfCopy(*leader, es);
    EXPECT_EQ(Acad::eOk, es);
    AsdkYcDimEntity freshLeader;
    EXPECT_EQ(Values(freshLeader), Values(*AsdkYcDimEntity::cast(backLeader.get())));
    auto backDim = dxfCopy(*dim, es);
    EXPECT_EQ(Acad::eOk, es);
    VODimension freshDim;
    EXPECT_EQ(Values(freshDim), Values(*VODimension::cast(backDim.get())));
}

// DXF groups after the host entity level of a default object of the class, as another writer left them.
template <class T>
Acad::ErrorStatus ReadDxf(T& target, const std::function<void(AcDbDxfFiler&)>& write, std::string* error = nullptr)
{
    // As in ReadRecord, a default object provides the host entity level and write adds the class's
    // own groups.
    T source;
    AcDbDxfMemoryFiler filer;
    source.AcDbEntity::dxfOutFields(&filer);
    write(filer);
    filer.rewind();
    const Acad::ErrorStatus es = target.dxfInFields(&filer);
    // The text is fetched on success too; the tests look at it after a refusal, to tell a wrong
    // group from other errors.
    if (error) *error = hostsys::toUtf8(filer.errorMessage());
    return es;
}

TEST_F(Filing, DxfVersionGroups)
{
    VOText text;
    // Version 3 is above the 2 that the class writes, so the object asks to become a proxy.
    EXPECT_EQ(Acad::eMakeMeProxy, ReadDxf(text, [](AcDbDxfFiler& f) {
                  f.writeString(AcDb::kDxfSubclass, L"VOText");
                  f.writeInt16(AcDb::kDxfInt16, 3);
              }));
    std::string error;
    EXPECT_NE(Acad::eOk, ReadDxf(
                             text,
                             [](AcDbDxfFiler& f) {
                                 f.writeString(AcDb::kDxfSubclass, L"VOText");
                                 // The value is a good version but stands under code 71, so it is
                                 // the group code that is refused.
                                 f.writeInt16(AcDb::DxfCode(71), 2);
                             },
                             &error));
    EXPECT_EQ("nError: expected object version group code 70", error);

    AsdkTmDimEntity title;
    EXPECT_EQ(Acad::eMakeMeProxy, ReadDxf(title, [](AcDbDxfFiler& f) {
                  f.writeString(AcDb::kDxfSubclass, L"AsdkTmDimEntity");
                  f.writeInt32(AcDb::kDxfInt32, 2);
              }));
    // The same object accepts version 1 after turning down version 2.
    EXPECT_EQ(Acad::eOk, ReadDxf(title, [](AcDbDxfFiler& f) {
                  f.writeString(AcDb::kDxfSubclass, L"AsdkTmDimEntity");
                  f.writeInt32(AcDb::kDxfInt32, 1);
              }));
    EXPECT_NE(Acad::eOk, ReadDxf(
                             title,
                             [](AcDbDxfFiler& f) {
                                 f.writeString(AcDb::kDxfSubclass, L"AsdkTmDimEntity");
                                 // The Asdk classes look for their version under 90, so the 70
                                 // that serves the VO classes is an error here.
                                 f.writeInt16(AcDb::kDxfInt16, 1);
                             },
                             &error));
    EXPECT_EQ("\nError: expected group code 90 (version #)", error);
}

// Moves grip 0 of each class by nothing and compares the filed bytes before and after. Bytes take
// in the host entity level as well, which Values leaves out.
TEST_F(Filing, ZeroGripOffsetMovesNothing)
{
    const AcDbObjectId style = acdbHostApplicationServices()->workingDatabase()->textstyle();
    std::vector<std::unique_ptr<AcDbEntity>> busy;
    busy.emplace_back(BusyText(style));
    busy.emplace_back(BusyDimension());
    busy.emplace_back(BusyAxis());
    busy.emplace_back(BusyNote(style));
    busy.emplace_back(BusyTitle(style));
    busy.emplace_back(BusyLeader(style));
    for (const auto& entity : busy) {
        AcDbDwgMemoryFiler before, after;
        entity->dwgOutFields(&before);
        AcDbIntArray indices;
        indices.append(0);
        // The status is compared by its number, the same for all six classes, so a class that
        // answered eOk would fail here.
        EXPECT_EQ(Acad::ErrorStatus(157), entity->moveGripPointsAt(indices, AcGeVector3d(0, 0, 0)))
            << hostsys::toUtf8(entity->isA()->name());
        entity->dwgOutFields(&after);
        EXPECT_EQ(before.buffer(), after.buffer());
    }
}

// The module unloaded with one of each in the drawing: proxies keep them; back, they read as themselves.
TEST_F(Filing, UnloadingKeepsTheEntitiesAsProxies)
{
    const AcDbObjectId style = acdbHostApplicationServices()->workingDatabase()->textstyle();
    // The order matters further down: the first two are the VO classes with the tighter proxy
    // flags, and positions 0 and 5 pick the text and the leader for comparison.
    std::vector<AcDbEntity*> made = {BusyText(style), BusyDimension(),  BusyAxis(),
                                     BusyNote(style), BusyTitle(style), BusyLeader(style)};
    std::vector<AcDbHandle> handles;
    std::vector<std::string> before;
    for (AcDbEntity* e : made) {
        before.push_back(hostsys::toUtf8(e->isA()->name()));
        // The drawing holds the objects from here on. Handles are kept instead of ids because they
        // are stored in the file and find the same objects again in another database.
        handles.push_back(Append(e).handle());
    }
    UnregisterAnnotationClasses();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    for (size_t i = 0; i < handles.size(); ++i) {
        AcDbObjectId id;
        ASSERT_EQ(Acad::eOk, db->getAcDbObjectId(id, false, handles[i]));
        // The pointer closes the proxy at the end of each pass, which leaves it free to be opened
        // for writing in the next loop.
        AcDbObjectPointer<AcDbProxyEntity> proxy(id, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, proxy.openStatus()) << before[i];
        EXPECT_EQ(before[i], hostsys::toUtf8(proxy->originalClassName()));
    }
    // VO proxies allow no operation, Asdk ones every one.
    for (size_t i = 0; i < handles.size(); ++i) {
        AcDbObjectId id;
        db->getAcDbObjectId(id, false, handles[i]);
        AcDbObjectPointer<AcDbProxyEntity> proxy(id, AcDb::kForWrite);
        ASSERT_EQ(Acad::eOk, proxy.openStatus());
        // The identity matrix would change nothing even where it is allowed, so the saved data
        // stays as it was. The first two answers follow from proxy flags 0, the others from 1023.
        EXPECT_EQ(i < 2 ? Acad::eNotAllowedForThisProxy : Acad::eOk, proxy->transformBy(AcGeMatrix3d::kIdentity))
            << before[i];
    }
    const std::wstring path = hostsys::fromUtf8((m_root / "unloaded.dwg").string());
    // Saved while the classes are away, so the file is written from what the proxies hold.
    ASSERT_EQ(Acad::eOk, db->saveAs(path.c_str(), false));
    // The classes must be back before the file is read, or the entities would come in as proxies
    // again.
    RegisterAnnotationClasses();
    // Built without default contents, as a database that is to be filled by readDwgFile has to be.
    AcDbDatabase back(false, true);
    ASSERT_EQ(Acad::eOk, back.readDwgFile(path.c_str()));
    for (size_t i = 0; i < handles.size(); ++i) {
        AcDbObjectId id;
        ASSERT_EQ(Acad::eOk, back.getAcDbObjectId(id, false, handles[i]));
        AcDbEntity* pEnt = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(pEnt, id, AcDb::kForRead));
        EXPECT_EQ(before[i], hostsys::toUtf8(pEnt->isA()->name()));
        std::string values;
        // Stays empty for the other four classes, for which the class name is the only check.
        if (VOText* t = VOText::cast(pEnt)) values = Values(*t);
        if (AsdkYcDimEntity* y = AsdkYcDimEntity::cast(pEnt)) values = Values(*y);
        // The values were copied into a string first, since the entity may not be used after
        // close.
        pEnt->close();
        if (i == 0) {
            std::unique_ptr<VOText> ref(BusyText(style));
            // Twenty characters are "1.000000,2.000000,3.", so this covers the x and y of the
            // alignment point and the whole part of its z.
            EXPECT_EQ(Values(*ref).substr(0, 20), values.substr(0, 20));
        }
        if (i == 5) {
            std::unique_ptr<AsdkYcDimEntity> ref(BusyLeader(style));
            // The leader is compared in full, with both strings and the extra points.
            EXPECT_EQ(Values(*ref), values);
        }
    }
}

}  // namespace
