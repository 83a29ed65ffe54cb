/*
 * An Xrecord's chain is fetched, judged by its group codes and, where it holds codes from 1000 on
 * or opens with the marker, written as code and value pairs behind that marker; otherwise the
 * Xrecord writes itself. Reading turns the pairs back into one list. Both directions go through
 * fileCode, so a pair is accepted when its value sits under the code the writer would have chosen.
 */
#include "db/dxf/internal/DxfXrecord.h"

#include "db/AcDbDxfMemoryFiler.h"
#include "db/AdsCodes.h"

#include <cstring>

namespace hostdb::dxf {

namespace {

const wchar_t kMarker[] = L"*RESBUF_CHAIN";

bool startsAsEncoding(const resbuf* chain)
{
    return chain && chain->restype == 1 && chain->resval.rstring && std::wcscmp(chain->resval.rstring, kMarker) == 0;
}

bool needsEncoding(const resbuf* chain)
{
    // A plain chain that opens with the marker text is encoded too, or reading would take its
    // items for pairs.
    if (startsAsEncoding(chain)) return true;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext)
        if (rb->restype >= 1000) return true;
    return false;
}

// The code a value of the item's kind goes under in the file (0 for a kind that has no place there).
int fileCode(int code)
{
    if (code < 1000) return code;
    switch (acutValueKind(code)) {
        case AdsValueKind::kString: return 1;
        case AdsValueKind::kPoint: return 10;
        case AdsValueKind::kReal: return 40;
        case AdsValueKind::kShort: return 70;
        case AdsValueKind::kLong: return 90;
        case AdsValueKind::kBinary: return 310;
        default: return 0;
    }
}

}  // namespace

void writeXrecord(const AcDbXrecord* xrecord, AcDbDxfFiler* out)
{
    resbuf* chain = nullptr;
    xrecord->rbChain(&chain);
    if (!needsEncoding(chain)) {
        acutRelRb(chain);
        xrecord->dxfOutFields(out);
        return;
    }
    // The object's groups up to the Xrecord's cloning flag as the Xrecord writes them, then the chain encoded.
    AcDbDxfMemoryFiler own(AcDb::kFileFiler, out->database());
    xrecord->dxfOutFields(&own);
    bool atData = false;
    for (const resbuf* item : own.items()) {
        out->writeItem(*item);
        // atData is tested before it is updated, so one group after the subclass marker still goes
        // out and the unencoded data stays behind in own.
        if (atData) break;
        atData = item->restype == 100 && item->resval.rstring && std::wcscmp(item->resval.rstring, L"AcDbXrecord") == 0;
    }
    out->writeString(AcDb::kDxfText, kMarker);
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        out->writeInt32(AcDb::kDxfInt32, rb->restype);
        // A shallow copy that shares its string with the chain, so it is not released itself.
        resbuf value = *rb;
        value.restype = short(fileCode(rb->restype));
        value.rbnext = nullptr;
        out->writeItem(value);
    }
    acutRelRb(chain);
}

void restoreXrecordChain(AcDbXrecord* xrecord)
{
    resbuf* chain = nullptr;
    xrecord->rbChain(&chain);
    if (!startsAsEncoding(chain)) {
        acutRelRb(chain);
        return;
    }
    resbuf* head = nullptr;
    resbuf** tail = &head;
    bool ok = chain->rbnext != nullptr;
    // Two nodes make one item: 90 holding 1070, then 70 holding 3, become 1070 holding 3. The step
    // to the next pair relies on ok having proved that value exists.
    for (const resbuf* code = chain->rbnext; code && ok; code = code->rbnext->rbnext) {
        const resbuf* value = code->rbnext;
        ok = code->restype == 90 && value && code->resval.rlong > 0 && code->resval.rlong <= 1071 &&
             fileCode(code->resval.rlong) == value->restype;
        if (!ok) break;
        resbuf one = *value;
        one.restype = short(code->resval.rlong);
        one.rbnext = nullptr;
        *tail = acutRbDup(&one);
        tail = &(*tail)->rbnext;
    }
    acutRelRb(chain);
    if (ok) xrecord->setFromRbChain(*head);
    acutRelRb(head);
}

}  // namespace hostdb::dxf
