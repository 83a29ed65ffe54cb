/*
 * Reads the drawing's text style names and keeps short lists of recent texts in an ini file.
 * Remembering a text loads the list, puts the new text in front, trims the tail by count and
 * length, and writes everything back as one joined value.
 */
#include "tool/ui/TextHistory.h"

#include "base/string/StringUtils.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTableRecords.h"
#include "sys/Profile.h"

#include <memory>

namespace {

// Used both for joining and for splitting; after a change, existing values would read back as one
// long entry.
const wchar_t* const kSeparator = L"?qel?";
// Values are read through a buffer of this many characters.
const int kReadBuffer = 1024;
const int kMaxEntries = 11;

CString HistoryFile()
{
    CString root;
    GetSoftPath(root);
    return root + L"\\Sys\\startconfig.ini";
}

// Joins the first `count` entries without a trailing separator.
CString Joined(const CStringArray& entries, int count)
{
    CString value;
    for (int i = 0; i < count; ++i) {
        if (i > 0) value += kSeparator;
        value += entries[i];
    }
    return value;
}

}  // namespace

void ListTextStyles(CStringArray& names)
{
    // Cleared first, so a failure below leaves an empty list rather than old names.
    names.RemoveAll();
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    AcDbTextStyleTable* pTable = nullptr;
    if (pDb == nullptr || pDb->getSymbolTable(pTable, AcDb::kForRead) != Acad::eOk) return;
    AcDbTextStyleTableIterator* pIter = nullptr;
    pTable->newIterator(pIter);
    for (; pIter != nullptr && !pIter->done(); pIter->step()) {
        AcDbTextStyleTableRecord* pRecord = nullptr;
        // Nothing was opened in this case, so there is nothing to close; the loop still steps on.
        if (pIter->getRecord(pRecord, AcDb::kForRead) != Acad::eOk) continue;
        const ACHAR* name = nullptr;
        pRecord->getName(name);
        CString stored = name ? name : L"";
        CString trimmed = stored;
        // Trimming only serves the blank test; the name is listed exactly as stored.
        trimmed.TrimLeft();
        if (!trimmed.IsEmpty()) names.Add(stored);
        pRecord->close();
    }
    delete pIter;
    pTable->close();
}

void LoadTextHistory(CString section, CString key, CStringArray& entries)
{
    wchar_t value[kReadBuffer] = {0};
    GetPrivateProfileString(section, key, L"", value, kReadBuffer, HistoryFile());
    CString text = value;
    // An empty value leaves `entries` untouched.
    if (!text.IsEmpty()) JxString(text, kSeparator, entries);
}

// The value is written with whole entries only: entries that would be cut by the reader's buffer are dropped
// from the end, so a read never sees half an entry.
void RememberTextHistory(CString section, CString key, CString text)
{
    CStringArray entries;
    LoadTextHistory(section, key, entries);
    int found = -1;
    if (FindStringInArr(entries, text, found) && found >= 0) return;
    // With eleven entries the last is dropped first, so inserting gives eleven again.
    if (entries.GetSize() > kMaxEntries - 1) entries.RemoveAt(entries.GetSize() - 1);
    entries.InsertAt(0, text);
    // Three entries of 400 characters join to 1210, over the limit of 1023, so two are written
    // (805). The newest is kept whatever its length.
    int count = int(entries.GetSize());
    while (count > 1 && Joined(entries, count).GetLength() > kReadBuffer - 1) --count;
    WritePrivateProfileString(section, key, Joined(entries, count), HistoryFile());
}
