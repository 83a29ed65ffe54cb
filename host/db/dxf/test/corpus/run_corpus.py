"""The interop corpus through cadhost: each file of make_corpus.py is opened, written back as DXF and as the
host's drawing file, the drawing file reopened and written as DXF again; both DXF files must hold everything
the original held (describe.py, read strictly by the other library, audit clean).

    run_corpus.py CADHOST ROOT WORKDIR       prints "OK file" or "LOST file" with the lines lost, then
                                             "files=N failed=M"; exit status 1 when a file failed

One more case, "host-patterns", goes the other way: pattern hatches cadhost makes (standard patterns and one
of the installation's pattern file) must reach the other library with their pattern lines, through DXF and
through the drawing file.
"""
import collections
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import describe  # noqa: E402
import make_corpus  # noqa: E402


def cadhost(exe, root, *args):
    run = subprocess.run([exe, "--root", root, *args], capture_output=True, text=True, stdin=subprocess.DEVNULL)
    return run.returncode, run.stdout + run.stderr


def lost(original, written):
    have = collections.Counter(written)
    missing = []
    for line in original:
        if line.startswith("AUDIT"):
            continue
        if have[line] > 0:
            have[line] -= 1
        else:
            missing.append(line)
    return missing


def write_both(exe, root, args, dxf, dwg, again):
    """cadhost writes the DXF file and the drawing file, then DXF again from the drawing file: what failed."""
    status, text = cadhost(exe, root, *args, "--dxf", dxf, "--save", dwg)
    if status != 0:
        return [f"cadhost exit {status}: {text.strip()}"]
    status, text = cadhost(exe, root, "--open", dwg, "--dxf", again)
    if status != 0:
        return [f"cadhost (drawing file) exit {status}: {text.strip()}"]
    return []


def check(exe, root, path, out):
    name = os.path.splitext(os.path.basename(path))[0]
    dxf, dwg, again = (os.path.join(out, name + ext) for ext in (".dxf", ".dwg", "-again.dxf"))
    failed = write_both(exe, root, ("--open", path), dxf, dwg, again)
    if failed:
        return failed
    # GDAL writes UTF-8 whatever code page its file names; read so, as the host reads it.
    original = describe.describe(path, "utf-8" if name.startswith("gdal-") else None)
    problems = []
    for label, written in (("dxf", dxf), ("dwg", again)):
        try:
            lines = describe.describe(written)
        except Exception as e:  # the other library refuses the file
            problems.append(f"{label}: not readable: {e}")
            continue
        if lines[0] != "AUDIT errors=0":
            problems += [f"{label}: {l}" for l in lines if l.startswith("AUDIT")]
        problems += [f"{label}: {l}" for l in lost(original, lines)]
    return problems


HATCH_SCRIPT = "".join(f"RECTANG {x},0 {x + 10},10\n-HATCH P {pattern} S L \n\n\n" for x, pattern in (
    (0, "ANSI31 2 30"), (20, "LINE 1 0"), (40, "VX-GREENFENCE 1 0")))
HATCH_LINES = ["pattern=ANSI31 solid=0 paths=1 path=polyline patternlines=1",
               "pattern=LINE solid=0 paths=1 path=polyline patternlines=1",
               "pattern=VX-GREENFENCE solid=0 paths=1 path=polyline patternlines=2"]


def host_patterns(exe, root, out):
    script, dxf, dwg, again = (os.path.join(out, "host-patterns" + ext)
                               for ext in (".scr", ".dxf", ".dwg", "-again.dxf"))
    with open(script, "w", encoding="utf-8") as f:
        f.write(HATCH_SCRIPT)
    problems = write_both(exe, root, ("--script", script), dxf, dwg, again)
    if problems:
        return problems
    for label, written in (("dxf", dxf), ("dwg", again)):
        lines = describe.describe(written)
        if lines[0] != "AUDIT errors=0":
            problems += [f"{label}: {l}" for l in lines if l.startswith("AUDIT")]
        hatches = [l for l in lines if l.startswith("HATCH ")]
        problems += [f"{label}: no hatch with {w}" for w in HATCH_LINES if not any(h.endswith(w) for h in hatches)]
    return problems


def main(exe, root, work):
    corpus, out = os.path.join(work, "in"), os.path.join(work, "out")
    os.makedirs(out, exist_ok=True)
    make_corpus.main(corpus)
    failed = 0
    files = sorted(os.listdir(corpus))
    for f in files:
        problems = check(exe, root, os.path.join(corpus, f), out)
        print(("LOST " if problems else "OK ") + f)
        for p in problems:
            print("    " + p)
        failed += bool(problems)
    problems = host_patterns(exe, root, out)
    print(("LOST " if problems else "OK ") + "host-patterns")
    for p in problems:
        print("    " + p)
    failed += bool(problems)
    print(f"files={len(files) + 1} failed={failed}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
