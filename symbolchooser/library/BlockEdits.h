#pragma once
// What the library's pane, insertion and editing share on blocks: attribute definitions and the attributes
// of a new reference, an associative hatch, and renaming a block in a drawing in memory or on disk.
#include "db/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"

class AcDbDatabase;

// Appends tag, prompt and default text of every non-constant attribute definition in block order; nonzero
// when at least one was found (0 also when the block cannot be opened).
int GetBlockAttributeDefs(AcDbObjectId blockId, CStringArray& tags, CStringArray& prompts, CStringArray& defaults);
// Gives the reference an attribute per non-constant definition, with the definitions' default texts; with
// create 1 it first makes the reference at the position in the current space (refId receives it).
void AddBlockAttributes(AcDbObjectId blockId, AcDbObjectId& refId, AcGePoint3d position, AcGeScale3d scale,
                        double rotation, int create);
// An associative hatch of the predefined pattern in the current space: an external loop of the outer ids,
// a default loop of the inner ids; the boundary objects get the hatch as a persistent reactor.
void CreateAssocHatch(const CString& pattern, const AcDbObjectIdArray& outerIds, const AcDbObjectIdArray& innerIds,
                      int colorIndex, double angle, double scale);
// Why a library block cannot take the name (empty when it can): a name beginning with "*" would make the
// block anonymous, and the host refuses names with characters such as "|" or "<".
CString BlockNameRefusal(const CString& name);
// "\n该块名已被使用" and nothing changed when the new name is in use; a refused name is printed and changes
// nothing either.
bool RenameBlockInDb(AcDbDatabase* pDb, const CString& oldName, const CString& newName);
// The same in a drawing file, saved back (the previous file kept as a backup); 1 when renamed and saved.
int RenameBlockInDwg(const CString& drawingPath, const CString& oldName, const CString& newName);
