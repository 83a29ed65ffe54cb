/*
 * Moves a class's members to and from the binary and text filers through pointers to members. A
 * Field ties a group code to one member, and its Kind says how to file it; a Subclass lists the
 * fields under their marker. dwgOut and dwgIn walk that list in order, dxfOut passes each field to
 * dxfOutField, and dxfIn hands each item read to dxfInItem, which looks it up by code.
 * ACDB_TABLE_FILING builds a class's four filing members on these, calling the parent's member
 * first and stopping if it fails, so the parent's data comes ahead of the table's.
 */
#pragma once
// The filing of a host entity's subclass data as one table: group code, member and how it is filed. The
// binary filer writes the members in table order; the text filer writes the subclass marker and then each
// member under its group code, and reads them back in any order until the next marker. Both directions iterate
// the same table, so they cannot drift apart.
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace hostdb::fields {

// A new kind needs a case in dwgOut, dwgIn, dxfOutField and dxfInItem. None of these switches has
// a default, so a kind left out would be passed over without an error.
enum class Kind { kDouble, kAngle, kPoint3d, kPoint2d, kVector3d, kInt16, kInt32, kBool, kString, kSoftId, kHardId };

// One row of the table. The constructors take the kind from the type of the member pointer, so a
// row cannot pair a member with a kind of another type.
template <class T>
struct Field {
    short code;
    Kind kind;
    // `kind` tells which pointer is set, and only that one may be read. kDouble and kAngle share
    // d, and kSoftId and kHardId share id.
    union {
        double T::*d;
        AcGePoint3d T::*p3;
        AcGePoint2d T::*p2;
        AcGeVector3d T::*v3;
        Adesk::Int16 T::*i16;
        Adesk::Int32 T::*i32;
        bool T::*b;
        std::wstring T::*s;
        AcDbObjectId T::*id;
    };
    // The type of a double cannot show that it holds an angle, so the table has to say so. The
    // flag changes only the text format; the binary filer stores the radians as they are.
    Field(short c, double T::*m, bool angle = false) : code(c), kind(angle ? Kind::kAngle : Kind::kDouble), d(m) {}
    Field(short c, AcGePoint3d T::*m) : code(c), kind(Kind::kPoint3d), p3(m) {}
    Field(short c, AcGePoint2d T::*m) : code(c), kind(Kind::kPoint2d), p2(m) {}
    Field(short c, AcGeVector3d T::*m) : code(c), kind(Kind::kVector3d), v3(m) {}
    Field(short c, Adesk::Int16 T::*m) : code(c), kind(Kind::kInt16), i16(m) {}
    Field(short c, Adesk::Int32 T::*m) : code(c), kind(Kind::kInt32), i32(m) {}
    Field(short c, bool T::*m) : code(c), kind(Kind::kBool), b(m) {}
    Field(short c, std::wstring T::*m) : code(c), kind(Kind::kString), s(m) {}
    // The flag picks the pointer type used by the binary filer. The text functions treat both
    // kinds alike, so there the difference rests on the group code chosen for the row.
    Field(short c, AcDbObjectId T::*m, bool hard = false) : code(c), kind(hard ? Kind::kHardId : Kind::kSoftId), id(m)
    {}
};

// Angles are radians in memory and degrees in the text format.
inline double toDegrees(double r) { return r * 180.0 / AcGe::kPi; }
// The inverse of toDegrees: a member holding pi/2 is written as 90 and read back as pi/2, up to
// rounding.
inline double toRadians(double d) { return d * AcGe::kPi / 180.0; }

// The order of the fields is the binary layout, since dwgOut writes neither codes nor a marker.
// Inserting, removing or moving a row, or changing its kind, makes binary data written earlier
// read back into the wrong members; the text format is found by code and tolerates a new order.
template <class T>
struct Subclass {
    // Only the pointer is kept, so the text must live as long as the table, as a string literal
    // does.
    const ACHAR* marker;
    std::vector<Field<T>> fields;
};

// The status is not looked at between fields; the one returned is the filer's after the last
// write. Each write here needs its matching read in dwgIn, of the same type and at the same place.
template <class T>
Acad::ErrorStatus dwgOut(AcDbDwgFiler* f, const T& o, const Subclass<T>& sc)
{
    for (const Field<T>& fd : sc.fields) {
        switch (fd.kind) {
            case Kind::kDouble:
            case Kind::kAngle: f->writeDouble(o.*fd.d); break;
            case Kind::kPoint3d: f->writePoint3d(o.*fd.p3); break;
            case Kind::kPoint2d: f->writePoint2d(o.*fd.p2); break;
            case Kind::kVector3d: f->writeVector3d(o.*fd.v3); break;
            case Kind::kInt16: f->writeInt16(o.*fd.i16); break;
            case Kind::kInt32: f->writeInt32(o.*fd.i32); break;
            case Kind::kBool: f->writeBool(o.*fd.b); break;
            case Kind::kString: f->writeString((o.*fd.s).c_str()); break;
            case Kind::kSoftId: f->writeSoftPointerId(AcDbSoftPointerId(o.*fd.id)); break;
            case Kind::kHardId: f->writeHardPointerId(AcDbHardPointerId(o.*fd.id)); break;
        }
    }
    return f->filerStatus();
}

// Stops at the first field after which the filer reports an error, because without codes there is
// no way to find the place of the next value. Members read before that keep their new values, so
// after a failure the object may be partly filled.
template <class T>
Acad::ErrorStatus dwgIn(AcDbDwgFiler* f, T& o, const Subclass<T>& sc)
{
    for (const Field<T>& fd : sc.fields) {
        switch (fd.kind) {
            case Kind::kDouble:
            case Kind::kAngle: f->readDouble(&(o.*fd.d)); break;
            case Kind::kPoint3d: f->readPoint3d(&(o.*fd.p3)); break;
            case Kind::kPoint2d: f->readPoint2d(&(o.*fd.p2)); break;
            case Kind::kVector3d: f->readVector3d(&(o.*fd.v3)); break;
            case Kind::kInt16: f->readInt16(&(o.*fd.i16)); break;
            case Kind::kInt32: f->readInt32(&(o.*fd.i32)); break;
            case Kind::kBool: f->readBool(&(o.*fd.b)); break;
            case Kind::kString: f->readString(o.*fd.s); break;
            case Kind::kSoftId: {
                // The filer reads into an id of the matching pointer type, which is then assigned
                // to the member, a plain AcDbObjectId for both kinds.
                AcDbSoftPointerId id;
                f->readSoftPointerId(&id);
                o.*fd.id = id;
                break;
            }
            case Kind::kHardId: {
                AcDbHardPointerId id;
                f->readHardPointerId(&id);
                o.*fd.id = id;
                break;
            }
        }
        if (f->filerStatus() != Acad::eOk) break;
    }
    return f->filerStatus();
}

// Writes one member under its group code. Unlike the binary side, angles are converted to degrees
// here, and dxfInItem turns them back.
template <class T>
void dxfOutField(AcDbDxfFiler* f, const T& o, const Field<T>& fd)
{
    AcDb::DxfCode c = AcDb::DxfCode(fd.code);
    switch (fd.kind) {
        case Kind::kDouble: f->writeDouble(c, o.*fd.d); break;
        case Kind::kAngle: f->writeDouble(c, toDegrees(o.*fd.d)); break;
        case Kind::kPoint3d: f->writePoint3d(c, o.*fd.p3); break;
        case Kind::kPoint2d: f->writePoint2d(c, o.*fd.p2); break;
        case Kind::kVector3d: f->writeVector3d(c, o.*fd.v3); break;
        case Kind::kInt16: f->writeInt16(c, o.*fd.i16); break;
        case Kind::kInt32: f->writeInt32(c, o.*fd.i32); break;
        // The text side carries a bool as a 16-bit 1 or 0; on reading, any value other than 0
        // counts as true.
        case Kind::kBool: f->writeInt16(c, (o.*fd.b) ? 1 : 0); break;
        case Kind::kString: f->writeString(c, (o.*fd.s).c_str()); break;
        case Kind::kSoftId:
        case Kind::kHardId: f->writeObjectId(c, o.*fd.id); break;
    }
}

// Writes the marker and the members; the optional codes are left out (the reader then keeps the defaults).
template <class T>
Acad::ErrorStatus dxfOut(AcDbDxfFiler* f, const T& o, const Subclass<T>& sc)
{
    // The marker has to come first, because dxfIn refuses data that does not start with it.
    f->writeString(AcDb::kDxfSubclass, sc.marker);
    for (const Field<T>& fd : sc.fields) dxfOutField(f, o, fd);
    return f->filerStatus();
}

// Takes an item into the member its code names; false when the table has no such code.
template <class T>
bool dxfInItem(T& o, const Subclass<T>& sc, const resbuf& rb)
{
    // The first row with the code takes the item, so a code may appear only once in a table; a
    // second row with it would never be filled. If the data repeats a code, the later value
    // replaces the earlier one.
    for (const Field<T>& fd : sc.fields) {
        if (fd.code != rb.restype) continue;
        const ads_u_val& v = rb.resval;
        switch (fd.kind) {
            case Kind::kDouble: o.*fd.d = v.rreal; break;
            case Kind::kAngle: o.*fd.d = toRadians(v.rreal); break;
            case Kind::kPoint3d: o.*fd.p3 = AcGePoint3d(v.rpoint[0], v.rpoint[1], v.rpoint[2]); break;
            // Only x and y are taken; a third coordinate in the item is ignored.
            case Kind::kPoint2d: o.*fd.p2 = AcGePoint2d(v.rpoint[0], v.rpoint[1]); break;
            case Kind::kVector3d: o.*fd.v3 = AcGeVector3d(v.rpoint[0], v.rpoint[1], v.rpoint[2]); break;
            case Kind::kInt16: o.*fd.i16 = v.rint; break;
            case Kind::kInt32: o.*fd.i32 = v.rlong; break;
            case Kind::kBool: o.*fd.b = v.rint != 0; break;
            // A null string is stored as an empty one, since a std::wstring cannot be assigned
            // from a null pointer.
            case Kind::kString: o.*fd.s = v.rstring ? v.rstring : L""; break;
            case Kind::kSoftId:
            // The item holds the id as its stub pointer in the first element of rlname, from which
            // the AcDbObjectId is rebuilt.
            case Kind::kHardId: o.*fd.id = AcDbObjectId(reinterpret_cast<AcDbStub*>(v.rlname[0])); break;
        }
        return true;
    }
    return false;
}

// The reader of one subclass: requires its marker, then takes items until the next marker or the end of
// the object. Items the table does not know go to `other` (when given) or are skipped.
template <class T, class Other>
Acad::ErrorStatus dxfIn(AcDbDxfFiler* f, T& o, const Subclass<T>& sc, Other other)
{
    // An error the filer already has is passed on in preference to eBadDxfSequence, so the caller
    // sees the first cause; the latter means only that the expected marker was not there.
    if (!f->atSubclassData(sc.marker)) return f->filerStatus() != Acad::eOk ? f->filerStatus() : Acad::eBadDxfSequence;
    resbuf rb;
    while (f->readItem(&rb) == Acad::eOk) {
        if (rb.restype == AcDb::kDxfSubclass) {
            // The marker belongs to the next subclass. Without putting it back, the atSubclassData
            // call of that subclass's reader would not find it.
            f->pushBackItem();
            break;
        }
        if (!dxfInItem(o, sc, rb)) other(rb);
        // Checked after each item, so an error set on the filer while the item was handled, by
        // `other` as well, ends the reading. Items already taken stay in the object.
        if (f->filerStatus() != Acad::eOk) return f->filerStatus();
    }
    return Acad::eOk;
}

// The form used when the table is the whole of the subclass data: the empty handler drops items
// with unknown codes, so extra codes do not make the reading fail. A class with data outside its
// table, such as a repeated code that forms a list, passes its own handler to the other overload.
template <class T>
Acad::ErrorStatus dxfIn(AcDbDxfFiler* f, T& o, const Subclass<T>& sc)
{
    return dxfIn(f, o, sc, [](const resbuf&) {});
}

}  // namespace hostdb::fields

// The four filing members of a class whose subclass data is exactly its table (CLASS::Fields::table()).
#define ACDB_TABLE_FILING(CLASS, PARENT)                                                                               \
    Acad::ErrorStatus CLASS::dwgInFields(AcDbDwgFiler* filer)                                                          \
    {                                                                                                                  \
        assertWriteEnabled();                                                                                          \
        Acad::ErrorStatus es = PARENT::dwgInFields(filer);                                                             \
        return es != Acad::eOk ? es : hostdb::fields::dwgIn(filer, *this, Fields::table());                            \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::dwgOutFields(AcDbDwgFiler* filer) const                                                   \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        Acad::ErrorStatus es = PARENT::dwgOutFields(filer);                                                            \
        return es != Acad::eOk ? es : hostdb::fields::dwgOut(filer, *this, Fields::table());                           \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::dxfInFields(AcDbDxfFiler* filer)                                                          \
    {                                                                                                                  \
        assertWriteEnabled();                                                                                          \
        Acad::ErrorStatus es = PARENT::dxfInFields(filer);                                                             \
        return es != Acad::eOk ? es : hostdb::fields::dxfIn(filer, *this, Fields::table());                            \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::dxfOutFields(AcDbDxfFiler* filer) const                                                   \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        Acad::ErrorStatus es = PARENT::dxfOutFields(filer);                                                            \
        return es != Acad::eOk ? es : hostdb::fields::dxfOut(filer, *this, Fields::table());                           \
    }
