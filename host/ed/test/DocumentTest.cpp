/*
 * Drives the document manager through the global acDocManager and checks documents, the data,
 * locks and transactions tied to them, and the stack of resource handles. The fixture resets the
 * manager before each test, so a test starts with one current document, Drawing1.dwg, and the next
 * one created is Drawing2.dwg. Results are read from status codes, from the current document and
 * the working database, and from the order in which a recording reactor is called.
 */
#include <gtest/gtest.h>

#include "EdFixture.h"
#include "db/AcDbDatabase.h"
#include "ed/AcApDataManager.h"
#include "ed/AcApDocManager.h"
#include "ed/AcTransactionManager.h"
#include "ed/hostonly/HostScript.h"
#include "win/Resources.h"

namespace {

// Titles are copied into strings at the moment of each call, so the log can still be read after a
// document has been closed.
struct DocRecorder : AcApDocManagerReactor {
    std::vector<std::wstring> events;
    void documentCreated(AcApDocument* d) override { events.push_back(L"created " + std::wstring(d->docTitle())); }
    void documentToBeActivated(AcApDocument* d) override
    {
        events.push_back(L"toBeActivated " + std::wstring(d->docTitle()));
    }
    void documentToBeDeactivated(AcApDocument* d) override
    {
        events.push_back(L"toBeDeactivated " + std::wstring(d->docTitle()));
    }
    void documentActivated(AcApDocument* d) override { events.push_back(L"activated " + std::wstring(d->docTitle())); }
    void documentToBeDestroyed(AcApDocument* d) override
    {
        events.push_back(L"toBeDestroyed " + std::wstring(d->docTitle()));
    }
    // Here the callback gets a name and no document, so the text comes from the argument and not
    // from docTitle().
    void documentDestroyed(const ACHAR* f) override { events.push_back(L"destroyed " + std::wstring(f)); }
};

class DocumentTest : public EdTest {
protected:
    void SetUp() override
    {
        EdTest::SetUp();
        acDocManager->reset();
    }
};

TEST_F(DocumentTest, CreatesActivatesAndClosesWithTheHostsNotifications)
{
    DocRecorder r;
    // Added after the fixture's reset, so the log begins with the creation of Drawing2 and holds
    // nothing about how Drawing1 came to be.
    acDocManager->addReactor(&r);
    AcApDocument* first = acDocManager->curDocument();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(Acad::eOk, acDocManager->appContextNewDocument());
    AcApDocument* second = acDocManager->curDocument();
    EXPECT_NE(first, second);
    // The working database must follow the current document, both after a creation and after an
    // explicit activation.
    EXPECT_EQ(second->database(), acdbHostApplicationServices()->workingDatabase());
    EXPECT_EQ(Acad::eOk, acDocManager->activateDocument(first));
    EXPECT_EQ(first->database(), acdbHostApplicationServices()->workingDatabase());
    // The document closed is the current one, so the manager has to make the remaining document
    // current by itself.
    EXPECT_EQ(Acad::eOk, acDocManager->closeDocument(first));
    EXPECT_EQ(second, acDocManager->curDocument());
    EXPECT_EQ(1, acDocManager->documentCount());
    // The recorder lives on the stack and has to be taken off before it goes out of scope.
    acDocManager->removeReactor(&r);
    // Four events come from the creation, three from the activation and four from the close. The
    // closed document gets no toBeDeactivated, and Drawing2 is activated only after Drawing1 has
    // been destroyed.
    std::vector<std::wstring> expected = {
        L"created Drawing2.dwg",       L"toBeDeactivated Drawing1.dwg", L"toBeActivated Drawing2.dwg",
        L"activated Drawing2.dwg",     L"toBeDeactivated Drawing2.dwg", L"toBeActivated Drawing1.dwg",
        L"activated Drawing1.dwg",     L"toBeDestroyed Drawing1.dwg",   L"destroyed Drawing1.dwg",
        L"toBeActivated Drawing2.dwg", L"activated Drawing2.dwg"};
    EXPECT_EQ(expected, r.events);
}

TEST_F(DocumentTest, PerDocumentDataGoesWithItsDocument)
{
    struct Data {
        int value = 0;
    };
    AcApDataManager<Data> map;
    // docData() works on the current document's entry, so the 1 belongs to the first document and
    // the 2 below to the one created in between.
    map.docData().value = 1;
    acDocManager->appContextNewDocument();
    map.docData().value = 2;
    AcApDocument* second = acDocManager->curDocument();
    EXPECT_EQ(2u, map.size());
    // Closing drops the entry holding 2 and makes the first document current again, which is why
    // docData() then reads 1.
    acDocManager->closeDocument(second);
    EXPECT_EQ(1u, map.size());
    EXPECT_EQ(1, map.docData().value);
}

TEST_F(DocumentTest, LocksNestAndBalance)
{
    AcApDocument* doc = acDocManager->curDocument();
    EXPECT_EQ(AcAp::kNotLocked, doc->lockMode());
    EXPECT_EQ(Acad::eOk, acDocManager->lockDocument(doc, AcAp::kWrite));
    EXPECT_EQ(Acad::eOk, acDocManager->lockDocument(doc, AcAp::kWrite));
    // Locks are counted: two locks give a depth of 2 and need two unlocks. A third unlock has
    // nothing to release and answers eNotApplicable.
    EXPECT_EQ(2, doc->lockDepth());
    EXPECT_EQ(AcAp::kWrite, doc->lockMode());
    EXPECT_EQ(Acad::eOk, acDocManager->unlockDocument(doc));
    EXPECT_EQ(Acad::eOk, acDocManager->unlockDocument(doc));
    EXPECT_EQ(Acad::eNotApplicable, acDocManager->unlockDocument(doc));
    EXPECT_EQ(Acad::eNoDocument, acDocManager->lockDocument(nullptr));
}

TEST_F(DocumentTest, TransactionsNestAndEnd)
{
    AcTransactionManager* tm = acDocManager->curDocument()->transactionManager();
    EXPECT_EQ(Acad::eNoActiveTransactions, tm->endTransaction());
    tm->startTransaction();
    tm->startTransaction();
    EXPECT_EQ(2, tm->numActiveTransactions());
    // Aborting closes the inner transaction only. The outer one is still there for endTransaction,
    // which brings the count from 1 to 0.
    EXPECT_EQ(Acad::eOk, tm->abortTransaction());
    EXPECT_EQ(Acad::eOk, tm->endTransaction());
    EXPECT_EQ(0, tm->numActiveTransactions());
}

TEST_F(DocumentTest, ResourceHandlesNestAndChooseTheModuleWhoseResourcesAreFound)
{
    HINSTANCE before = win::ResourceModule();
    // Two distinct non-null values are enough, since the test does nothing but compare the
    // handles.
    HINSTANCE a = reinterpret_cast<HINSTANCE>(0x10), b = reinterpret_cast<HINSTANCE>(0x20);
    acDocManager->pushResourceHandle(a);
    EXPECT_EQ(a, win::ResourceModule());
    acDocManager->pushResourceHandle(b);
    EXPECT_EQ(b, acDocManager->currentResourceHandle());
    EXPECT_EQ(b, win::ResourceModule());
    acDocManager->popResourceHandle();
    EXPECT_EQ(a, acDocManager->currentResourceHandle());
    EXPECT_EQ(a, win::ResourceModule());
    acDocManager->popResourceHandle();
    // With the stack empty the manager answers null, while win::ResourceModule() goes back to what
    // it was before the first push.
    EXPECT_EQ(nullptr, acDocManager->currentResourceHandle());
    EXPECT_EQ(before, win::ResourceModule());
}

}  // namespace
