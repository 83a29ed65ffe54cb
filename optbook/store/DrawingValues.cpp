/*
 * Keeps single numbers in the current drawing, each as the first item of an xrecord inside a
 * sub-dictionary of the named-object dictionary. An Entry constant ties dictionary name, key and
 * group code together, and the public functions pass it to the shared ReadEntry or WriteEntry.
 * Both lock the document first, then go from dictionary to record and close each parent as soon as
 * its child has been looked up. A read that finds no usable item leaves the caller's value alone,
 * which is how GetBzWs gets its default.
 */
#include "optbook/store/DrawingValues.h"

#include <cstdlib>

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbOpen.h"
#include "db/AcDbXrecord.h"
#include "db/AdsCodes.h"
#include "ed/AcApDocManager.h"
#include "ed/acedads.h"
#include "sys/CString.h"
#include "sys/Crt.h"

namespace {

struct Entry {
    const ACHAR* dictName;
    const ACHAR* key;
    short type;  // 1070 or 1040
};

const Entry kDecimals = {_T("标注位数"), _T("位数内容"), 1070};
const Entry kTextHeight = {_T("文字高度"), _T("高度数据"), 1040};
const Entry kScale = {_T("绘图比例"), _T("比例数据"), 1040};

// Holds the current document locked for write for the scope.
class DocumentLock {
public:
    // The document is remembered so that the destructor unlocks the one that was locked, even if
    // another has become current meanwhile. Without a document both ends do nothing.
    DocumentLock() : m_doc(acDocManager->curDocument())
    {
        if (m_doc) acDocManager->lockDocument(m_doc, AcAp::kWrite, nullptr, nullptr, true);
    }
    ~DocumentLock()
    {
        if (m_doc) acDocManager->unlockDocument(m_doc);
    }
    // A copy would unlock the same document a second time.
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;

private:
    AcApDocument* m_doc;
};

AcDbDatabase* WorkingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// The first item of the entry's record, released by the caller; false when the record is missing.
bool ReadFirstItem(const Entry& entry, resbuf*& chain)
{
    chain = nullptr;
    AcDbDatabase* pDb = WorkingDb();
    AcDbDictionary* pNamed = nullptr;
    if (!pDb || pDb->getNamedObjectsDictionary(pNamed, AcDb::kForWrite) != Acad::eOk) return false;
    AcDbObjectId subId;
    AcDbDictionary* pSub = nullptr;
    const bool hasSub =
        pNamed->getAt(entry.dictName, subId) == Acad::eOk && acdbOpenObject(pSub, subId, AcDb::kForRead) == Acad::eOk;
    // The sub-dictionary stays open independently of its parent, so the parent can close before
    // the result is tested and no return path leaves it open.
    pNamed->close();
    if (!hasSub) return false;
    AcDbObjectId recordId;
    AcDbXrecord* pRecord = nullptr;
    const bool hasRecord =
        pSub->getAt(entry.key, recordId) == Acad::eOk && acdbOpenObject(pRecord, recordId, AcDb::kForRead) == Acad::eOk;
    pSub->close();
    if (!hasRecord) return false;
    pRecord->rbChain(&chain);
    pRecord->close();
    return true;
}

template <typename Value, typename FromText, typename FromItem>
int ReadEntry(const Entry& entry, Value& value, FromText fromText, FromItem fromItem)
{
    // The declared type is tried first, then text (group 1). A decimals record holding the text
    // "2" is not of type 1070, so it goes through IntegerOfText and gives 2. A first item of
    // another type still answers 1 with the value unchanged.
    DocumentLock lock;
    resbuf* chain = nullptr;
    if (!ReadFirstItem(entry, chain)) return 0;
    if (chain && chain->restype == entry.type)
        value = fromItem(*chain);
    else if (chain && chain->restype == 1)
        value = fromText(chain->resval.rstring);
    // The chain owns its strings, so it may be released only after the text has been converted.
    acutRelRb(chain);
    return 1;
}

// The entry's record open for write, created with the given data when missing (then `created` is set).
AcDbXrecord* OpenRecordForWrite(const Entry& entry, const resbuf& fresh, bool& created)
{
    created = false;
    AcDbDatabase* pDb = WorkingDb();
    AcDbDictionary* pNamed = nullptr;
    if (!pDb || pDb->getNamedObjectsDictionary(pNamed, AcDb::kForWrite) != Acad::eOk) return nullptr;
    AcDbDictionary* pSub = nullptr;
    AcDbObjectId subId;
    // Only a failed lookup leads to a new dictionary. One that is found but cannot be opened ends
    // in null and is not replaced; the record below follows the same rule.
    if (pNamed->getAt(entry.dictName, subId) == Acad::eOk) {
        if (acdbOpenObject(pSub, subId, AcDb::kForWrite) != Acad::eOk) pSub = nullptr;
    } else {
        pSub = new AcDbDictionary();
        // On success setAt makes the database the owner and leaves the object open, so it has to
        // be closed later. Only a refused object still belongs to this code and is deleted.
        if (pNamed->setAt(entry.dictName, pSub, subId) != Acad::eOk) {
            delete pSub;
            pSub = nullptr;
        }
    }
    pNamed->close();
    if (!pSub) return nullptr;
    AcDbXrecord* pRecord = nullptr;
    AcDbObjectId recordId;
    if (pSub->getAt(entry.key, recordId) == Acad::eOk) {
        if (acdbOpenObject(pRecord, recordId, AcDb::kForWrite) != Acad::eOk) pRecord = nullptr;
    } else {
        pRecord = new AcDbXrecord();
        if (pSub->setAt(entry.key, pRecord, recordId) != Acad::eOk) {
            delete pRecord;
            pRecord = nullptr;
        } else {
            pRecord->setFromRbChain(fresh);
            // Tells WriteEntry that the record already holds the new data and needs no second
            // pass.
            created = true;
        }
    }
    pSub->close();
    return pRecord;
}

// A typed first item takes the value and the further items stay; any other data becomes the single item.
int WriteEntry(const Entry& entry, resbuf& item)
{
    DocumentLock lock;
    bool created = false;
    AcDbXrecord* pRecord = OpenRecordForWrite(entry, item, created);
    if (!pRecord) return 1;
    if (!created) {
        resbuf* chain = nullptr;
        pRecord->rbChain(&chain);
        if (chain && chain->restype == entry.type) {
            // Only the value is overwritten. rbnext keeps its link, so the items after the first
            // are written back with it.
            chain->resval = item.resval;
            pRecord->setFromRbChain(*chain);
        } else {
            pRecord->setFromRbChain(item);
        }
        // The chain is a copy made by rbChain and is released here; the item belongs to the caller
        // and is not.
        acutRelRb(chain);
    }
    pRecord->close();
    return 1;
}

resbuf TypedItem(short type)
{
    resbuf item{};
    item.restype = type;
    // The null link ends the chain, so a record set from this item gets exactly one.
    item.rbnext = nullptr;
    return item;
}

// Text that does not start with a number converts to 0.
int IntegerOfText(const ACHAR* text) { return _ttoi(text); }
double RealOfText(const ACHAR* text) { return _ttof(text); }
int IntegerOfItem(const resbuf& item) { return item.resval.rint; }
double RealOfItem(const resbuf& item) { return item.resval.rreal; }

}  // namespace

int ReadBzWs(int& decimals) { return ReadEntry(kDecimals, decimals, IntegerOfText, IntegerOfItem); }
int ReadWzGd(double& height) { return ReadEntry(kTextHeight, height, RealOfText, RealOfItem); }
int ReadHtBl(double& scale) { return ReadEntry(kScale, scale, RealOfText, RealOfItem); }

int WriteBzWs(int decimals)
{
    resbuf item = TypedItem(kDecimals.type);
    // Group 1070 is a 16-bit integer, hence the narrowing.
    item.resval.rint = static_cast<short>(decimals);
    return WriteEntry(kDecimals, item);
}

int WriteWzGd(double height)
{
    resbuf item = TypedItem(kTextHeight.type);
    item.resval.rreal = height;
    return WriteEntry(kTextHeight, item);
}

int WriteHtBl(double scale)
{
    resbuf item = TypedItem(kScale.type);
    item.resval.rreal = scale;
    return WriteEntry(kScale, item);
}

void GetBzWs(int& decimals)
{
    // Stands when the drawing has no record, because ReadBzWs then leaves its argument untouched.
    decimals = 3;
    ReadBzWs(decimals);
}
