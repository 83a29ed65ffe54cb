// Dictionaries keep removed entries' places as holes and close them up later: every answer must be that of a
// plain list of the entries, walked, through sets, replacements, renames and removals by key and by id, and
// a copy filed out and in must hold the same entries and find them alike.
#include "db/AcDbDictionary.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbOpen.h"
#include "db/AcDbXrecord.h"
#include "testsupport/DbFixture.h"

#include <cwctype>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

class DictionaryRemoval : public DbFixture {};

using Entries = std::vector<std::pair<std::wstring, AcDbObjectId>>;

bool sameKey(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towupper(a[i]) != std::towupper(b[i])) return false;
    return true;
}

// The walk: the first entry with that key, or with that id; -1 when none.
int walkKey(const Entries& list, const std::wstring& key)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (sameKey(list[i].first, key)) return int(i);
    return -1;
}
int walkId(const Entries& list, AcDbObjectId id)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].second == id) return int(i);
    return -1;
}

Entries iterated(const AcDbDictionary* dict)
{
    Entries out;
    std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator(AcRx::kDictCollated));
    for (; !it->done(); it->next()) out.emplace_back(it->name(), it->objectId());
    return out;
}

TEST_F(DictionaryRemoval, AnswersEqualAWalkOverAPlainList)
{
    std::mt19937 rng(20);
    auto poolKey = [&] {
        // A third of the keys are too long to sit in the entry, so renames move keys in and out of it.
        const unsigned n = rng() % 300;
        std::wstring k = L"k" + std::to_wstring(n) + (n % 3 ? L"" : L"-a-longer-key") + (rng() % 4 ? L"" : L"\u00e4");
        for (wchar_t& c : k)
            if (rng() % 2) c = static_cast<wchar_t>(std::towupper(c));
        return k;
    };
    AcDbObjectPointer<AcDbDictionary> nod(db()->namedObjectsDictionaryId(), AcDb::kForWrite);
    auto* dict = new AcDbDictionary();
    ASSERT_EQ(Acad::eOk, nod->setAt(L"REMOVAL_TEST", dict));
    nod.close();
    Entries model, gone;
    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // Rounds lean to adding, then to removing, so the list fills, empties and closes up its holes.
        const bool filling = (round / 10) % 2 == 0;
        for (int step = 0; step < 40; ++step) {
            const unsigned op = rng() % 10;
            const std::wstring key = poolKey();
            if (op < (filling ? 6u : 2u)) {
                auto* xrec = new AcDbXrecord();
                AcDbObjectId id;
                ASSERT_EQ(Acad::eOk, dict->setAt(key.c_str(), xrec, id));
                xrec->close();
                if (int i = walkKey(model, key); i >= 0)
                    model[size_t(i)].second = id;
                else
                    model.emplace_back(key, id);
            } else if (op < 8) {
                const int i = walkKey(model, key);
                AcDbObjectId removed;
                ASSERT_EQ(i < 0 ? Acad::eKeyNotFound : Acad::eOk, dict->remove(key.c_str(), removed));
                if (i >= 0) {
                    EXPECT_EQ(model[size_t(i)].second, removed);
                    gone.push_back(model[size_t(i)]);
                    model.erase(model.begin() + i);
                }
            } else if (op == 8 && !model.empty()) {
                const AcDbObjectId id = model[rng() % model.size()].second;
                ASSERT_EQ(Acad::eOk, dict->remove(id));
                const int i = walkKey(model, model[size_t(walkId(model, id))].first);
                gone.push_back(model[size_t(i)]);
                model.erase(model.begin() + i);
            } else {
                const std::wstring to = poolKey();
                const int i = walkKey(model, key), j = walkKey(model, to);
                const Acad::ErrorStatus expected = i < 0              ? Acad::eKeyNotFound
                                                   : j >= 0 && j != i ? Acad::eDuplicateKey
                                                                      : Acad::eOk;
                ASSERT_EQ(expected, dict->setName(key.c_str(), to.c_str()));
                if (expected == Acad::eOk) model[size_t(i)].first = to;
            }
        }
        ASSERT_EQ(model, iterated(dict));
        ASSERT_EQ(model, dict->entries());
        EXPECT_EQ(model.size(), dict->numEntries());
        AcDbDwgMemoryFiler filer;
        ASSERT_EQ(Acad::eOk, dict->dwgOutFields(&filer));
        filer.rewind();
        AcDbDictionary copy;
        ASSERT_EQ(Acad::eOk, copy.dwgInFields(&filer));
        ASSERT_EQ(model, copy.entries());
        for (int q = 0; q < 40; ++q) {
            const std::wstring key = poolKey();
            const int i = walkKey(model, key);
            AcDbObjectId found;
            EXPECT_EQ(i < 0 ? Acad::eKeyNotFound : Acad::eOk, dict->getAt(key.c_str(), found)) << key;
            EXPECT_EQ(i < 0 ? AcDbObjectId() : model[size_t(i)].second, found) << key;
            EXPECT_EQ(i >= 0, copy.has(key.c_str())) << key;
        }
        for (const auto& [key, id] : model) {
            EXPECT_TRUE(dict->has(id));
            ACHAR* name = nullptr;
            ASSERT_EQ(Acad::eOk, dict->nameAt(id, name));
            EXPECT_EQ(key, name);
            acutDelString(name);
        }
        for (const auto& e : gone) {
            if (walkId(model, e.second) >= 0) continue;
            EXPECT_FALSE(dict->has(e.second));
            EXPECT_EQ(Acad::eKeyNotFound, dict->remove(e.second));
        }
    }
    dict->close();
}

}  // namespace
