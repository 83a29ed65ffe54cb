#pragma once
// The records that tie the earthwork objects of a drawing together: regions,
// square-grid lines and corners, cells and their labels, sections and scarps.
// Every chain starts {1001 appName, 1071 version}; the fields follow in the
// order of each class's layout table. CTfqy and CTfTextData are extended data,
// all others Xrecords in the carrier's extension dictionary. A reader answers 0
// and leaves the record as it was when the carrier has no such record or the
// record has another layout.
#include "base/record/VoData.h"
#include "ge/AcArray.h"
#include "soilcalc/core/EarthworkTypes.h"

// The region outline: number, the region's totals and the frame of a grid laid
// on an outline.
class CTfqy : public CVoData {
public:
    CTfqy();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    int number = 0;
    double fillTotal = 0, cutTotal = 0;  // m³; cut as an absolute value
    double alpha = 0, beta = 0;          // directions of the grid frame, radians
    double spacingH = 20.0, spacingV = 20.0;
    double originX = 0, originY = 0;
};

// The region outline: the square grid's spacing and range as laid out.
class CTfqyDict1 : public CVoData {
public:
    CTfqyDict1();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    int number = 0;
    double spacing = 0, xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The region outline: its grid processing points. Read on lightweight polylines
// only.
class CTfqyDict : public CVoData {
public:
    CTfqyDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    // Head fields into the record, the processing points appended to ids.
    virtual int GetFrom(AcDbObjectId id, AcDbObjectIdArray& ids);

    int number = 0;
    double spacing = 0;
    AcDbObjectIdArray ids;  // written
};

// A list of linked objects and nothing else: the region's corner points, the
// region's section labels.
class CIdListDict : public CVoData {
public:
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;  // empties ids first

    AcDbObjectIdArray ids;
};

class CQuYuJdDict : public CIdListDict {
public:
    CQuYuJdDict();
};

class CTfQyDmDimDict : public CIdListDict {
public:
    CTfQyDmDimDict();
};

// One 16-bit value: the region number of a grid line, the type of a corner
// point.
class CIntDict : public CVoData {
public:
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    int value = 0;
};

class CTfBjXDict : public CIntDict {
public:
    CTfBjXDict();
};

// Corner types.
enum { kCornerVertex = 0, kCornerLineEnd = 1, kCornerCrossing = 3 };

class CTfJdDict2 : public CIntDict {
public:
    CTfJdDict2();
};

// A corner POINT: region number and linked objects. Read on points only.
class CTfJdDict : public CVoData {
public:
    CTfJdDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;  // empties ids first

    int number = 0;
    AcDbObjectIdArray ids;
};

// A corner's natural and design elevation.
class CTfJdDict1 : public CVoData {
public:
    CTfJdDict1();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    double natural = 0, design = 0;
};

// A labelled corner: its three label texts.
class CTfJdTextDict : public CVoData {
public:
    CTfJdTextDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectId naturalText, designText, differenceText;
};

// A corner elevation text: kind 0 design, 1 natural, 2 difference.
class CJdTextDict : public CVoData {
public:
    CJdTextDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    int number = 0, kind = 0;
    double value = 0;
};

// A volume label text: unit 0 cubic metres, 1 thousands; the volume signed, cut
// negative, in m³.
class CTfTextData : public CVoData {
public:
    CTfTextData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    int number = 0, unit = 0;
    double volume = 0;
};

// A cell carrier (processing point, cell label block, cell outline): region
// number, the frame's angles and the linked objects. Read on points, block
// references and lightweight polylines only.
class CTfwgDict : public CVoData {
public:
    CTfwgDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    virtual int GetFrom(AcDbObjectId id, AcDbObjectIdArray& ids);

    int number = 0;
    double alpha = 0, beta = 0;
    AcDbObjectIdArray ids;  // written
};

// A processing point: its cell. Stored {number, area, n, x, y, n natural, n
// design, n × (x, y)}.
class CTfwgDict1 : public CVoData {
public:
    CTfwgDict1();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    virtual int GetFrom(AcDbObjectId id, TFWG& cell);

    TFWG cell;  // written
    int count = 0;
};

// A cell carrier's cut (≤ 0) and fill.
class CTfwgDict2 : public CVoData {
public:
    CTfwgDict2();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    virtual int GetFrom(AcDbObjectId id, double& cut, double& fill);

    int number = 0;
    double cut = 0, fill = 0;
};

// The sections of a region: layout, spacings, slopes, elevations, the axis and
// the section lines.
class CTfQyDmDict : public CVoData {
public:
    CTfQyDmDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;  // empties ids first

    int mode = 0;
    double samplingSpacing = 0, sectionSpacing = 0, leftSlope = 0, rightSlope = 0, startElevation = 0, endElevation = 0;
    AcDbObjectId axis;
    AcDbObjectIdArray ids;
};

// An allocation label text: the allocation region it describes.
class CTfTpDimTextDict : public CVoData {
public:
    CTfTpDimTextDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectId region;
};

// A scarp or step boundary. The four texts are stored in the order 1, 3, 2, 4;
// the height lists hold one height per boundary vertex, separated by ",": A
// left of the boundary, B right of it.
class CDouKanDict : public CVoData {
public:
    CDouKanDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    int a = 0, b = 0;
    CString text1 = _T("0"), text2 = _T("0"), text3 = _T("0"), text4 = _T("0");
    CString heightsA, heightsB;
    double r1 = 0, r2 = 0;
    int c = 1;
};
