#!/usr/bin/env bash
# scripts/run on a fresh checkout builds the program, the site and what they need: no test and
# no benchmark, which would keep a newcomer's first window waiting for many minutes.
set -euo pipefail
root="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
plan="$scratch/plan.txt"
BUILD_DIR="$scratch/build" BUILD_DRY_RUN=1 RUN_BUILD_ONLY=1 "$root/scripts/run" >"$plan"
grep -q -- '-o bin/tevano ' "$plan" || { echo "the program is not built"; exit 1; }
grep -q -- '-o bin/tevano-site ' "$plan" || { echo "the site is not built"; exit 1; }
if grep -E -- ' -c [^ ]*/(tests|bench)/' "$plan"; then
    echo "scripts/run builds tests or benchmarks (above)"
    exit 1
fi
echo "scripts/run compiles $(grep -c -- ' -c ' "$plan") sources, none of tests or benchmarks"
