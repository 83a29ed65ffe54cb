#pragma once
// The command bodies of parcel that the command table names: parcels, their graph, labels and fills.
