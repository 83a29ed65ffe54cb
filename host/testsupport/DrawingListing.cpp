/*
 * Walks the handles of a database and writes each object that opens as one text line, such as "2A
 * AcDbLine:0f3c", then finds where two such lists part. Because handles rise, equal drawings give
 * equal lists line for line.
 */
#include "testsupport/DrawingListing.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbOpen.h"

#include <cstdio>

namespace suite {

std::vector<std::string> FiledListing(AcDbDatabase* db)
{
    std::vector<std::string> lines;
    const Adesk::UInt64 seed = db->handseed().value();
    // The seed is the next handle to be given out, so the handles in use lie below it.
    for (Adesk::UInt64 h = 1; h < seed; ++h) {
        AcDbObjectId id;
        if (db->getAcDbObjectId(id, false, AcDbHandle(h)) != Acad::eOk) continue;
        AcDbObject* obj = nullptr;
        if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) continue;
        AcDbDwgMemoryFiler filer(AcDb::kFileFiler, db, AcDbDwgMemoryFiler::kHandleIds);
        obj->dwgOutFields(&filer);
        char head[64];
        std::snprintf(head, sizeof head, "%llX ", static_cast<unsigned long long>(h));
        std::string line = head;
        // Class names are narrowed to ASCII, with '?' for anything from 128 up.
        for (const wchar_t* c = obj->isA()->name(); *c; ++c) line += char(*c < 128 ? *c : '?');
        line += ':';
        for (std::uint8_t b : filer.buffer()) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", b);
            line += hex;
        }
        obj->close();
        lines.push_back(line);
    }
    return lines;
}

std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    auto cut = [](const std::string& s) { return s.substr(0, std::min<size_t>(s.size(), 120)); };
    for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
        if (i >= a.size()) return "only after: " + cut(b[i]);
        if (i >= b.size()) return "only before: " + cut(a[i]);
        if (a[i] != b[i]) {
            // The object, then both lines from a little before their first difference.
            size_t at = 0;
            while (at < a[i].size() && at < b[i].size() && a[i][at] == b[i][at]) ++at;
            // A difference at 200 shows both lines from 160 on, 120 characters each; one at 40 or
            // less shows them from the start. As from never exceeds at, it stays within both
            // strings.
            const size_t from = at > 40 ? at - 40 : 0;
            return a[i].substr(0, a[i].find(':')) + " at " + std::to_string(at) + ": " + cut(a[i].substr(from)) +
                   " / " + cut(b[i].substr(from));
        }
    }
    return "";
}

}  // namespace suite
