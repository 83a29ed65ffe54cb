/*
 * Builds, copies and frees linked chains of result buffers, each a type code with a value.
 * acutValueKind maps the code to the kind of value, and every function that touches a value relies
 * on it to know which union member is in use and whether it points to heap memory. Nodes, strings
 * and binary data all come from the C allocator, so acutRelRb can release any chain made here. A
 * node's type code must therefore keep matching its value for as long as the node lives.
 */
#include "db/AdsCodes.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <cwchar>

AdsValueKind acutValueKind(int t)
{
    // The result types are settled first; the ranges below then deal with DXF codes, where an
    // earlier test wins over a later, wider one.
    switch (t) {
        case RTREAL:
        case RTANG: return AdsValueKind::kReal;
        case RTPOINT:
        case RT3DPOINT: return AdsValueKind::kPoint;
        case RTSHORT: return AdsValueKind::kShort;
        case RTLONG: return AdsValueKind::kLong;
        case RTINT64:
        case RTLONG_PTR: return AdsValueKind::kInt64;
        case RTSTR:
        case RTDXF0: return AdsValueKind::kString;
        case RTENAME:
        case RTPICKS: return AdsValueKind::kName;
        case RTNONE:
        case RTLB:
        case RTLE:
        case RTDOTE:
        case RTNIL:
        case RTT:
        case RTVOID: return AdsValueKind::kNone;
        default: break;
    }
    // DXF group codes.
    if (t == -3) return AdsValueKind::kNone;    // extended-data sentinel
    if (t == -4) return AdsValueKind::kString;  // selection-filter operator ("<AND", "OR>")
    // -3 and -4 have already returned, which leaves -5, -2 and -1 for this range.
    if (t >= -5 && t <= -1) return AdsValueKind::kName;
    if ((t >= 0 && t <= 9) || t == 100 || t == 101 || t == 102 || (t >= 300 && t <= 309) || (t >= 410 && t <= 419) ||
        (t >= 430 && t <= 439) || (t >= 470 && t <= 479) || t == 999 || (t >= 1000 && t <= 1003) || t == 1005 ||
        t == 1009)
        return AdsValueKind::kString;
    if (t == 310 || t == 1004 || (t >= 311 && t <= 319)) return AdsValueKind::kBinary;
    if ((t >= 320 && t <= 369) || (t >= 390 && t <= 399) || (t >= 480 && t <= 481)) return AdsValueKind::kName;
    if (t == 105) return AdsValueKind::kString;
    // 210 must be caught here, as the next test takes 210 to 239 as reals: 210 gives kPoint and
    // 211 gives kReal.
    if ((t >= 10 && t <= 17) || (t >= 1010 && t <= 1013) || t == 210) return AdsValueKind::kPoint;
    if ((t >= 18 && t <= 59) || (t >= 110 && t <= 149) || (t >= 210 && t <= 239) || (t >= 460 && t <= 469) ||
        (t >= 1014 && t <= 1059))
        return AdsValueKind::kReal;
    if ((t >= 60 && t <= 79) || (t >= 170 && t <= 179) || (t >= 270 && t <= 289) || (t >= 370 && t <= 389) ||
        (t >= 400 && t <= 409) || t == 1070)
        return AdsValueKind::kShort;
    if ((t >= 90 && t <= 99) || (t >= 420 && t <= 429) || (t >= 440 && t <= 459) || t == 1071)
        return AdsValueKind::kLong;
    if (t >= 160 && t <= 169) return AdsValueKind::kInt64;
    if (t >= 290 && t <= 299) return AdsValueKind::kShort;
    // Codes in the gaps, such as 80 or 1006, carry no value; AcDbXrecord refuses items of this
    // kind.
    return AdsValueKind::kNone;
}

resbuf* acutNewRb(int restype)
{
    // Zeroed memory gives a null rbnext and null value pointers, so a node can be released before
    // its value is filled in.
    resbuf* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
    rb->restype = static_cast<short>(restype);
    return rb;
}

int acutRelRb(resbuf* chain)
{
    while (chain) {
        // The link is read first because the node is freed before the loop moves on.
        resbuf* next = chain->rbnext;
        // The kind alone decides what is freed with the node. Entity names are stored in the node
        // itself, so they need nothing.
        AdsValueKind kind = acutValueKind(chain->restype);
        if (kind == AdsValueKind::kString)
            std::free(chain->resval.rstring);
        else if (kind == AdsValueKind::kBinary)
            std::free(chain->resval.rbinary.buf);
        std::free(chain);
        chain = next;
    }
    return RTNORM;
}

ACHAR* acutNewString(const ACHAR* text)
{
    if (!text) return nullptr;
    // The count includes the terminator: "abc" gives 4 characters to allocate and copy.
    size_t n = std::wcslen(text) + 1;
    ACHAR* copy = static_cast<ACHAR*>(std::malloc(n * sizeof(ACHAR)));
    std::wmemcpy(copy, text, n);
    return copy;
}

void acutDelString(ACHAR*& text)
{
    std::free(text);
    // Clearing the caller's pointer makes a second call harmless, as free ignores null.
    text = nullptr;
}

// Reads alternating type codes and values until a 0 or RTNONE, and returns a chain the caller
// releases with acutRelRb. A type of kind kNone, such as RTLB, takes no value, so the next
// argument is read as a type again. Strings, points, names and binary data are copied.
resbuf* acutBuildList(int restype, ...)
{
    va_list args;
    va_start(args, restype);
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    // As 0 ends the list, group code 0 cannot be passed as such; RTDXF0 is the code for that
    // string.
    for (int t = restype; t != 0 && t != RTNONE; t = va_arg(args, int)) {
        resbuf* rb = acutNewRb(t);
        switch (acutValueKind(t)) {
            case AdsValueKind::kReal: rb->resval.rreal = va_arg(args, double); break;
            case AdsValueKind::kPoint: {
                const double* p = va_arg(args, const double*);
                // The full rpoint array is copied, so the caller's array must be as long even for
                // a 2D point. A null pointer leaves the coordinates zero.
                if (p) std::memcpy(rb->resval.rpoint, p, sizeof(rb->resval.rpoint));
                break;
            }
            // A short is promoted to int when passed through the ellipsis, so it is fetched as int
            // and narrowed.
            case AdsValueKind::kShort: rb->resval.rint = static_cast<short>(va_arg(args, int)); break;
            case AdsValueKind::kLong: rb->resval.rlong = va_arg(args, Adesk::Int32); break;
            // The argument must really be 64 bits wide; a plain int literal would be fetched with
            // the wrong type.
            case AdsValueKind::kInt64: rb->resval.mnInt64 = va_arg(args, Adesk::Int64); break;
            case AdsValueKind::kString: rb->resval.rstring = acutNewString(va_arg(args, const ACHAR*)); break;
            case AdsValueKind::kName: {
                const Adesk::LongPtr* name = va_arg(args, const Adesk::LongPtr*);
                if (name) {
                    rb->resval.rlname[0] = name[0];
                    rb->resval.rlname[1] = name[1];
                }
                break;
            }
            case AdsValueKind::kBinary: {
                const ads_binary* bin = va_arg(args, const ads_binary*);
                // Null or empty data leaves clen 0 and buf null from acutNewRb, and the node still
                // joins the chain.
                if (bin && bin->clen > 0) {
                    rb->resval.rbinary.clen = bin->clen;
                    rb->resval.rbinary.buf = static_cast<char*>(std::malloc(bin->clen));
                    std::memcpy(rb->resval.rbinary.buf, bin->buf, bin->clen);
                }
                break;
            }
            // acutValueKind never returns kHandle; handle codes 5 and 105 are strings.
            case AdsValueKind::kHandle:
            case AdsValueKind::kNone: break;
        }
        if (tail)
            tail->rbnext = rb;
        else
            head = rb;
        tail = rb;
    }
    va_end(args);
    return head;
}

// Makes a deep copy in the same order; a null chain gives null. The two chains share no memory, so
// each is released on its own.
resbuf* acutRbDup(const resbuf* chain)
{
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (; chain; chain = chain->rbnext) {
        resbuf* rb = acutNewRb(chain->restype);
        // The whole union is copied first, which is enough for numbers, points and names. For
        // strings and binary data this leaves a pointer into the source, which the branches below
        // replace; otherwise both chains would free the same block.
        rb->resval = chain->resval;
        AdsValueKind kind = acutValueKind(chain->restype);
        if (kind == AdsValueKind::kString) {
            rb->resval.rstring = acutNewString(chain->resval.rstring);
        } else if (kind == AdsValueKind::kBinary && chain->resval.rbinary.buf) {
            rb->resval.rbinary.buf = static_cast<char*>(std::malloc(chain->resval.rbinary.clen));
            std::memcpy(rb->resval.rbinary.buf, chain->resval.rbinary.buf, chain->resval.rbinary.clen);
        }
        if (tail)
            tail->rbnext = rb;
        else
            head = rb;
        tail = rb;
    }
    return head;
}
