/*
 * Turns the argument list into an Options and holds the fixed texts for usage, help and version.
 * parseOptions walks the arguments once, storing plain values directly and keeping those that need
 * conversion as text; after the walk it splits, parses and checks them. The first mistake ends the
 * parse with a message, and the Options may then be partly filled, so a caller must not use them
 * after false.
 */
#include "cadhost/CadHostOptions.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace cadhost {

namespace {

// The comma added at the end flushes the last item without a second copy of that step. Empty items
// are dropped: "base,,optbook" gives two names, and an empty list gives none.
std::vector<std::string> splitList(const std::string& list)
{
    std::vector<std::string> items;
    std::string item;
    for (char ch : list + ",") {
        if (ch == ',') {
            if (!item.empty()) items.push_back(item);
            item.clear();
        } else {
            item += ch;
        }
    }
    return items;
}

// The help text and the error message for --size spell this limit out, so a change has to be made
// there too.
constexpr int kMaxPixels = 16384;

// For "1200x900" the first number has to stop at the x and the second at the end of the text, so
// "800", "800x" and "800x600px" are all refused.
bool parseSize(const std::string& text, Options& o)
{
    char* end = nullptr;
    const long w = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || (*end != 'x' && *end != 'X')) return false;
    const char* h0 = end + 1;
    const long h = std::strtol(h0, &end, 10);
    // The range is tested on the long values, before they are narrowed to int. A number too large
    // for long is clamped by strtol to its limit and so fails here as well.
    if (end == h0 || *end || w < 1 || h < 1 || w > kMaxPixels || h > kMaxPixels) return false;
    // Written only once both numbers are good, so a refused size leaves the defaults in place.
    o.widthPx = int(w);
    o.heightPx = int(h);
    return true;
}

// The two corners may come in either order: "10,5,0,0" is stored as (0,0) and (10,5).
bool parseWindow(const std::string& text, Options& o)
{
    double v[4];
    const char* at = text.c_str();
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        v[i] = std::strtod(at, &end);
        // A comma has to follow each of the first three numbers and the end of the text the
        // fourth, which refuses both missing and extra values. strtod also reads "inf" and "nan",
        // hence the test for finite values.
        if (end == at || !std::isfinite(v[i]) || *end != (i < 3 ? ',' : '\0')) return false;
        at = end + 1;
    }
    o.window1[0] = std::fmin(v[0], v[2]), o.window2[0] = std::fmax(v[0], v[2]);
    o.window1[1] = std::fmin(v[1], v[3]), o.window2[1] = std::fmax(v[1], v[3]);
    // Two corners on one vertical or horizontal line, as in "0,0,0,5", enclose no area and are
    // refused.
    o.window = o.window2[0] > o.window1[0] && o.window2[1] > o.window1[1];
    return o.window;
}

}  // namespace

// An option is named in this text, in help() and in the table of parseOptions; a new one belongs
// in all three.
const char* usage()
{
    return "usage: cadhost [--root DIR] [--load base,optbook,...] [--open FILE] [--script FILE]\n"
           "               [--save FILE] [--dxf FILE] [--svg FILE] [--png FILE] [--size WxH]\n"
           "               [--window x1,y1,x2,y2] [--background black|white] [--interactive] [FILE]\n"
           "       cadhost --help | --version\n";
}

const char* help()
{
    // Several facts here are kept elsewhere in code and have to follow it: the exit statuses in
    // ExitStatus, the default size in Options and the pixel limit in kMaxPixels.
    return "cadhost: runs plug-ins headless on a drawing and a command script, then saves and renders it.\n"
           "\n"
           "usage: cadhost [options] [FILE]\n"
           "  FILE             the drawing to open (as --open FILE)\n"
           "  --root DIR       installation root holding bin/ and Sys/ (default: the parent of cadhost's folder)\n"
           "  --load a,b,...   plug-ins in load order; a name without extension is <root>/bin/<name>.arx\n"
           "  --open FILE      the drawing to work on: .dxf as DXF, anything else as the host's drawing file\n"
           "  --script FILE    the command script (UTF-8, or code page 936); without it, input piped in is the\n"
           "                   script and a terminal is read interactively\n"
           "  --save FILE      save the drawing in the host's drawing file (the old file is kept as .bak)\n"
           "  --dxf FILE       write the drawing as DXF\n"
           "  --svg FILE       render model space as SVG\n"
           "  --png FILE       render model space as PNG\n"
           "  --size WxH       the PNG's size in pixels (default 1200x900, at most 16384 each); the SVG keeps\n"
           "                   its aspect\n"
           "  --window x1,y1,x2,y2  the part of model space the pictures show (default: all of it, with a margin)\n"
           "  --background black|white  the pictures' background: black as the CAD screen (colours 2 and 7 read\n"
           "                   as there), or white (default; colour 7 drawn black)\n"
           "  --interactive, -i  read commands from the terminal after the script; a mistake is reported,\n"
           "                   and each dialog or message box is shown as text with the lines that answer it\n"
           "  --help, -h       this text;  --version  the version\n"
           "\n"
           "Outputs are written at the end, and only when everything before succeeded.\n"
           "\n"
           "Script (one input per line, as typed at the command line):\n"
           "  LINE 0,0 10,0    a command by local or global name; at the command prompt blanks separate inputs\n"
           "  (empty line)     Enter; at the command prompt it repeats the last command\n"
           "  ; text           a comment\n"
           "  x,y[,z]          a point; @dx,dy relative, d<a polar (degrees)\n"
           "  12.5 / Close     a number, a keyword or a text\n"
           "  <esc>            Escape\n"
           "  <pick x,y>  <handle 2A>  <drag x,y>  <dialog ACTION>  picks, jig samples, dialog answers\n"
           "  (the whole format: host/cadhost/README.md)\n"
           "\n"
           "At a terminal (cadhost -i --load base,tinforge,optbook,symbolchooser,streetnet): type K37_DLSC; the\n"
           "road dialog is listed with its controls; answer <dialog set 202 7.5> and <dialog ok>; <dialog show>\n"
           "lists it again; Ctrl-D ends the session.\n"
           "Session commands: ARX (? list, L load, U unload), APPLOAD (the same as a dialog), NEW and OPEN (a\n"
           "further drawing, current), CLOSE (asks about unsaved changes).\n"
           "\n"
           "Exit status: 0 success, 2 bad command line, 3 a plug-in did not load, 4 the drawing could not be\n"
           "read, 5 the script could not run to its end, 6 an output could not be written.\n";
}

const char* version() { return "cadhost 0.1\n"; }

// The help and version flags are only noted and the walk goes on, so a bad argument after --help
// still makes the parse fail. Apart from one bare file name, every argument has to be a known flag
// or the value of one.
bool parseOptions(int argc, char** argv, Options& o, std::string& error)
{
    struct Valued {
        const char* flag;
        std::string* target;
    };
    // These four are examined after the walk. When a flag is repeated the last value replaces the
    // earlier ones, and only that last one is checked: "--size 5 --size 800x600" is accepted.
    std::string load, size, window, background;
    const Valued valued[] = {{"--root", &o.root},     {"--load", &load},          {"--open", &o.open},
                             {"--script", &o.script}, {"--save", &o.save},        {"--dxf", &o.dxf},
                             {"--svg", &o.svg},       {"--png", &o.png},          {"--size", &size},
                             {"--window", &window},   {"--background", &background}};
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            o.help = true;
            continue;
        }
        if (!std::strcmp(arg, "--version")) {
            o.version = true;
            continue;
        }
        if (!std::strcmp(arg, "--interactive") || !std::strcmp(arg, "-i")) {
            o.interactive = true;
            continue;
        }
        bool known = false;
        for (const Valued& v : valued) {
            if (std::strcmp(arg, v.flag) != 0) continue;
            // Whatever follows the flag is taken as its value, even if it begins with a dash; only
            // the end of the arguments counts as a missing value. arg still points at the flag
            // after i moves on, so the rest of the table is not compared with the value.
            if (i + 1 >= argc) {
                error = std::string(v.flag) + " needs a value";
                return false;
            }
            *v.target = argv[++i];
            known = true;
        }
        // A bare name is the drawing, but only while none has been set: in "--open a.dxf b.dxf"
        // the second name is reported as a second drawing.
        if (!known && arg[0] != '-' && o.open.empty()) {
            o.open = arg;  // cadhost FILE opens FILE
            known = true;
        }
        if (!known) {
            error = std::string(arg[0] == '-' ? "unknown option \"" : "a second drawing \"") + arg + "\"";
            return false;
        }
    }
    o.load = splitList(load);
    // An empty text means the option was not given, and the default in Options stands. The same
    // holds for the window and the background below.
    if (!size.empty() && !parseSize(size, o)) {
        error = "--size wants WIDTHxHEIGHT in pixels, each 1 to 16384 (\"" + size + "\")";
        return false;
    }
    if (!window.empty() && !parseWindow(window, o)) {
        error = "--window wants x1,y1,x2,y2: two opposite corners of a window that is not empty (\"" + window + "\")";
        return false;
    }
    if (!background.empty() && background != "black" && background != "white") {
        error = "--background is black or white (\"" + background + "\")";
        return false;
    }
    // Without --background the text is empty, which gives white.
    o.blackBackground = background == "black";
    return true;
}

}  // namespace cadhost
