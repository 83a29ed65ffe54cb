/*
 * Draws spots and their labels. PrepareSpotLabels gathers layers, format, size and style once, and
 * AddSpotHeight uses that set for each spot: it adds the point, then the circle and the text if
 * switched on, and links the text to the point. The helpers add one entity each and can be used
 * separately.
 */
#include "landform/spots/SpotHeights.h"

#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "db/AcDbCurves.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbTexts.h"
#include "landform/module/LandformModule.h"
#include "optbook/OptbookExport.h"

CString DrawingLabelFormat()
{
    int decimals = 3;
    GetBzWs(decimals);
    CString format;
    // The doubled percent sign survives as one: 2 decimals give "%0.2f".
    format.Format(_T("%%0.%df"), decimals);
    return format;
}

SpotLabels PrepareSpotLabels(int natural, int text, int circle)
{
    const LandformLayers& layers = LayersOf(natural);
    SpotLabels labels;
    labels.text = text;
    labels.circle = circle;
    // The layers are made before any label is drawn, because setLayer with a name needs the layer
    // to exist.
    CreateLayer(layers.group, layers.spotText);
    CreateLayer(layers.group, layers.spotCircle);
    labels.textLayer = LayerNameOf(layers.group, layers.spotText);
    labels.circleLayer = LayerNameOf(layers.group, layers.spotCircle);
    labels.format = DrawingLabelFormat();
    // This also refreshes the shared g_labelSize.
    labels.size = UpdateLabelSize();
    GetTextStyleId(_T("宋体"), labels.style);
    return labels;
}

AcDbObjectId AddSpotPoint(const AcGePoint3d& position)
{
    AcDbPoint* pPoint = new AcDbPoint(position);
    pPoint->setDatabaseDefaults();
    AcDbObjectId id;
    if (!AddEntToDb(pPoint, id)) {
        // An entity that was not added has no other owner; the text and circle helpers follow the
        // same rule.
        delete pPoint;
        return AcDbObjectId::kNull;
    }
    return id;
}

AcDbObjectId AddLabelText(const AcGePoint3d& position, const CString& text, double height, AcDbObjectId style,
                          const CString& layer)
{
    AcDbText* pText = new AcDbText(position, text, style, height, 0.0);
    pText->setDatabaseDefaults();
    // With a null style the text keeps the one the database defaults gave it.
    if (!style.isNull()) pText->setTextStyle(style);
    pText->setLayer(layer);
    AcDbObjectId id;
    if (!AddEntToDb(pText, id)) {
        delete pText;
        return AcDbObjectId::kNull;
    }
    return id;
}

void AddLabelCircle(const AcGePoint3d& center, double radius, const CString& layer)
{
    AcDbCircle* pCircle = new AcDbCircle(center, AcGeVector3d::kZAxis, radius);
    pCircle->setDatabaseDefaults();
    pCircle->setLayer(layer);
    AcDbObjectId id;
    if (!AddEntToDb(pCircle, id)) delete pCircle;
}

void LinkLabel(AcDbObjectId pointId, AcDbObjectId textId)
{
    // Either entity may have failed to be added, so callers can pass its id on without a check.
    if (pointId.isNull() || textId.isNull()) return;
    CLsdDict link;
    link.id1 = textId;
    link.SetTo(pointId);
}

AcDbObjectId AddSpotHeight(const AcGePoint3d& position, const SpotLabels& labels)
{
    const AcDbObjectId pointId = AddSpotPoint(position);
    // Without a point there is nothing to label, so no stray circle or text is drawn.
    if (pointId.isNull()) return pointId;
    // With size 5 the circle has radius 2.5 and the text starts 2.5 to the right and 2.5 up,
    // outside the circle.
    const double r = labels.size / 2;
    if (labels.circle) AddLabelCircle(position, r, labels.circleLayer);
    if (labels.text) {
        CString text;
        text.Format(labels.format, position.z);
        // Only the text is linked to the point; the circle gets no link.
        LinkLabel(pointId, AddLabelText(AcGePoint3d(position.x + r, position.y + r, position.z), text, labels.size,
                                        labels.style, labels.textLayer));
    }
    return pointId;
}
