/*
 * Files the tag, flags and field length of an attribute, as a fixed sequence in DWG and as group
 * codes in DXF, where the caller's vertical mode travels with them.
 */
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbTexts.h"

namespace hostdb::text {

void AttributeFields::dwgOut(AcDbDwgFiler* filer) const
{
    filer->writeString(tag.c_str());
    filer->writeInt16(flags);
    filer->writeInt16(fieldLength);
}

// Must read in the order dwgOut writes, since the values carry no codes to tell them apart.
void AttributeFields::dwgIn(AcDbDwgFiler* filer)
{
    filer->readString(tag);
    filer->readInt16(&flags);
    filer->readInt16(&fieldLength);
}

void AttributeFields::dxfOut(AcDbDxfFiler* filer, Adesk::Int16 vertMode) const
{
    filer->writeString(AcDb::kDxfAttributeTag, tag.c_str());
    filer->writeInt16(AcDb::kDxfInt16, flags);
    // Zero values are left out, so a reader has to start from zero for groups 73 and 74.
    if (fieldLength != 0) filer->writeInt16(AcDb::DxfCode(73), fieldLength);
    if (vertMode != 0) filer->writeInt16(AcDb::DxfCode(74), vertMode);
}

// Takes one group per call and ignores codes it does not know; a null string becomes an empty tag.
void AttributeFields::dxfIn(const resbuf& rb, Adesk::Int16& vertMode)
{
    switch (rb.restype) {
        case 2: tag = rb.resval.rstring ? rb.resval.rstring : L""; break;
        case 70: flags = rb.resval.rint; break;
        case 73: fieldLength = rb.resval.rint; break;
        case 74: vertMode = rb.resval.rint; break;
        default: break;
    }
}

}  // namespace hostdb::text
