#!/bin/sh
# The same surface for gdal_contour: z = 100 − r²/50 every 0.5 m on 1,001 × 1,001 points (x, y from −250
# to 250) as an ASCII grid, contours at interval 5, the time taken and the largest radial error of the
# levels 50–95 against r = √(50(100 − level)). landform_bench's BM_ParaboloidGrid traces the same points.
set -eu
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
python3 - "$dir/grid.asc" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    f.write("ncols 1001\nnrows 1001\nxllcenter -250\nyllcenter -250\ncellsize 0.5\n")
    for row in range(1001):
        y = 250 - 0.5 * row
        f.write(" ".join("%.6f" % (100 - ((-250 + 0.5 * c) ** 2 + y * y) / 50) for c in range(1001)) + "\n")
PY
start=$(date +%s.%N)
gdal_contour -q -a elev -i 5 -f CSV -lco GEOMETRY=AS_WKT "$dir/grid.asc" "$dir/contours.csv"
end=$(date +%s.%N)
python3 - "$dir/contours.csv" "$start" "$end" <<'PY'
import csv, math, re, sys
csv.field_size_limit(1 << 30)
worst = 0.0
with open(sys.argv[1]) as f:
    for row in csv.DictReader(f):
        level = float(row["elev"])
        if not 50 <= level <= 95:
            continue
        r = math.sqrt(50 * (100 - level))
        for x, y in re.findall(r"(-?[\d.]+) (-?[\d.]+)", row["WKT"]):
            worst = max(worst, abs(math.hypot(float(x), float(y)) - r))
print("gdal_contour -i 5: %.3f s, largest radial error (levels 50-95) %.2e m" % (float(sys.argv[3]) - float(sys.argv[2]), worst))
PY
