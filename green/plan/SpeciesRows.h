#pragma once
// Species of the trees in a drawing: the species name of a block definition, the library entry of a key,
// and the species rows that count the trees of one block (or the hatches of one pattern) in a selection.
#include "base/settings/OptbookRecords.h"
#include "db/AcDbObjectId.h"
#include "sys/CString.h"
#include "sys/AfxColl.h"

// One species found: trees by block references (kind 1) or areas by hatches (kind 0).
struct SpeciesRow {
    int kind = 1;
    CString number;
    AcDbObjectId blockRecord;
    CString speciesName;
    CString blockName;
    CString patternName;
    double area = 0.0;  // m²
    CString latinName;
    CString height;
    CString trunkDiameter;
    CString crownWidth;
    CString unitDensity;
    CString quantity;  // count of references as decimal text
    CString soilBall;
    CString crownHeight;
    CString remarks;
};

typedef CArray<SpeciesRow, SpeciesRow&> SpeciesRowArray;

// The name of the block table record; the text is left as it is when the record does not open.
void BlockNameOfRecord(AcDbObjectId recordId, CString& name);
// The species named on the record (its tree record), else the block name.
void SpeciesNameOfBlock(AcDbObjectId recordId, CString& name);
// The first library entry whose block name equals the key exactly; true with a copy when found.
bool FindSpeciesByKey(const CString& key, SZParam& species);
// Removes every entity lying on one of the two statistics-table layers; those that do not open stay.
void DropStatisticsTableEntities(AcDbObjectIdArray& ids);
// The distinct block records of the references and the distinct pattern names of the hatches in the
// sample; an entity whose block record is not found counts as a hatch.
void CollectSampleSpecies(const AcDbObjectIdArray& sample, AcDbObjectIdArray& records, CStringArray& patterns);
// The area of a hatch: each outer loop less the loops directly inside it, islands in islands added back.
int HatchArea(AcDbObjectId hatchId, double& area);
// Counts the trees (and hatches) of what the user selects, or in whole-drawing mode every tree of the
// selected species, and appends the block rows then the hatch rows, each in order of first appearance.
void CollectSpeciesRows(SpeciesRowArray& rows, int includeHatches, int wholeDrawing);
