#!/usr/bin/env bash
# Installs a data tree: copies <src> into <dst>, turning the Windows text files users edit (INI, aliases,
# linetypes) from the repository's UTF-8 into code page 936 with CR LF. XML declared GB2312 becomes code
# page 936 in the form the program's XML writers save: the declaration line ended by CR LF, the rest as is.
set -euo pipefail
src=$1 dst=$2
mkdir -p "$dst"
cp -r "$src"/. "$dst"/
(cd "$src" && find . -type f \( -iname '*.ini' -o -iname '*.pgp' -o -iname '*.kxn' -o -iname '*.lin' -o -iname '*.xml' \) -print0) |
while IFS= read -r -d '' rel; do
  f="$dst/$rel"
  if [[ "${f,,}" == *.xml ]] && ! head -c 200 "$f" | grep -qi 'encoding="GB2312"'; then continue; fi
  # Only UTF-8 sources are converted; a file already in code page 936 is left alone.
  if iconv -f UTF-8 -t UTF-8 "$f" >/dev/null 2>&1; then
    if [[ "${f,,}" == *.xml ]]; then
      sed '1s/\r*$/\r/' "$f" | iconv -f UTF-8 -t GBK > "$f.tmp" && mv "$f.tmp" "$f"
    else
      sed 's/\r$//; s/$/\r/' "$f" | iconv -f UTF-8 -t GBK > "$f.tmp" && mv "$f.tmp" "$f"
    fi
  fi
done
