#pragma once
// Xrecords in DXF files. The DXF format allows an Xrecord data groups 1 to 369 only (a 1001 group starts
// extended data), but the suite's records keep their application, version and fields as groups from 1000 on.
// Such a chain (and one that begins as the encoding does) goes to the file encoded: the data begins with the
// group 1 "*RESBUF_CHAIN", then every item of the chain as two groups, 90 with its group code and the value
// under that code, or for codes from 1000 on under the first code of its kind in the allowed range (1 text,
// 10 point, 40 real, 70 16-bit integer, 90 32-bit integer, 310 binary). Reading restores the chain exactly;
// Xrecords written with the groups from 1000 on as they are (older files) still read.
#include "db/AcDbXrecord.h"

namespace hostdb::dxf {

// Writes the Xrecord's groups, its chain encoded when it must be.
void writeXrecord(const AcDbXrecord* xrecord, AcDbDxfFiler* out);
// After the Xrecord has read its groups: an encoded chain becomes the chain it encodes (one that does not decode,
// cut short or with a value that does not fit its code, stays as the file had it).
void restoreXrecordChain(AcDbXrecord* xrecord);

}  // namespace hostdb::dxf
