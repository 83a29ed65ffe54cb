/*
 * Runs an interactive drag. drag() calls sampler() repeatedly, the acquire functions a sampler
 * uses all go through acquire(), and that reads inputs from the Editor until one gives a result.
 * Cursor samples of a point, distance or angle return without ending the drag, while a typed
 * value, a pick, an accepted Enter, a keyword or a cancel sets m_final, which tells drag() to stop
 * after that round. append() adds the jig's entity to the current space.
 */
#include "ed/AcEdJig.h"

#include <cmath>
#include <cstdarg>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "ed/AcEdDragPreview.h"
#include "ed/internal/Editor.h"
#include "ed/internal/Prompt.h"
#include "sys/Crt.h"

using hosted::Editor;
using hosted::Input;

namespace {

using AcGe::kPi;

double angleOf(const AcGePoint3d& from, const AcGePoint3d& to)
{
    // atan2 answers between -pi and pi, and negative results are shifted by a full turn. From
    // (0,0) to (0,-1) it gives -pi/2, returned as 3*pi/2.
    double a = std::atan2(to.y - from.y, to.x - from.x);
    return a < 0 ? a + 2 * kPi : a;
}

}  // namespace

void AcEdJig::setDispPrompt(const ACHAR* prompt, ...)
{
    if (!prompt) {
        m_prompt.clear();
        return;
    }
    va_list args;
    va_start(args, prompt);
    m_prompt = hostsys::crtFormatV(prompt, args);
    va_end(args);
}

AcEdJig::DragStatus AcEdJig::drag()
{
    Editor& ed = Editor::instance();
    // Cleared so that the same jig can be dragged again; a flag left set would make acquire()
    // return at once without reading input.
    m_final = false;
    m_updates = 0;
    ed.print(m_prompt);
    while (true) {
        DragStatus status = sampler();
        // The final value passes through here too, so the entity is updated before the loop ends.
        // Any other status, such as no change, a keyword or a cancel, leaves the entity and the
        // preview as they were.
        if (status == kNormal) {
            update();
            ++m_updates;
            hosted::recordDragPreview(entity());  // the preview is drawn from the entity as updated
        }
        // Only acquire() sets this flag, so a sampler must keep calling one of the acquire
        // functions or the loop does not end.
        if (!m_final) continue;
        // The final event: a value that changed nothing still ends the drag normally.
        return status == kNoChange ? kNormal : status;
    }
}

AcEdJig::DragStatus AcEdJig::acquire(Want want, const AcGePoint3d* base, AcGePoint3d* point, double* value,
                                     std::wstring* text)
{
    Editor& ed = Editor::instance();
    if (m_final) return kNormal;  // a sampler that asks again after the end gets its last value
    while (true) {
        Input in;
        // Having no answer counts as a cancel, and the caller's output value stays untouched.
        if (!ed.nextAnswer(m_prompt, in)) {
            m_final = true;
            return kCancel;
        }
        bool sample = in.kind == Input::kDrag;
        if (in.kind == Input::kEnter) {
            if (m_controls & kNullResponseAccepted) {
                m_final = true;
                return kNull;
            }
            ed.print(hosted::msg::kNoNull);
            ed.print(m_prompt);
            continue;
        }
        if (in.kind != Input::kText && in.kind != Input::kDrag && in.kind != Input::kPick) continue;
        if (!sample) ed.echo(hosted::trim(in.text));
        // Strings are taken before numbers, points and keywords are tried, so "12" stays text.
        if (want == Want::kString) {
            m_final = true;
            *text = hosted::trim(in.text);
            return kNormal;
        }
        // A typed number answers a distance or an angle directly.
        if (!sample && want != Want::kPoint) {
            if (auto v = hosted::parseReal(in.text)) {
                // Angles are typed in degrees and returned in radians: 90 becomes about 1.5708,
                // while a distance of 90 stays 90.
                double number = want == Want::kAngle ? *v * kPi / 180.0 : *v;
                // A refused number leaves m_final unset and asks again within this call, so the
                // sampler does not see it.
                if (((m_controls & kNoZeroResponseAccepted) && number == 0) ||
                    ((m_controls & kNoNegativeResponseAccepted) && number < 0)) {
                    ed.print(hosted::msg::kPositive);
                    ed.print(m_prompt);
                    continue;
                }
                m_final = true;
                *value = number;
                return kNormal;
            }
        }
        auto p = hosted::parsePoint(in.text, hosted::lastPoint());
        if (!p) {
            // A cursor sample that is no point is dropped silently; only typed or picked input
            // goes on to the keywords and the error message.
            if (sample) continue;
            std::vector<hosted::Keyword> keywords = hosted::parseKeywords(m_keywords);
            std::wstring kw = hosted::matchKeyword(keywords, in.text);
            if (!kw.empty()) {
                ed.lastKeyword = kw;
                m_final = true;
                // The status encodes the keyword's position in the list: the first gives kKW1, the
                // second kKW1 + 1.
                for (size_t i = 0; i < keywords.size(); ++i)
                    if (keywords[i].global == kw) return static_cast<DragStatus>(kKW1 + static_cast<int>(i));
            }
            // The caller finds the accepted text in the editor's lastKeyword, not in an output
            // argument.
            if (m_controls & kAcceptOtherInputString) {
                ed.lastKeyword = hosted::trim(in.text);
                m_final = true;
                return kOther;
            }
            ed.print(hosted::msg::kPointRequired);
            ed.print(m_prompt);
            continue;
        }
        // Only a point asked for without a base is flattened, so (1,2,5) becomes (1,2,0).
        // Distances keep z and are measured in space.
        if (!(m_controls & kAccept3dCoordinates) && base == nullptr && want == Want::kPoint) p->z = 0;
        if (!sample) {
            m_final = true;
            // Cursor samples leave the last point alone, so later input in the same drag is still
            // parsed against the point that was current before it.
            if (!(m_controls & kDontUpdateLastPoint)) hosted::lastPoint() = *p;
        }
        if (want == Want::kPoint)
            *point = *p;
        else
            *value = want == Want::kDist ? (base ? base->distanceTo(*p) : 0.0) : (base ? angleOf(*base, *p) : 0.0);
        return kNormal;
    }
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point)
{
    return acquire(Want::kPoint, nullptr, &point, nullptr, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint)
{
    return acquire(Want::kPoint, &basePoint, &point, nullptr, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance)
{
    // Without a base point the distance is measured from the origin: a cursor at (3,4,0) gives 5.
    AcGePoint3d origin(0, 0, 0);
    return acquire(Want::kDist, &origin, nullptr, &distance, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance, const AcGePoint3d& basePoint)
{
    return acquire(Want::kDist, &basePoint, nullptr, &distance, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle)
{
    AcGePoint3d origin(0, 0, 0);
    return acquire(Want::kAngle, &origin, nullptr, &angle, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle, const AcGePoint3d& basePoint)
{
    return acquire(Want::kAngle, &basePoint, nullptr, &angle, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireString(ACHAR* text, size_t bufLen)
{
    std::wstring value;
    DragStatus s = acquire(Want::kString, nullptr, nullptr, nullptr, &value);
    if (text && bufLen) {
        // bufLen counts the terminator, so "HELLO" with a bufLen of 4 is stored as "HEL". After a
        // cancel or an accepted Enter the buffer receives an empty string.
        size_t n = std::min(value.size(), bufLen - 1);
        std::copy(value.begin(), value.begin() + n, text);
        text[n] = 0;
    }
    return s;
}

AcDbObjectId AcEdJig::append()
{
    AcDbEntity* ent = entity();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!ent || !db) return AcDbObjectId();
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
    AcDbObjectId id;
    Acad::ErrorStatus es = space->appendAcDbEntity(id, ent);
    // Closed before the result is checked, so a failed append does not leave the space open for
    // write.
    space->close();
    if (es != Acad::eOk) return AcDbObjectId();
    // Once appended, the entity belongs to the database, and closing it ends the jig's access
    // through this pointer. On the failure paths above it is neither closed nor deleted and
    // remains the caller's to dispose of.
    ent->close();
    return id;
}
