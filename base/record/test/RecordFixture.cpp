/*
 * Builds a small drawing for the record tests and turns the chains stored in it into comparable
 * text. SetUp creates the database and appends six entities through AddEntity; the four in m_links
 * double as the lookup table that lets Render print an id as a position. Stored reads a chain back
 * through a CVoData and hands it to Render, so a test compares one string instead of walking the
 * chain.
 */
#include "base/record/test/RecordFixture.h"

#include <algorithm>
#include <sstream>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbOpen.h"

namespace {

// The plainest entity: records only need something to hang on.
class RecordTestEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(RecordTestEntity);
};

}  // namespace

ACRX_DXF_DEFINE_MEMBERS(RecordTestEntity, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, RECORDTESTENTITY,
                        BaseTests)

void RecordTest::SetUp()
{
    // The static initialiser runs once per process, before the first entity is created; later
    // tests reuse the registered class.
    static const bool registered = [] {
        RecordTestEntity::rxInit();
        acrxBuildClassHierarchy();
        return true;
    }();
    (void)registered;
    m_db = std::make_unique<AcDbDatabase>(true, true);
    m_target = AddEntity();
    m_rewrite = AddEntity();
    for (int i = 0; i < 4; ++i) m_links.push_back(AddEntity());
}

void RecordTest::TearDown() { m_db.reset(); }

AcDbObjectId RecordTest::AddEntity()
{
    AcDbBlockTableRecord* pSpace = nullptr;
    EXPECT_EQ(acdbOpenObject(pSpace, m_db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    RecordTestEntity* pEnt = new RecordTestEntity;
    AcDbObjectId id;
    EXPECT_EQ(pSpace->appendAcDbEntity(id, pEnt), Acad::eOk);
    // Both objects must be closed before returning, since a test that opens the entity while it is
    // still held for write would fail.
    pEnt->close();
    pSpace->close();
    return id;
}

AcDbObjectId RecordTest::AddNonEntity()
{
    AcDbDictionary* pNod = nullptr;
    EXPECT_EQ(m_db->getNamedObjectsDictionary(pNod, AcDb::kForWrite), Acad::eOk);
    AcDbDictionary* pDict = new AcDbDictionary;
    AcDbObjectId id;
    // The static counter gives a fresh key per call (TEST1, TEST2), because setAt under a key
    // already in use would replace that entry.
    static int serial = 0;
    CString key;
    key.Format(_T("TEST%d"), ++serial);
    EXPECT_EQ(pNod->setAt(key, pDict, id), Acad::eOk);
    pDict->close();
    pNod->close();
    return id;
}

std::string RecordTest::Stored(Storage storage, const CString& appName, AcDbObjectId id) const
{
    CVoData probe;
    probe.appName = appName;
    resbuf* chain = nullptr;
    int found = storage == Storage::kXData ? probe.GetXData(id, chain) : probe.GetXDict(id, chain);
    std::string text = found ? Render(chain) : "none";
    acutRelRb(chain);
    return text;
}

std::string RecordTest::Render(const resbuf* chain) const
{
    std::ostringstream out;
    for (const resbuf* item = chain; item; item = item->rbnext) {
        if (item != chain) out << ' ';
        out << item->restype << ':';
        switch (acutValueKind(item->restype)) {
            case AdsValueKind::kString: out << CString(item->resval.rstring).utf8(); break;
            case AdsValueKind::kShort: out << item->resval.rint; break;
            case AdsValueKind::kLong: out << item->resval.rlong; break;
            case AdsValueKind::kReal: out << item->resval.rreal; break;
            case AdsValueKind::kName: {
                AcDbObjectId id;
                // The ads name is turned back into an object id for the lookup: the second link
                // prints as 330:#1, an entity such as m_target as 330:other.
                acdbGetObjectId(id, item->resval.rlname);
                auto at = std::find(m_links.begin(), m_links.end(), id);
                if (id.isNull())
                    out << "null";
                else if (at != m_links.end())
                    out << '#' << (at - m_links.begin());
                else
                    out << "other";
                break;
            }
            default: out << '?'; break;
        }
    }
    return out.str();
}
