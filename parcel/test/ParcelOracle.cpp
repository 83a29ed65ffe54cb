/*
 * Walks the label inserts of the drawing and follows their records to the boundary, the islands
 * and the hatches, adding one text for each broken link or property. An empty record or a boundary
 * that does not open ends the work on that label, because the later checks start from the
 * boundary. Other problems accumulate, so one label can give several texts. Objects are opened for
 * read and closed again at once.
 */
#include "parcel/test/ParcelOracle.h"

#include "base/block/BlockAttributes.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "base/testing/DrawingQueries.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/ParcelGraph.h"
#include "parcel/graph/ParcelIndex.h"
#include "parcel/graph/ParcelLabels.h"
#include "sys/Utf8.h"

namespace {

std::string Handle(AcDbObjectId id)
{
    ACHAR buffer[32] = {0};
    id.handle().getIntoAsciiBuffer(buffer);
    return hostsys::toUtf8(buffer);
}

bool IsLive(AcDbObjectId id)
{
    // Opening fails for a null or erased id, which is the whole test; a successful open has to be
    // paired with close().
    AcDbObject* pObj = nullptr;
    if (acdbOpenObject(pObj, id, AcDb::kForRead) != Acad::eOk) return false;
    pObj->close();
    return true;
}

}  // namespace

std::vector<std::string> CheckParcelGraph(const OracleOptions& options)
{
    std::vector<std::string> problems;
    const CString boundaryLayer = ParcelLayerName(parcellayer::kBoundary);
    const CString fillLayer = ParcelLayerName(parcellayer::kFill);
    const AcDbObjectIdArray labels = basetest::EntitiesOn(_T("INSERT"), ParcelLayerName(parcellayer::kLabel));
    for (int l = 0; l < labels.length(); ++l) {
        const AcDbObjectId label = labels[l];
        const std::string name = "label " + Handle(label);
        CDistParcelDimDict graph;
        if (!graph.GetFrom(label)) continue;  // placed, not tied yet
        if (graph.ids.isEmpty()) {
            problems.push_back(name + ": empty record");
            continue;
        }
        const AcDbObjectId boundary = graph.ids[0];
        AcDbPolyline* pPline = nullptr;
        // The typed open fails for an erased object and for one of another class alike, so a
        // single message covers both.
        if (acdbOpenObject(pPline, boundary, AcDb::kForRead) != Acad::eOk) {
            problems.push_back(name + ": boundary " + Handle(boundary) + " is no live polyline");
            continue;
        }
        const bool closed = pPline->isClosed();
        pPline->close();
        if (!closed) problems.push_back(name + ": boundary not closed");
        if (EntityLayer(boundary) != boundaryLayer) problems.push_back(name + ": boundary off the boundary layer");
        for (int i = 0; i < graph.ids.length(); ++i) {
            // An island parcel deleted inside this one leaves its id behind; it counts for nothing.
            if (i > 0 && !IsLive(graph.ids[i])) continue;
            CDistParcelLineDict back;
            if (!back.GetFrom(graph.ids[i]) || back.ids.isEmpty()) {
                problems.push_back(name + ": " + Handle(graph.ids[i]) + " names no label");
                continue;
            }
            // The record may hold several ids; the last one counts as the label the polyline
            // names.
            const AcDbObjectId named = back.ids.last();
            if (named == label) continue;
            CDistParcelDimDict other;
            // Index 0 is this label's own boundary and gets no exception. For example, label A
            // lists {b, i} and island i names label B: that is accepted when B is live and its own
            // first id is i.
            const bool ownParcel =
                i > 0 && IsLive(named) && other.GetFrom(named) && !other.ids.isEmpty() && other.ids[0] == graph.ids[i];
            if (!ownParcel) problems.push_back(name + ": " + Handle(graph.ids[i]) + " names " + Handle(named));
        }
        CDistParcelHatchDict fills;
        // The result is not tested, since a boundary without hatches is no problem: the loop then
        // has nothing to check.
        fills.GetFrom(boundary);
        for (int i = 0; i < fills.ids.length(); ++i) {
            AcDbHatch* pHatch = nullptr;
            if (acdbOpenObject(pHatch, fills.ids[i], AcDb::kForRead) != Acad::eOk) {
                problems.push_back(name + ": hatch " + Handle(fills.ids[i]) + " is gone");
                continue;
            }
            pHatch->close();
            if (EntityLayer(fills.ids[i]) != fillLayer) problems.push_back(name + ": hatch off the fill layer");
        }
        if (options.checkAreas) {
            double area = 0.0;
            GetParcelArea(graph.ids, area);
            CString shown;
            GetAttValueByTag(label, g_Optbook.landAreaField, shown);
            // Texts are compared, not numbers, so the attribute has to read exactly as HectareText
            // writes the area; differences that vanish in its rounding do not count.
            if (shown != HectareText(area))
                problems.push_back(name + ": area " + hostsys::toUtf8(shown.GetString()) + " for " +
                                   hostsys::toUtf8(HectareText(area).GetString()));
        }
    }
    return problems;
}
