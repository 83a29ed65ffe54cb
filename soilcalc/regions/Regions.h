#pragma once
// Earthwork regions (closed lightweight polylines on the region layer carrying
// CTfqy) and the small drawing operations the earthwork commands share.
#include "db/AcDbObjectId.h"
#include "db/AdsCodes.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"

class AcDbObject;

// The layer name of (土方, key) in the layer standard; empty when it has no
// entry.
CString EarthworkLayer(const CString& key);
// Every entity of the drawing of the DXF type on exactly that layer, in drawing
// order.
void SelectOnLayer(const ACHAR* dxfType, const CString& layerName, AcDbObjectIdArray& ids);
// Every entity of the DXF type in the whole drawing, in drawing order.
void SelectAll(const ACHAR* dxfType, AcDbObjectIdArray& ids);
// A LINE in the current space on the current layer; null when it could not be added.
AcDbObjectId AddLineEntity(AcGePoint3d from, AcGePoint3d to);
// The same on any of the layers.
void SelectOnLayers(const ACHAR* dxfType, const CStringArray& layerNames, AcDbObjectIdArray& ids);

// Numbers ascending with their outlines; the first outline found for a number
// wins.
void CollectRegions(AcDbObjectIdArray& ids, AcArray<int>& numbers);
void InsertRegionSorted(AcDbObjectIdArray& ids, AcArray<int>& numbers, AcDbObjectId id, int number);
AcDbObjectId FindRegionByNumber(int number);
int FindRegionAtPoint(AcGePoint3d point, AcDbObjectId& id);
// Asks for one of the listed regions by number (the lowest by default) or by a pick with the prompt.
int ChooseRegion(const AcDbObjectIdArray& ids, const AcArray<int>& numbers, const ACHAR* pickPrompt,
                 bool reportWrongPick, AcDbObjectId& id);
// Asks for a region by number or pick: 1 with its outline; 0 at once when the drawing has none.
int PickRegion(AcDbObjectId& id);

void SelectPolylinesOnLayer(const CString& key, AcDbObjectIdArray& ids);
void SelectSectionMarkers(AcDbObjectIdArray& ids);
// Every LINE on the layer, or with an outline only those whose midpoint lies
// inside it.
void EraseLinesOnLayer(CString layerName, AcDbObjectId outline = AcDbObjectId::kNull);

// A TEXT (width factor 0.8, the suite's text style) in the current space on the
// current layer.
void AddLabelText(AcGePoint3d position, const CString& text, int horizontalMode, int verticalMode, double height,
                  int visible, double rotation, AcDbObjectId& id);
// A TEXT in the current space on the current layer, aligned at the point; a width factor of 0 and a null
// style keep the defaults. Null when it could not be added.
AcDbObjectId AddAlignedText(AcGePoint3d at, const CString& text, int horizontalMode, int verticalMode, double height,
                            double rotation, double widthFactor, AcDbObjectId style);
// The suite's text style ("宋体"); null when the drawing has none.
AcDbObjectId SuiteTextStyle();
// A temporary cross of 20 × 20 pixels at the point.
void DrawTempCross(AcGePoint3d point, int colour);
void AddPolyline2d(const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges, AcDbObjectId& id);
// The drag callback that moves a selection with the cursor.
int DragTranslate(ads_point cursor, ads_matrix matrix);
// Moves the open object by to − from: 1 leaving it open, 0 having closed it.
int MoveObject(AcGePoint3d from, AcGePoint3d to, AcDbObject* pObj);
