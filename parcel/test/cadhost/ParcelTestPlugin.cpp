// Test plug-in for cadhost runs: checks the parcel graph of the drawing with the oracle and lists the
// parcels (label handle, land use, area, the handles of the boundary and islands, the number of fills); adds a
// host dimension for the double-click runs (the host has no dimension command).
#include "base/test/BaseTestPlugin.h"

#include "base/block/BlockAttributes.h"
#include "base/entity/EntityOps.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbDimensions.h"
#include "ed/acedads.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/ParcelSelect.h"
#include "parcel/test/ParcelOracle.h"
#include "sys/Utf8.h"

namespace {

CString Handle(AcDbObjectId id)
{
    ACHAR buffer[32] = {0};
    id.handle().getIntoAsciiBuffer(buffer);
    return buffer;
}

void CheckParcels()
{
    const std::vector<std::string> problems = CheckParcelGraph();
    for (const std::string& problem : problems) acutPrintf(L"\nPARCEL PROBLEM %ls", hostsys::fromUtf8(problem).c_str());
    acutPrintf(L"\nPARCEL CHECK %ls", problems.empty() ? L"OK" : L"FAILED");
}

void ListParcels()
{
    AcDbObjectIdArray labels;
    AllOnLayer(L"INSERT", ParcelLayerName(parcellayer::kLabel), labels);
    for (int i = 0; i < labels.length(); ++i) {
        CString landUse, area, graphText;
        GetAttValueByTag(labels[i], g_Optbook.landUseField, landUse);
        GetAttValueByTag(labels[i], g_Optbook.landAreaField, area);
        CDistParcelDimDict graph;
        graph.GetFrom(labels[i]);
        for (int k = 0; k < graph.ids.length(); ++k) graphText += L" " + Handle(graph.ids[k]);
        CDistParcelHatchDict fills;
        if (!graph.ids.isEmpty()) fills.GetFrom(graph.ids[0]);
        acutPrintf(L"\nPARCEL %ls %ls %ls fills=%d graph=%ls", Handle(labels[i]).GetString(), landUse.GetString(),
                   area.GetString(), fills.ids.length(), graphText.GetString());
    }
}

// An aligned dimension measuring 0,-80 to 100,-80 with its line at y = -90.
void AddDimension()
{
    AcDbObjectId id;
    AddEntToDb(new AcDbAlignedDimension(AcGePoint3d(0, -80, 0), AcGePoint3d(100, -80, 0), AcGePoint3d(0, -90, 0)), id);
}

const TestCommand kCommands[] = {
    {L"PARCELCHECK", CheckParcels}, {L"PARCELLIST", ListParcels}, {L"PARCELDIM", AddDimension}};

}  // namespace

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    return RunTestPlugin(msg, appId, kCommands, int(sizeof kCommands / sizeof kCommands[0]));
}
