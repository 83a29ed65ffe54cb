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
  log="$work.log"
  if ! "$target" -runs="$runs" -max_len=65536 -rss_limit_mb=2048 "$work" >"$log" 2>&1; then
    echo "fuzz $name FAILED:"
    tail -n 60 "$log"
    rm -rf "$work" "$log"
    exit 1
  fi
  tail -n 2 "$log"
  rm -rf "$work" "$log"
done
