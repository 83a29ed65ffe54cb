#!/usr/bin/env bash
# Installs the data tree: copies <src> to <dst>, turning the Windows text files users edit (INI, aliases,
# linetypes, and XML declared GB2312) from the repository's UTF-8 into code page 936 with CR LF.
set -euo pipefail
src=$1 dst=$2
mkdir -p "$dst"
cp -r "$src"/. "$dst"/
find "$dst" -type f \( -iname '*.ini' -o -iname '*.pgp' -o -iname '*.kxn' -o -iname '*.lin' -o -iname '*.xml' \) -print0 |
while IFS= read -r -d '' f; do
  if [[ "${f,,}" == *.xml ]] && ! head -c 200 "$f" | grep -qi 'encoding="GB2312"'; then continue; fi
  # Only UTF-8 sources are converted; a file already in code page 936 is left alone.
  if iconv -f UTF-8 -t UTF-8 "$f" >/dev/null 2>&1; then
    sed 's/\r$//; s/$/\r/' "$f" | iconv -f UTF-8 -t GBK > "$f.tmp" && mv "$f.tmp" "$f"
  fi
done
