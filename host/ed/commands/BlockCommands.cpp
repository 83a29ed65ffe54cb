// Blocks: -INSERT (a block of the drawing, or "name=file" to bring a drawing in as that block first;
// attributes from the definition's tags, answered in order when ATTREQ is 1) and BLOCKICON (a preview
// icon for every named block, or the ones matching the answer).
#include <cmath>
#include <filesystem>

#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "ed/commands/BlockIcon.h"
#include "ed/commands/HostCommand.h"
#include "ed/internal/Editor.h"
#include "ed/internal/Selection.h"
#include "ed/internal/SysVars.h"
#include "sys/Crt.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"

namespace hosted {

namespace {

Editor& ed() { return Editor::instance(); }

// insertCommand takes a null id to mean that the drawing has no such block; a table that cannot be
// opened gives the same answer.
AcDbObjectId findBlock(AcDbDatabase* db, const std::wstring& name)
{
    AcDbBlockTable* table = nullptr;
    AcDbObjectId id;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return id;
    table->getAt(name.c_str(), id);
    table->close();
    return id;
}

// "name=file": the file's model space becomes block "name" (redefined when it is there).
AcDbObjectId blockFromFile(AcDbDatabase* db, const std::wstring& name, const std::wstring& file)
{
    // The first argument asks for no default drawing, since readDwgFile needs an empty database to
    // fill.
    AcDbDatabase source(false, true);
    if (source.readDwgFile(file.c_str()) != Acad::eOk) {
        const ACHAR* why = source.fileErrorMessage();
        ed().print(L"\n" + (why && *why ? std::wstring(why) : L"无法读取图形文件 \"" + file + L"\"。"));
        return AcDbObjectId();
    }
    AcDbObjectId id;
    if (db->insert(id, name.c_str(), &source) != Acad::eOk) {
        ed().print(L"\n无法将 \"" + file + L"\" 插入为块 \"" + name + L"\"。");
        return AcDbObjectId();
    }
    return id;
}

// Holds the id and not an open pointer, so the definition is closed while the user answers and
// opened again when its attribute is made. The value starts as the definition's text and may be
// replaced by the answer.
struct AttributeDef {
    AcDbObjectId id;
    std::wstring prompt, value;
};

// Keeps the order of the block's entities, which becomes the order of the prompts. A block that
// cannot be opened gives an empty list.
std::vector<AttributeDef> attributeDefinitions(const AcDbObjectId& blockId)
{
    std::vector<AttributeDef> defs;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return defs;
    for (const auto& id : block->entityIds()) {
        AcDbAttributeDefinition* def = nullptr;
        // The typed open fails for entities of other classes, which is how lines, circles and the
        // like are passed over.
        if (acdbOpenObject(def, id, AcDb::kForRead) != Acad::eOk) continue;
        // A constant definition has the same text in every reference, so it gets neither a prompt
        // nor an attribute.
        if (!def->isConstant()) {
            ACHAR* prompt = def->prompt();
            defs.push_back({id, prompt ? prompt : L"", def->textStringConst()});
            acutDelString(prompt);
        }
        def->close();
    }
    block->close();
    return defs;
}

// Asks all questions before it adds the reference, so a cancel on the way leaves no reference
// behind, though a block read from a file stays defined.
void insertCommand()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    auto answer = askString(L"\n输入块名: ", true);
    if (!answer || trim(*answer).empty()) return;
    std::wstring name = trim(*answer), file;
    // Splits at the first equals sign. With nothing after it, as in "door=", the file stays empty
    // and the answer counts as the plain name "door".
    size_t eq = name.find(L'=');
    if (eq != std::wstring::npos) {
        file = name.substr(eq + 1);
        name = name.substr(0, eq);
    }
    AcDbObjectId blockId = findBlock(db, name);
    // A given file is read even when the block exists; without one, the file is tried only for a
    // name the drawing lacks.
    if (!file.empty() || blockId.isNull()) {
        if (file.empty()) file = name + L".dwg";  // a name the drawing lacks is looked for as a file
        std::string native = hostsys::mapPath(file);
        if (!std::filesystem::exists(native)) {
            failCommand(L"未找到块 \"" + name + L"\" 或文件 \"" + file + L"\"。");
            return;
        }
        name = std::filesystem::path(name).stem().wstring();
        blockId = blockFromFile(db, name, hostsys::fromUtf8(native));
        if (blockId.isNull()) return;
    }
    Answer at = askPoint(L"\n指定插入点: ");
    if (at.kind != Answer::kValue) return;
    // Zero is refused because it would make the block transform singular. Enter leaves the scale
    // at 1.
    Answer sx = askReal(L"\n输入 X 比例因子 <1>: ", L"", RSG_NOZERO);
    if (sx.kind == Answer::kCancel) return;
    double x = sx.kind == Answer::kValue ? sx.number : 1.0;
    Answer sy = askReal(L"\n输入 Y 比例因子或 <使用 X 比例因子>: ", L"", RSG_NOZERO);
    if (sy.kind == Answer::kCancel) return;
    double y = sy.kind == Answer::kValue ? sy.number : x;
    Answer rot = askAngle(L"\n指定旋转角度 <0>: ", &at.point);
    if (rot.kind == Answer::kCancel) return;
    auto* ref = new AcDbBlockReference(at.point, blockId);
    // Z follows X: answers 2 and 3 give (2,3,2), and 2 followed by Enter gives (2,2,2).
    ref->setScaleFactors(AcGeScale3d(x, y, x));
    ref->setRotation(rot.kind == Answer::kValue ? rot.number : 0.0);
    std::vector<AttributeDef> defs = attributeDefinitions(blockId);
    bool ask = SysVars::instance().integer(L"ATTREQ") != 0;
    for (auto& d : defs) {
        // With ATTREQ 0 the attributes are still made, each with its definition's text.
        if (!ask) continue;
        auto v = askString((L"\n" + d.prompt + L" <" + d.value + L">: ").c_str(), true);
        if (!v) {
            // The reference is not in the drawing yet, so it still belongs to this function.
            delete ref;
            return;
        }
        if (!v->empty()) d.value = *v;
    }
    AcDbObjectId refId = addToCurrentSpace(ref);
    if (refId.isNull() || defs.empty()) return;
    AcDbBlockReference* open = nullptr;
    // addToCurrentSpace gives back an id, and appending attributes needs the reference open for
    // write.
    if (acdbOpenObject(open, refId, AcDb::kForWrite) != Acad::eOk) return;
    // Includes the position, scale and rotation set above, and carries each attribute from block
    // to world coordinates.
    AcGeMatrix3d xform = open->blockTransform();
    for (const auto& d : defs) {
        AcDbAttributeDefinition* def = nullptr;
        if (acdbOpenObject(def, d.id, AcDb::kForRead) != Acad::eOk) continue;
        auto* att = new AcDbAttribute;
        att->setPropertiesFrom(def);
        att->setAttributeFromBlock(def, xform);
        // Comes after the copying calls so that nothing taken from the definition can replace the
        // answer.
        att->setTextString(d.value.c_str());
        def->close();
        // Once appended, the attribute belongs to the reference and is only closed; a refused one
        // is deleted.
        if (open->appendAttribute(att) == Acad::eOk)
            att->close();
        else
            delete att;
    }
    open->close();
}

// Collects the matching ids first and closes the records and the table, so none of them is held
// open here while updateBlockIcon works on the blocks.
void blockIconCommand()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    auto answer = askString(L"\n输入要更新的块名 <*>: ", true);
    if (!answer) return;
    std::wstring pattern = trim(*answer).empty() ? L"*" : trim(*answer);
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
    std::vector<AcDbObjectId> blocks;
    AcDbBlockTableIterator* it = nullptr;
    if (table->newIterator(it) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbBlockTableRecord* rec = nullptr;
            if (it->getRecord(rec, AcDb::kForRead) != Acad::eOk) continue;
            const ACHAR* n = nullptr;
            // The name belongs to the record, so it is matched before the record is closed.
            rec->getName(n);
            // Spaces and anonymous blocks get no icon.
            if (n && n[0] != L'*' && wcMatch(n, pattern)) blocks.push_back(rec->objectId());
            rec->close();
        }
        delete it;
    }
    table->close();
    // Counts the blocks whose update succeeded, which can be fewer than matched.
    int made = 0;
    for (const auto& id : blocks)
        if (updateBlockIcon(db, id)) ++made;
    ed().print(hostsys::crtFormat(L"\n已更新 %d 个块。", made));
}

// Constructed during static initialisation, when statics of other source files may not be ready
// yet.
const HostCommand kInsert(L"-INSERT", insertCommand);
const HostCommand kBlockIcon(L"BLOCKICON", blockIconCommand);

}  // namespace

}  // namespace hosted
