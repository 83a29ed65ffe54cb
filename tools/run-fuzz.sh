#!/usr/bin/env bash
# Runs every fuzz target over its seed corpus in fuzz/corpus/<target>/ for a bounded number of inputs.
set -euo pipefail
build=$1 runs=$2
shopt -s nullglob
for target in "$build"/fuzz/*; do
  [[ -f "$target" && -x "$target" ]] || continue
  name=$(basename "$target")
  corpus="fuzz/corpus/$name"
  work=$(mktemp -d)
  [[ -d "$corpus" ]] && cp -r "$corpus"/. "$work"/
  echo "fuzz $name: $runs runs"
  "$target" -runs="$runs" -max_len=65536 -rss_limit_mb=2048 "$work" 2>&1 | tail -n 3
  rm -rf "$work"
done
