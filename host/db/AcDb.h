/*
 * Names the integer codes that the drawing database's code passes around: open modes, filer kinds,
 * cloning rules, line weights, snap modes and DXF group codes. There is no logic or state. The
 * enumerations are unscoped, so their values convert to int silently, and many of the numbers are
 * fixed by the file format or by callers, so they must not be renumbered.
 */
#pragma once
// Enumerations of the drawing database shared by objects, entities, filers and the open functions.
#include "sys/Tchar.h"

namespace AcDb {

// Zero is kForRead, so a zeroed variable does not mean "not open"; that state is -1.
enum OpenMode { kNotOpen = -1, kForRead = 0, kForWrite = 1, kForNotify = 2 };

enum FilerType {
    kFileFiler = 0,
    kCopyFiler = 1,
    kUndoFiler = 2,
    kBagFiler = 3,
    kIdXlateFiler = 4,
    kPageFiler = 5,
    kDeepCloneFiler = 6,
    kIdFiler = 7,
    kPurgeFiler = 8,
    kWblockCloneFiler = 9
};

// Says what happens when a cloned record meets one of the same name in the target: keep the
// existing one, replace it or rename the new one.
enum DuplicateRecordCloning {
    kDrcNotApplicable = 0,
    kDrcIgnore = 1,
    kDrcReplace = 2,
    kDrcXrefMangleName = 3,
    kDrcMangleName = 4,
    kDrcUnmangleName = 5
};

enum Visibility { kVisible = 0, kInvisible = 1 };

// Widths are in hundredths of a millimetre, so kLnWt025 is 0.25 mm. The negative values are not
// widths but say where to take one from, and must be handled before any arithmetic.
enum LineWeight {
    kLnWt000 = 0,
    kLnWt005 = 5,
    kLnWt009 = 9,
    kLnWt013 = 13,
    kLnWt015 = 15,
    kLnWt018 = 18,
    kLnWt020 = 20,
    kLnWt025 = 25,
    kLnWt030 = 30,
    kLnWt035 = 35,
    kLnWt040 = 40,
    kLnWt050 = 50,
    kLnWt053 = 53,
    kLnWt060 = 60,
    kLnWt070 = 70,
    kLnWt080 = 80,
    kLnWt090 = 90,
    kLnWt100 = 100,
    kLnWt106 = 106,
    kLnWt120 = 120,
    kLnWt140 = 140,
    kLnWt158 = 158,
    kLnWt200 = 200,
    kLnWt211 = 211,
    kLnWtByLayer = -1,
    kLnWtByBlock = -2,
    kLnWtByLwDefault = -3
};

enum SaveType { kR12Save = 0, kR13Save = 1 };

// Drawing format versions as the class registration and saveAs take them (29 is the current one).
enum AcDbDwgVersion { kDHL_1015 = 23, kDHL_1018 = 25, kDHL_1021 = 27, kDHL_1024 = 29, kDHL_CURRENT = 29 };
enum MaintenanceReleaseVersion { kMRelease0 = 0, kMReleaseCurrent = 6 };

// Plain numbers, not bit flags: combining End and Mid with a bitwise or gives 3, which is Cen.
enum OsnapMode {
    kOsModeEnd = 1,
    kOsModeMid = 2,
    kOsModeCen = 3,
    kOsModeNode = 4,
    kOsModeQuad = 5,
    kOsModeIns = 7,
    kOsModePerp = 8,
    kOsModeTan = 9,
    kOsModeNear = 10
};

enum Intersect { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };

// Group codes used by result buffers, extended data, Xrecords and the DXF filer.
enum DxfCode {
    // Negative codes mark items in memory; the groups of a DXF file start at 0. Several names
    // share a number because its meaning depends on the object, so two such names cannot both be
    // case labels in one switch.
    kDxfInvalid = -9999,
    kDxfXDictionary = -6,
    kDxfPReactors = -5,
    kDxfOperator = -4,
    kDxfXDataStart = -3,
    kDxfHeaderId = -2,
    kDxfFirstEntId = -2,
    kDxfEnd = -1,
    kDxfStart = 0,
    kDxfText = 1,
    kDxfXRefPath = 1,
    kDxfShapeName = 2,
    kDxfBlockName = 2,
    kDxfAttributeTag = 2,
    kDxfSymbolTableName = 2,
    kDxfMstyleName = 2,
    kDxfSymTableRecName = 2,
    kDxfAttributePrompt = 3,
    kDxfDimStyleName = 3,
    kDxfLinetypeProse = 3,
    kDxfTextFontFile = 3,
    kDxfDescription = 3,
    kDxfDimPostStr = 3,
    kDxfTextBigFontFile = 4,
    kDxfDimAPostStr = 4,
    kDxfCLShapeName = 4,
    kDxfSymTableRecComments = 4,
    kDxfHandle = 5,
    kDxfDimBlk = 5,
    kDxfLinetypeName = 6,
    kDxfTextStyleName = 7,
    kDxfLayerName = 8,
    kDxfCLShapeText = 9,
    // A point's coordinates lie 10 apart: 10, 20, 30 for X, Y, Z.
    kDxfXCoord = 10,
    kDxfYCoord = 20,
    kDxfZCoord = 30,
    kDxfElevation = 38,
    kDxfThickness = 39,
    kDxfReal = 40,
    kDxfTxtSize = 40,
    kDxfLinetypeScale = 48,
    kDxfDashLength = 49,
    kDxfAngle = 50,
    kDxfVisibility = 60,
    kDxfLayerLinetype = 61,
    // Holds a colour index, with 0 for by block and 256 for by layer; a true colour goes in group
    // 420.
    kDxfColor = 62,
    kDxfHasSubentities = 66,
    kDxfViewportVisibility = 67,
    kDxfViewportActive = 68,
    kDxfViewportNumber = 69,
    kDxfInt16 = 70,
    kDxfInt32 = 90,
    kDxfControlString = 102,
    kDxfSymbolTableRecordComments = 4,
    kDxfSubclass = 100,
    kDxfEmbeddedObjectStart = 101,
    kDxfNormalX = 210,
    // Hard references protect their target from purging, soft ones do not; ownership differs from
    // a pointer in that the target belongs to the referrer.
    kDxfSoftPointerId = 330,
    kDxfHardPointerId = 340,
    kDxfSoftOwnershipId = 350,
    kDxfHardOwnershipId = 360,
    kDxfLineWeight = 370,
    kDxfPlotStyleNameType = 380,
    kDxfColorRGB = 420,
    kDxfColorName = 430,
    kDxfComment = 999,
    // Codes from 1000 up belong to extended data, where each application's part begins with its
    // name in group 1001.
    kDxfXdAsciiString = 1000,
    kDxfRegAppName = 1001,
    kDxfXdControlString = 1002,
    kDxfXdLayerName = 1003,
    kDxfXdBinaryChunk = 1004,
    kDxfXdHandle = 1005,
    kDxfXdXCoord = 1010,
    kDxfXdWorldXCoord = 1011,
    kDxfXdWorldXDisp = 1012,
    kDxfXdWorldXDir = 1013,
    kDxfXdReal = 1040,
    kDxfXdDist = 1041,
    kDxfXdScale = 1042,
    kDxfXdInteger16 = 1070,
    kDxfXdInteger32 = 1071
};

}  // namespace AcDb
