// Every host entity kind: registered under its DXF name, copied through the binary filer and read back from
// its own exchange-format groups with every field kept; transformBy and explode where the platform has them.
#include "db/AcDbDxfMemoryFiler.h"
#include "db/AcDbEntities.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "testsupport/DbFixture.h"
#include "testsupport/SuiteTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using AcGe::kPi;

// Reads the entity's own groups into a new object of its class.
std::unique_ptr<AcDbEntity> readBack(const AcDbEntity* ent, AcDbDatabase* db)
{
    // One filer serves both directions: the entity writes its groups into memory, then a new
    // object reads the same list. Nothing passes through a file, so a difference comes from the
    // entity's own dxfOutFields or dxfInFields or from the filer.
    AcDbDxfMemoryFiler filer(AcDb::kFileFiler, db);
    EXPECT_EQ(Acad::eOk, ent->dxfOutFields(&filer));
    // Writing leaves the filer at the end of the list. Without the rewind the read would not begin
    // at the first group.
    filer.rewind();
    // The new object comes from the runtime class of the source, so one helper covers every kind.
    // It starts with default values, and a field that equals the source afterwards was either read
    // from the groups or already had that value by default.
    std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(ent->isA()->create()));
    // This function returns a value, so the ASSERT macros, which need a void function, cannot be
    // used. A failed creation is recorded here, the read is skipped below, and the caller gets
    // null and must check for it.
    EXPECT_NE(nullptr, copy);
    if (copy) {
        EXPECT_EQ(Acad::eOk, copy->dxfInFields(&filer)) << suite::Utf8(filer.errorMessage());
    }
    return copy;
}

// One row of the table that the EntityKinds tests loop over. The make function returns a new
// entity that is in no database, so the caller owns it and must delete it; the tests do so with
// unique_ptr. The block id is passed to every factory, though only the block reference needs it.
struct Kind {
    // Shown through SCOPED_TRACE when a check fails. The DXF name would not be enough there, since
    // seven kinds share DIMENSION and two share POLYLINE.
    const char* name;
    const wchar_t* dxfName;
    std::function<AcDbEntity*(AcDbObjectId block)> make;
};

// Builds a closed outline of three segments: an arc (bulge 0.5) whose width grows from 1 to 2, a
// straight side, and a closing arc (bulge -0.25) from (10,5) back to (0,0). The transform and
// explode tests rely on these numbers, so changing a vertex here changes what they expect.
AcDbPolyline* widePolyline()
{
    auto* pl = new AcDbPolyline();
    pl->addVertexAt(0, AcGePoint2d(0, 0), 0.5, 1.0, 2.0);
    pl->addVertexAt(1, AcGePoint2d(10, 0));
    pl->addVertexAt(2, AcGePoint2d(10, 5), -0.25);
    pl->setClosed(true);
    pl->setElevation(3.0);
    return pl;
}

// Builds a hatch with both ways of describing a boundary, a polyline loop with bulges and a loop
// of separate edges, so that a single entity takes filing through both forms.
AcDbHatch* mixedHatch()
{
    auto* h = new AcDbHatch();
    h->setPattern(AcDbHatch::kPreDefined, L"ANSI31");
    h->setPatternAngle(kPi / 4);
    h->setPatternScale(2.0);
    AcGePoint2dArray pts;
    AcGeDoubleArray bulges;
    for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, 10), AcGePoint2d(0, 10)})
        pts.append(p);
    // Two bulges go with four vertices, so the loop is given a bulge list shorter than its vertex
    // list. The 0.3 belongs to the second side, from (10,0) to (10,10).
    bulges.append(0.0);
    bulges.append(0.3);
    h->appendLoop(AcDbHatch::kExternal, pts, bulges);
    // The line runs from (2,2) to (4,2), and the arc about (3,2) with radius 1 returns from (4,2)
    // over (3,3) to (2,2). The spline then leaves (2,2) and comes back to it. Each edge type fills
    // different members of the struct.
    std::vector<AcDbHatchEdge> edges(3);
    edges[0].type = AcDbHatchEdge::kLine;
    edges[0].start.set(2, 2);
    edges[0].end.set(4, 2);
    edges[1].type = AcDbHatchEdge::kCirArc;
    edges[1].center.set(3, 2);
    edges[1].radius = 1;
    edges[1].startAngle = 0;
    edges[1].endAngle = kPi;
    edges[2].type = AcDbHatchEdge::kSpline;
    edges[2].degree = 2;
    // A spline needs control points plus degree plus one knots, here 3 + 2 + 1 = 6. Repeating each
    // end value three times makes the curve start and end exactly on its first and last control
    // points.
    for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) edges[2].knots.append(k);
    for (const AcGePoint2d& p : {AcGePoint2d(2, 2), AcGePoint2d(2, 1), AcGePoint2d(2, 2)})
        edges[2].controlPoints.append(p);
    h->appendLoop(AcDbHatch::kDefault, edges);
    return h;
}

// Returns the sample entities, with values chosen to differ from one another so that a lost or
// exchanged field shows. The order matters: one test picks the 2D polyline as entry 11 and the
// region as entry 19, counted from zero. A row inserted before either of them means changing those
// numbers too.
std::vector<Kind> kinds()
{
    return {
        {"line", L"LINE", [](AcDbObjectId) { return new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)); }},
        {"circle", L"CIRCLE",
         [](AcDbObjectId) { return new AcDbCircle(AcGePoint3d(1, 2, 0), AcGeVector3d(0, 0, 1), 3.5); }},
        {"arc", L"ARC", [](AcDbObjectId) { return new AcDbArc(AcGePoint3d(1, 2, 0), 3.5, 0.25, 2.5); }},
        {"ellipse", L"ELLIPSE",
         [](AcDbObjectId) {
             // The major axis (4,3,0) is 5 long and lies off the coordinate axes; the ratio 0.4
             // makes the minor half-axis 2. The range 0.5 to 4.0 leaves the ellipse open, so both
             // end parameters have to survive.
             return new AcDbEllipse(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 3, 0), 0.4, 0.5, 4.0);
         }},
        {"spline", L"SPLINE",
         [](AcDbObjectId) {
             // The curve is defined by fit points and two end tangents, not by control points and
             // knots, so this row covers the fit data of a spline.
             AcGePoint3dArray fit;
             for (const AcGePoint3d& p :
                  {AcGePoint3d(0, 0, 0), AcGePoint3d(2, 3, 0), AcGePoint3d(5, 1, 0), AcGePoint3d(7, 4, 0)})
                 fit.append(p);
             return new AcDbSpline(fit, AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0));
         }},
        {"ray", L"RAY",
         [](AcDbObjectId) {
             auto* r = new AcDbRay();
             r->setBasePoint(AcGePoint3d(1, 1, 0));
             // This vector is about 1.89 long, not 1. The tests compare the entity with its copy,
             // so whatever direction the object holds must come back the same.
             r->setUnitDir(AcGeVector3d(1, 1.6, 0));
             return r;
         }},
        {"xline", L"XLINE",
         [](AcDbObjectId) {
             auto* r = new AcDbXline();
             r->setBasePoint(AcGePoint3d(1, 1, 0));
             r->setUnitDir(AcGeVector3d(0, 1, 0));
             return r;
         }},
        {"point", L"POINT", [](AcDbObjectId) { return new AcDbPoint(AcGePoint3d(3, 4, 12.5)); }},
        {"face", L"3DFACE",
         [](AcDbObjectId) {
             // One edge flag is false among three that are true, so losing the flags or moving the
             // false one to another edge makes the groups differ.
             return new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 1), AcGePoint3d(0, 1, 1),
                                 true, false, true, true);
         }},
        {"solid", L"SOLID",
         [](AcDbObjectId) {
             // The corners are given in the crossed order of a DXF SOLID, where the third lies
             // opposite the first along the side. These four points therefore describe a plain
             // square and not a bow tie.
             return new AcDbSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(0, 2, 0),
                                  AcGePoint3d(2, 2, 0));
         }},
        {"lightweight polyline", L"LWPOLYLINE", [](AcDbObjectId) { return widePolyline(); }},
        {"2D polyline", L"POLYLINE",
         [](AcDbObjectId) {
             AcGePoint3dArray pts;
             for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(5, 5, 0)})
                 pts.append(p);
             // A single bulge is given for three vertices, so the list is again shorter than the
             // points. It bends the first side, from (0,0) to (5,0).
             AcGeDoubleArray b;
             b.append(0.5);
             return new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 1.5, true, 0.0, 0.0, &b);
         }},
        {"3D polyline", L"POLYLINE",
         [](AcDbObjectId) {
             // Each vertex has its own height (0, 1, 2), so flattening the polyline to one
             // elevation would be noticed.
             AcGePoint3dArray pts;
             for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 1), AcGePoint3d(5, 5, 2)})
                 pts.append(p);
             return new AcDb3dPolyline(AcDb::k3dSimplePoly, pts, true);
         }},
        {"text", L"TEXT",
         [](AcDbObjectId) {
             // The string mixes Chinese and ASCII characters. The insertion point (1,2) and the
             // alignment point (5,5) set below also differ, so an exchange of the two would show.
             auto* t = new AcDbText(AcGePoint3d(1, 2, 0), L"道路红线 A-1", AcDbObjectId::kNull, 2.5, 0.3);
             t->setHorizontalMode(kTextCenter);
             t->setVerticalMode(kTextVertMid);
             t->setAlignmentPoint(AcGePoint3d(5, 5, 0));
             t->setWidthFactor(0.8);
             t->setOblique(0.1);
             return t;
         }},
        {"attribute definition", L"ATTDEF",
         [](AcDbObjectId) {
             // The default value, tag and prompt are three different strings, so none can take the
             // place of another unnoticed.
             auto* a = new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), L"默认", L"TAG1", L"输入名称");
             a->setHeight(3.0);
             // Invisible and constant are separate bits of one flag value in DXF. Setting one and
             // clearing the other checks that they are not mixed up.
             a->setInvisible(true);
             a->setConstant(false);
             a->setFieldLength(12);
             return a;
         }},
        {"attribute", L"ATTRIB",
         [](AcDbObjectId) {
             auto* a = new AcDbAttribute(AcGePoint3d(1, 1, 0), L"值", L"TAG2");
             a->setHeight(2.0);
             return a;
         }},
        {"multiline text", L"MTEXT",
         [](AcDbObjectId) {
             auto* m = new AcDbMText();
             m->setLocation(AcGePoint3d(1, 2, 0));
             // The formatting prefix has 16 characters, so the contents are 316 long. DXF splits
             // MTEXT contents into pieces of 250 characters, which means this text needs more than
             // one group and must be joined again in the right order.
             m->setContents((std::wstring(L"{\\fSimSun;第一行}\\P") + std::wstring(300, L'x')).c_str());
             m->setTextHeight(3.0);
             m->setAttachment(AcDbMText::kBottomLeft);
             m->setRotation(0.5);
             return m;
         }},
        {"block reference", L"INSERT",
         [](AcDbObjectId block) {
             auto* r = new AcDbBlockReference(AcGePoint3d(10, 20, 0), block);
             // The negative x factor makes this a mirrored insert, so the sign has to be kept as
             // well as the size.
             r->setScaleFactors(AcGeScale3d(-2, 2, 2));
             r->setRotation(0.75);
             // The attribute is handed to the reference, and the factory keeps no pointer to it.
             auto* a = new AcDbAttribute(AcGePoint3d(10, 20, 0), L"一号楼", L"NAME");
             r->appendAttribute(a);
             return r;
         }},
        {"hatch", L"HATCH", [](AcDbObjectId) { return mixedHatch(); }},
        {"region", L"REGION",
         [](AcDbObjectId) {
             // A triangle with one bulge per vertex; the 0.5 bends the side from (4,0) to (4,4).
             // The field test further down compares these vertices and bulges directly.
             auto* r = new AcDbRegion();
             AcDbRegion::Loop l;
             for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(4, 4)})
                 l.vertices.append(p);
             for (double b : {0.0, 0.5, 0.0}) l.bulges.append(b);
             r->setLoops({l});
             return r;
         }},
        {"leader", L"LEADER",
         [](AcDbObjectId) {
             auto* l = new AcDbLeader();
             l->appendVertex(AcGePoint3d(0, 0, 0));
             l->appendVertex(AcGePoint3d(5, 5, 0));
             l->appendVertex(AcGePoint3d(9, 5, 0));
             return l;
         }},
        {"aligned dimension", L"DIMENSION",
         [](AcDbObjectId) {
             // In dimension text the mark <> stands for the measured value, so the override adds a
             // unit and keeps the measurement of 10.
             return new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(5, 3, 0), L"<>m");
         }},
        {"rotated dimension", L"DIMENSION",
         [](AcDbObjectId) {
             return new AcDbRotatedDimension(0.5, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 2, 0), AcGePoint3d(5, 3, 0));
         }},
        {"radial dimension", L"DIMENSION",
         [](AcDbObjectId) { return new AcDbRadialDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0), 2.0); }},
        {"diametric dimension", L"DIMENSION",
         [](AcDbObjectId) { return new AcDbDiametricDimension(AcGePoint3d(3, 4, 0), AcGePoint3d(-3, -4, 0), 1.0); }},
        {"3-point angular dimension", L"DIMENSION",
         [](AcDbObjectId) {
             // The angle is given by its vertex at the origin and one point on each leg, with
             // (3,3) placing the dimension arc. The next kind measures the same right angle from
             // two whole lines.
             return new AcDb3PointAngularDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(0, 5, 0),
                                                   AcGePoint3d(3, 3, 0));
         }},
        {"2-line angular dimension", L"DIMENSION",
         [](AcDbObjectId) {
             // The two lines meet at the origin: the first runs along x and the second along y.
             // Two crossing lines form four angles, and the arc point (3,3) selects the one in the
             // first quadrant.
             return new AcDb2LineAngularDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(0, 0, 0),
                                                  AcGePoint3d(0, 5, 0), AcGePoint3d(3, 3, 0));
         }},
        {"ordinate dimension", L"DIMENSION",
         [](AcDbObjectId) { return new AcDbOrdinateDimension(true, AcGePoint3d(7, 3, 0), AcGePoint3d(7, 8, 0)); }},
    };
}

// Adds an empty block definition to the base fixture, so that a block reference has a real record
// to point to.
class EntityKinds : public DbFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, before db() is used for the block table.
        DbFixture::SetUp();
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(Acad::eOk, db()->getBlockTable(table, AcDb::kForWrite));
        auto* rec = new AcDbBlockTableRecord();
        rec->setName(L"B1");
        // Adding the record also fills in m_block, the id that the tests pass to the factories.
        ASSERT_EQ(Acad::eOk, table->add(m_block, rec));
        // Both the record and the table were in use for writing and have to be closed. The block
        // explode test opens this same record for writing later, which would fail if it were still
        // open.
        rec->close();
        table->close();
    }
    AcDbObjectId m_block;
};

TEST_F(EntityKinds, RegisteredUnderTheirExchangeNames)
{
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        // The entity never enters the database, so the test owns it and frees it at the end of
        // each round.
        std::unique_ptr<AcDbEntity> ent(k.make(m_block));
        EXPECT_STREQ(k.dxfName, ent->isA()->dxfName());
        // The class descriptor must be able to create an object by itself, as reading a drawing
        // requires. The cast only checks the type, while the unique_ptr keeps ownership.
        std::unique_ptr<AcRxObject> fresh(ent->isA()->create());
        EXPECT_NE(nullptr, AcDbEntity::cast(fresh.get()));
    }
}

TEST_F(EntityKinds, BinaryCopyKeepsEveryField)
{
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<AcDbEntity> ent(k.make(m_block));
        // A colour other than the default brings a property common to all entities into the
        // comparison, besides those of the particular class.
        ent->setColorIndex(3);
        std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(ent->clone()));
        // A null copy ends the whole test, not just this round, because the comparison below would
        // use the pointer.
        ASSERT_NE(nullptr, copy);
        // Both objects are written out as groups and the results compared, which needs no list of
        // getters per class. Only what a class writes as groups is seen this way. In DXF the codes
        // 5, 330 and 66 are the handle, the owner and the flag for records that follow.
        EXPECT_EQ(DxfGroupsOf(ent.get(), db(), {5, 330, 66}), DxfGroupsOf(copy.get(), db(), {5, 330, 66}));
    }
}

TEST_F(EntityKinds, ExchangeGroupsReadBackUnchanged)
{
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<AcDbEntity> ent(k.make(m_block));
        // Unlike the clone above, this copy is made from the groups alone, so it fails when a
        // class writes a field and does not read it back.
        std::unique_ptr<AcDbEntity> copy = readBack(ent.get(), db());
        ASSERT_NE(nullptr, copy);
        EXPECT_EQ(DxfGroupsOf(ent.get(), db(), {5, 330, 66}), DxfGroupsOf(copy.get(), db(), {5, 330, 66}));
    }
}

TEST_F(EntityKinds, FieldsTheExchangeGroupsDoNotShowSurviveTheBinaryCopy)
{
    // Entry 19 is the region. The cast and the check after it catch a table whose order has
    // changed.
    std::unique_ptr<AcDbEntity> made(kinds()[19].make(m_block));
    auto* region = AcDbRegion::cast(made.get());
    ASSERT_NE(nullptr, region);
    std::unique_ptr<AcDbRegion> copy(AcDbRegion::cast(region->clone()));
    ASSERT_EQ(1u, copy->loops().size());
    // Exact comparison is right here: the clone carries the doubles in binary, without rounding
    // through text.
    EXPECT_EQ(region->loops()[0].vertices, copy->loops()[0].vertices);
    EXPECT_EQ(region->loops()[0].bulges, copy->loops()[0].bulges);

    AcDbAlignedDimension dim(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(5, 3, 0));
    // Three overrides of the dimension style are set on the entity itself, and the clone has to
    // carry each of them.
    dim.setDimscale(100.0);
    dim.setDimdec(2);
    dim.setDimpost(L"<>m");
    std::unique_ptr<AcDbAlignedDimension> dcopy(AcDbAlignedDimension::cast(dim.clone()));
    EXPECT_EQ(100.0, dcopy->dimscale());
    EXPECT_EQ(2, dcopy->dimdec());
    // The returned string is a copy that the caller releases with free, hence the deleter in place
    // of the default delete.
    std::unique_ptr<ACHAR, decltype(&free)> post(dcopy->dimpost(), &free);
    EXPECT_STREQ(L"<>m", post.get());

    // Entry 11 is the 2D polyline, whose vertices are objects of their own and so are counted on
    // the copy.
    std::unique_ptr<AcDbEntity> poly(kinds()[11].make(m_block));
    std::unique_ptr<AcDb2dPolyline> pcopy(AcDb2dPolyline::cast(poly->clone()));
    ASSERT_NE(nullptr, pcopy);
    EXPECT_EQ(3, pcopy->numVertices());
    // Its triangle encloses 12.5, and the bulge of 0.5 on the first side adds a segment of about
    // 4.37. A bulge dropped by the copy would therefore change the area even with all three
    // vertices present.
    double area = 0, expected = 0;
    pcopy->getArea(area);
    AcDb2dPolyline::cast(poly.get())->getArea(expected);
    EXPECT_DOUBLE_EQ(expected, area);
}

TEST(EntityTransforms, MovingAndRotatingKeepsTheShape)
{
    // A quarter turn about (1,0), not about the origin. The centre (2,0) lies one unit to the
    // right of the pivot and lands one unit above it, at (1,1); both angles grow by a quarter
    // turn.
    const AcGeMatrix3d rot = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d(1, 0, 0));
    AcDbArc arc(AcGePoint3d(2, 0, 0), 1.0, 0.0, kPi / 2);
    ASSERT_EQ(Acad::eOk, arc.transformBy(rot));
    EXPECT_TRUE(arc.center().isEqualTo(AcGePoint3d(1, 1, 0)));
    EXPECT_NEAR(kPi / 2, arc.startAngle(), 1e-12);
    EXPECT_NEAR(kPi, arc.endAngle(), 1e-12);

    // Mirroring keeps the arc's points and turns its sense: it runs from the image of the end.
    AcDbArc m(AcGePoint3d(0, 0, 0), 1.0, 0.0, kPi / 2);
    // The arc runs from (1,0) to (0,1). Mirrored in the y axis, these become (-1,0) and (0,1).
    // Arcs run anticlockwise, so the result starts at (0,1) and ends at (-1,0).
    ASSERT_EQ(Acad::eOk, m.transformBy(AcGeMatrix3d::mirroringLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0))));
    AcGePoint3d s, e;
    m.getStartPoint(s);
    m.getEndPoint(e);
    EXPECT_TRUE(s.isEqualTo(AcGePoint3d(0, 1, 0)));
    EXPECT_TRUE(e.isEqualTo(AcGePoint3d(-1, 0, 0)));

    std::unique_ptr<AcDbPolyline> pl(widePolyline());
    double before = 0, after = 0;
    pl->getArea(before);
    // Doubling lengths multiplies the area by four, the start width goes from 1 to 2 and the
    // elevation from 3 to 6. Bulges are ratios and must stay as they are, or the area would not
    // match.
    ASSERT_EQ(Acad::eOk, pl->transformBy(AcGeMatrix3d::scaling(2.0)));
    pl->getArea(after);
    EXPECT_NEAR(4 * before, after, 1e-9);
    double sw = 0, ew = 0;
    pl->getWidthsAt(0, sw, ew);
    EXPECT_DOUBLE_EQ(2.0, sw);
    EXPECT_DOUBLE_EQ(6.0, pl->elevation());
    // Arcs cannot take a non-uniform scale.
    EXPECT_EQ(Acad::eNotApplicable, pl->transformBy(AcGeMatrix3d::scaling(AcGeScale3d(1, 2, 1))));
}

TEST(EntityTransforms, MirroredTextReportsIt)
{
    AcDbText t(AcGePoint3d(1, 0, 0), L"abc", AcDbObjectId::kNull, 2.0, 0.0);
    // Mirroring in the y axis takes the position from (1,0) to (-1,0), and the text records the
    // reversal as a flag.
    ASSERT_EQ(Acad::eOk, t.transformBy(AcGeMatrix3d::mirroringLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0))));
    EXPECT_TRUE(t.isMirroredInX());
    EXPECT_TRUE(t.position().isEqualTo(AcGePoint3d(-1, 0, 0)));
    AcDbText s(AcGePoint3d(0, 0, 0), L"abc", AcDbObjectId::kNull, 2.0, 0.0);
    // A uniform scale goes into the text height: 2 times 3 is 6.
    ASSERT_EQ(Acad::eOk, s.transformBy(AcGeMatrix3d::scaling(3.0)));
    EXPECT_DOUBLE_EQ(6.0, s.height());
}

TEST(EntityTransforms, AlignedTextPositionFollowsTheMetricsModel)
{
    // Three narrow characters at height 2: 3 x 0.7 x 2 = 4.2 wide; centred and middle on (10, 10).
    AcDbText t(AcGePoint3d(0, 0, 0), L"abc", AcDbObjectId::kNull, 2.0, 0.0);
    t.setHorizontalMode(kTextCenter);
    t.setVerticalMode(kTextVertMid);
    t.setAlignmentPoint(AcGePoint3d(10, 10, 0));
    // The position is worked out from the alignment point, so this call comes after both modes and
    // the point are set. Half the width and half the height are taken off: 10 - 2.1 = 7.9 and 10 -
    // 1 = 9.
    ASSERT_EQ(Acad::eOk, t.adjustAlignment());
    EXPECT_TRUE(t.position().isEqualTo(AcGePoint3d(10 - 2.1, 9, 0)));
    AcDbExtents ext;
    ASSERT_EQ(Acad::eOk, t.getGeomExtents(ext));
    EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(7.9, 9, 0)));
    EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(12.1, 11, 0)));
}

TEST(EntityExplode, PolylineGivesLinesAndArcsWithItsProperties)
{
    std::unique_ptr<AcDbPolyline> pl(widePolyline());
    pl->setColorIndex(5);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(Acad::eOk, pl->explode(pieces));
    // The closing side counts as a segment, so three vertices give three pieces: arc, line, arc.
    ASSERT_EQ(3, pieces.length());
    double total = 0;
    int arcs = 0;
    for (void* p : pieces) {
        // The array holds plain pointers to new objects that belong to the caller. Each is taken
        // over here and freed at the end of its round.
        std::unique_ptr<AcDbCurve> c(static_cast<AcDbCurve*>(p));
        EXPECT_EQ(5, c->colorIndex());
        double end = 0, len = 0;
        c->getEndParam(end);
        // The distance at the end parameter is the full length of the piece. The sum has to equal
        // the length of the polyline, which shows that the arcs kept their bulge.
        c->getDistAtParam(end, len);
        total += len;
        arcs += AcDbArc::cast(c.get()) ? 1 : 0;
    }
    double end = 0, len = 0;
    pl->getEndParam(end);
    pl->getDistAtParam(end, len);
    EXPECT_NEAR(len, total, 1e-9);
    EXPECT_EQ(2, arcs);
}

TEST(EntityExplode, BothPolylineKindsGivePiecesWithTheirNormalAndThickness)
{
    // A line and a half circle in the plane of a normal turned over, at thickness 2.
    const AcGeVector3d normal(0, 0, -1);
    // The half circle spans (4,0) to (6,0), so its radius is 1. Both factories describe the same
    // shape, and the same checks can run on either class.
    auto lightweight = [&]() -> AcDbCurve* {
        auto* pl = new AcDbPolyline();
        pl->addVertexAt(0, AcGePoint2d(0, 0));
        pl->addVertexAt(1, AcGePoint2d(4, 0), 1.0);
        pl->addVertexAt(2, AcGePoint2d(6, 0));
        pl->setNormal(normal);
        pl->setThickness(2.0);
        return pl;
    };
    auto heavy = [&]() -> AcDbCurve* {
        AcGePoint3dArray pts;
        pts.append(AcGePoint3d(0, 0, 0));
        pts.append(AcGePoint3d(4, 0, 0));
        pts.append(AcGePoint3d(6, 0, 0));
        AcGeDoubleArray bulges;
        bulges.append(0.0);
        bulges.append(1.0);
        // The polyline is open, so no segment leaves the last vertex and its bulge is just a
        // filler.
        bulges.append(0.0);
        auto* pl = new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 0.0, false, 0.0, 0.0, &bulges);
        pl->setNormal(normal);
        pl->setThickness(2.0);
        return pl;
    };
    const struct {
        const char* kind;
        std::function<AcDbCurve*()> make;
    } kinds[] = {{"lightweight", lightweight}, {"2D", heavy}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        std::unique_ptr<AcDbCurve> pl(kind.make());
        AcDbVoidPtrArray pieces;
        ASSERT_EQ(Acad::eOk, pl->explode(pieces));
        ASSERT_EQ(2, pieces.length());
        // Pieces come in vertex order, the line first. A piece of another class makes the cast
        // return null, which the assertion below reports before anything is used.
        std::unique_ptr<AcDbLine> line(AcDbLine::cast(static_cast<AcRxObject*>(pieces[0])));
        std::unique_ptr<AcDbArc> arc(AcDbArc::cast(static_cast<AcRxObject*>(pieces[1])));
        ASSERT_TRUE(line && arc);
        EXPECT_TRUE(line->normal().isEqualTo(normal));
        EXPECT_EQ(2.0, line->thickness());
        EXPECT_TRUE(arc->normal().isEqualTo(normal));
        EXPECT_EQ(2.0, arc->thickness());
        // An arc may pass through angle zero, with its end angle below its start angle. From pi to
        // 0, for example, the difference is -pi, and adding a full turn gives the half circle.
        EXPECT_NEAR(AcGe::kPi,
                    arc->endAngle() - arc->startAngle() + (arc->endAngle() < arc->startAngle() ? 2 * AcGe::kPi : 0),
                    1e-12);
    }
}

TEST_F(EntityKinds, BlockReferenceExplodesIntoTheTransformedDefinition)
{
    AcDbBlockTableRecord* rec = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(rec, m_block, AcDb::kForWrite));
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    ASSERT_EQ(Acad::eOk, rec->appendAcDbEntity(line));
    // Once appended, the line belongs to the database and is closed, not deleted. The record is
    // closed too, so that the definition is free to be opened when the reference explodes.
    line->close();
    rec->close();
    AcDbBlockReference ref(AcGePoint3d(10, 0, 0), m_block);
    ref.setRotation(kPi / 2);
    ref.setScaleFactors(AcGeScale3d(2, 2, 2));
    ref.appendAttribute(new AcDbAttribute(AcGePoint3d(10, 0, 0), L"x", L"T"));
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(Acad::eOk, ref.explode(pieces));
    // One piece comes from the definition and one from the attribute, in that order.
    ASSERT_EQ(2, pieces.length());
    std::unique_ptr<AcDbLine> l(AcDbLine::cast(static_cast<AcDbEntity*>(pieces[0])));
    std::unique_ptr<AcDbText> t(AcDbText::cast(static_cast<AcDbEntity*>(pieces[1])));
    ASSERT_NE(nullptr, l);
    ASSERT_NE(nullptr, t);
    // The line start, at the block's origin, lands on the insertion point. The end (1,0) is scaled
    // to (2,0), turned to (0,2) and then moved to (10,2); scaling and turning come before the
    // move.
    EXPECT_TRUE(l->startPoint().isEqualTo(AcGePoint3d(10, 0, 0)));
    EXPECT_TRUE(l->endPoint().isEqualTo(AcGePoint3d(10, 2, 0)));
    AcDbExtents ext;
    ASSERT_EQ(Acad::eOk, ref.getGeomExtents(ext));
    // The top of the extents is the upper end of the transformed line.
    EXPECT_NEAR(2.0, ext.maxPoint().y, 1e-9);
    // The reference and its attributes move together.
    ASSERT_EQ(Acad::eOk, ref.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 5, 0))));
    EXPECT_TRUE(ref.position().isEqualTo(AcGePoint3d(10, 5, 0)));
    EXPECT_TRUE(ref.attributeAt(0)->position().isEqualTo(AcGePoint3d(10, 5, 0)));
    EXPECT_NEAR(kPi / 2, ref.rotation(), 1e-12);
}

TEST_F(EntityKinds, HatchLoopsFromABoundaryObject)
{
    auto* pl = new AcDbPolyline();
    // Inserting at the current vertex count appends each point.
    for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(4, 3)})
        pl->addVertexAt(pl->numVerts(), p);
    pl->setClosed(true);
    // The polyline goes into model space because the hatch takes its boundary by object id. From
    // here on the test uses only the id.
    AcDbObjectId id = addToModelSpace(pl);
    AcDbHatch h;
    h.setAssociative(true);
    AcDbObjectIdArray ids;
    ids.append(id);
    ASSERT_EQ(Acad::eOk, h.appendLoop(AcDbHatch::kExternal, ids));
    Adesk::Int32 type = 0;
    AcGePoint2dArray v;
    AcGeDoubleArray b;
    ASSERT_EQ(Acad::eOk, h.getLoopAt(0, type, v, b));
    // Only the external flag was passed in; the polyline bit must come from the kind of boundary
    // found.
    EXPECT_TRUE(type & AcDbHatch::kPolyline);
    // The closed outline keeps its three vertices, without repeating the first one at the end.
    EXPECT_EQ(3, v.length());
    AcDbObjectIdArray assoc;
    h.getAssocObjIds(assoc);
    EXPECT_EQ(ids, assoc);
    double area = 0;
    ASSERT_EQ(Acad::eOk, h.getArea(area));
    // A right triangle with legs 4 and 3 encloses 6.
    EXPECT_NEAR(6.0, area, 1e-12);
    EXPECT_EQ(Acad::eOk, h.evaluateHatch());
    // A hatch without loops has nothing to fill, and evaluating it must report an error.
    AcDbHatch empty;
    EXPECT_NE(Acad::eOk, empty.evaluateHatch());
}

}  // namespace
