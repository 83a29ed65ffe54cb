// Commands called from code: the arguments answer the command's prompts in order.
#include <cstdarg>
#include <vector>

#include "ed/acedads.h"
#include "ed/internal/Editor.h"
#include "sys/Crt.h"

using hosted::Editor;
using hosted::Input;

namespace {

Input textInput(const std::wstring& text)
{
    // An empty argument stands for pressing Enter at the prompt; other text is parsed as a typed
    // line would be.
    if (text.empty()) {
        Input in;
        in.kind = Input::kEnter;
        return in;
    }
    return hosted::parseLine(text);
}

// Fifteen significant digits keep decimal input readable: 0.1 gives "0.1", where seventeen would
// give "0.10000000000000001".
std::wstring number(double v) { return hostsys::crtFormat(L"%.15g", v); }

// Appends one argument; false for a type the call does not take.
bool append(int type, const resbuf* rb, std::vector<Input>& out)
{
    switch (type) {
        case RTSTR: out.push_back(textInput(rb->resval.rstring ? rb->resval.rstring : L"")); return true;
        case RTREAL:
        case RTANG:
        case RTORINT: out.push_back(textInput(number(rb->resval.rreal))); return true;
        case RTSHORT: out.push_back(textInput(number(rb->resval.rint))); return true;
        case RTLONG: out.push_back(textInput(number(rb->resval.rlong))); return true;
        case RTPOINT:
            // A 2D point goes in without Z, so (1.5, 2) becomes the text "1.5,2".
            out.push_back(textInput(number(rb->resval.rpoint[X]) + L"," + number(rb->resval.rpoint[Y])));
            return true;
        case RT3DPOINT:
            out.push_back(textInput(number(rb->resval.rpoint[X]) + L"," + number(rb->resval.rpoint[Y]) + L"," +
                                    number(rb->resval.rpoint[Z])));
            return true;
        case RTENAME:
        case RTPICKS: {
            Input in;
            // Entity and selection set names travel as their two numbers, since they have no typed
            // form; the flag tells the two kinds apart.
            in.kind = Input::kName;
            in.name[0] = rb->resval.rlname[0];
            in.name[1] = rb->resval.rlname[1];
            in.selectionSet = type == RTPICKS;
            out.push_back(in);
            return true;
        }
        case RTLB:
        case RTLE:
        // List markers are accepted but add no input.
        case RTDOTE: return true;
        default: return false;
    }
}

// Runs the commands named in the inputs, one after another.
int run(std::vector<Input> inputs)
{
    Editor& ed = Editor::instance();
    int rc = RTNORM;
    size_t i = 0;
    while (i < inputs.size()) {
        const Input& head = inputs[i];
        // An Enter where a command name is expected is skipped, so a surplus empty argument after
        // a finished command does no harm.
        if (head.kind == Input::kEnter) {
            ++i;
            continue;
        }
        // A command position must hold plain text; an entity name there, for example, ends the run
        // with RTERROR.
        if (head.kind != Input::kText) return RTERROR;
        std::wstring name = hosted::trim(head.text);
        std::vector<Input> args(inputs.begin() + i + 1, inputs.end());
        size_t before = args.size();
        size_t left = 0;
        rc = ed.runSynchronous(name, args, &left);
        // Only RTERROR stops the sequence. After other codes the next command still runs, and the
        // result is that of the last one.
        if (rc == RTERROR) return rc;
        // Steps over the name and the inputs the command used. With six inputs and i at 0, before
        // is 5; if 2 are left, i becomes 4, the next command's name.
        i += 1 + (before - left);
    }
    return rc;
}

int fromChain(const resbuf* rb)
{
    std::vector<Input> inputs;
    // The whole chain is converted before anything runs, so an unsupported type returns RTERROR
    // with no command started. A null chain runs nothing and gives RTNORM.
    for (; rb; rb = rb->rbnext)
        if (!append(rb->restype, rb, inputs)) return RTERROR;
    return run(inputs);
}

int fromArgs(int rtype, va_list args)
{
    std::vector<Input> inputs;
    // The caller must end the list with 0 or RTNONE; nothing else marks its end.
    while (rtype != 0 && rtype != RTNONE) {
        resbuf rb{};
        rb.restype = static_cast<short>(rtype);
        switch (rtype) {
            case RTSTR: rb.resval.rstring = const_cast<ACHAR*>(va_arg(args, const ACHAR*)); break;
            case RTREAL:
            case RTANG:
            case RTORINT: rb.resval.rreal = va_arg(args, double); break;
            // A short is promoted to int when passed through an ellipsis, so it has to be read as
            // int.
            case RTSHORT: rb.resval.rint = static_cast<short>(va_arg(args, int)); break;
            case RTLONG: rb.resval.rlong = va_arg(args, Adesk::Int32); break;
            case RTPOINT:
            case RT3DPOINT: {
                const double* p = va_arg(args, const double*);
                for (int k = 0; k < 3; ++k) rb.resval.rpoint[k] = p ? p[k] : 0.0;
                break;
            }
            case RTENAME:
            case RTPICKS: {
                const Adesk::LongPtr* n = va_arg(args, const Adesk::LongPtr*);
                rb.resval.rlname[0] = n ? n[0] : 0;
                rb.resval.rlname[1] = n ? n[1] : 0;
                break;
            }
            case RTLB:
            case RTLE:
            case RTDOTE: break;
            // Without knowing the type, the argument's size is unknown and the ones after it
            // cannot be read, so the call gives up before running anything.
            default: return RTERROR;
        }
        // The result needs no check: the switch above lets through only types that append takes.
        // Strings are borrowed from the caller just until this conversion.
        append(rtype, &rb, inputs);
        rtype = va_arg(args, int);
    }
    return run(inputs);
}

}  // namespace

int acedCommand(int rtype, ...)
{
    va_list args;
    va_start(args, rtype);
    int rc = fromArgs(rtype, args);
    va_end(args);
    return rc;
}

int acedCommandS(int rtype, ...)
{
    va_list args;
    va_start(args, rtype);
    int rc = fromArgs(rtype, args);
    va_end(args);
    return rc;
}

// The chain is only read; freeing it stays with the caller.
int acedCmd(const resbuf* rbp) { return fromChain(rbp); }

int acedCmdS(const resbuf* rbp) { return fromChain(rbp); }
