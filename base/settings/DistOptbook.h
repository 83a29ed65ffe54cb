#pragma once
// CDistOptbook: the process-wide settings, one instance g_Optbook exported as data. Every plug-in reads and
// writes the members directly by position, so this declaration (member order and types) is shared by all
// modules: never insert, remove or reorder a member. Holds the configuration loaded at start-up, the ten
// per-drawing parameters of the active drawing, and hand-over values passed between plug-ins' commands.
#include "base/BaseExport.h"
#include "base/settings/OptbookRecords.h"
#include "db/AcDbObjectId.h"

class BASE_EXPORT CDistOptbook {
public:
    CDistOptbook();
    ~CDistOptbook();

    // Start-up load of the spreadsheets, XML files and command aliases.
    void Init();
    void InitOld();
    // The ten drawing parameters: defaults, defaults then the active drawing's values, write back.
    void InitXtcs();
    void ReadXtcs();
    void WriteXtcs();
    // Parcel and road configuration; isPath non-zero: xml is a file path, else XML text.
    void readXml(CString xml, int isPath);
    CString writeXml(CString path);
    CString writeRoadBoardXml(CString path);
    // Tree species.
    void readSzcsXml(CString path);
    CString writeSzcsXml(CString path);
    // Command aliases.
    void ReadShortKey(CString path);
    void WriteShortKey(CString path);

    // 1 when the name is one of the five common indicator field names (not areaRatioField).
    int IsCommonParcelAtt(CString name);
    // Look-ups in parcelAttributes (never parcelAttributesAll); 1 found, 0 with the outputs unchanged.
    int getAttributeAlliName(CString& name, CString& aliasName);
    int getAttributeTag(CString& tag, CString& name, int& flag);

    int reactorsEnabled;  // 0 while commands rebuild linked objects and while MOVE runs
    int mixedUseColorMode;
    CString indicatorExcelPath;
    CArray<ParCelHatch, ParCelHatch&> kindHatches;
    CArray<CSpecialTopicItem, CSpecialTopicItem&> topics;
    CArray<ParCelHatch, ParCelHatch&> attHatches;
    CArray<ParCelDefaultAtt, ParCelDefaultAtt&> parcelDefaults;
    CArray<RoadDefaultAtt, RoadDefaultAtt&> roadDefaults;
    CArray<CParcelAttribute, CParcelAttribute&> parcelAttributes;
    CArray<CParcelAttribute, CParcelAttribute&> parcelAttributesAll;
    CArray<CParcelClass, CParcelClass&> parcelClasses;
    CString indicatorStyle;
    CString landUseCode;
    double parcelTextHeight;
    int solidFill;
    int patternFill;
    int hatchByLandUse;
    int hatchMatchMode;
    CString hatchAttribute;
    CString libraryItem;    // hand-over: the library block the block-replacement command imports
    CString libraryFolder;  // hand-over: full path of the library drawing that holds it
    CStringArray boardOneSections;
    CStringArray boardTwoSections;
    CStringArray boardThreeSections;
    CStringArray boardFourSections;
    CArray<CShortCutKeyGroup, CShortCutKeyGroup&> shortcutGroups;
    int ownCommandActive;       // 1 while a command whose name contains "K37_" runs
    AcDbObjectId pickedEntity;  // hand-over: entity for an edit command, set back to null when used
    int elevDecimals;
    double elevTextHeight;
    int elevUseZ;
    CString currentCommand;  // upper-cased name of the command that started last
    int dimDecimals;
    CString drawScale;
    CString textHeight;
    int unitConversion;
    double pointTolerance;
    int legendFromDrawing;
    int withLocationMap;
    int scaleText;
    int scaleLineWidth;
    CString textLayers;
    CString lineWidthLayers;
    AcDbObjectIdArray movedRoads;  // roads touched by the running move, stretch or extend
    AcDbObjectIdArray movedBays;   // bus bays moved by the running command
    CString landUseField;
    CString parcelCodeField;
    CString landAreaField;
    CString mixedUseField;
    CString floorAreaField;
    CString areaRatioField;
    int reservedSwitch;  // kept to hold the member list whole; nothing reads it
    CArray<CPaperParam, CPaperParam&> paperSizes;
    CArray<SZParam, SZParam&> treeSpecies;
};

BASE_EXPORT extern CDistOptbook g_Optbook;
