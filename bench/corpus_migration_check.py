#!/usr/bin/env python3
"""Migrates copies of a folder of real SQL twice and checks what users rely on: the first run
rewrites names, the second finds nothing left to replace and changes no byte, every file that
parsed once parses again, and only the replaced names differ from the source.

    python3 bench/corpus_migration_check.py DIALECT SQL_DIR [--models 300]

The dbt project is generated with one model per frequent table name of the folder. Prints figures;
exits non-zero when a check fails.
"""

import argparse
import collections
import json
import os
import re
import shutil
import sys
import tempfile

import refwright

NAME = re.compile(r"\b(?:from|join|into|update)\s+([A-Za-z_][\w.\[\]\"`]*)", re.IGNORECASE)


def frequent_tables(folder, limit):
    counts = collections.Counter()
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith(".sql"):
                with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                    for match in NAME.finditer(f.read()):
                        last = re.split(r"\.", match.group(1))[-1].strip("[]\"`").lower()
                        if last and last.isidentifier():
                            counts[last] += 1
    return [name for name, _ in counts.most_common(limit)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dialect")
    parser.add_argument("sql_dir")
    parser.add_argument("--models", type=int, default=300)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="refwright-check-") as tmp:
        project = os.path.join(tmp, "project")
        os.makedirs(os.path.join(project, "models"))
        with open(os.path.join(project, "dbt_project.yml"), "w") as f:
            f.write("name: check\n")
        for table in frequent_tables(args.sql_dir, args.models):
            with open(os.path.join(project, "models", table + ".sql"), "w") as f:
                f.write("select 1\n")
        legacy = os.path.join(project, "legacy")
        shutil.copytree(args.sql_dir, legacy, ignore=shutil.ignore_patterns("*.json", "*.tsv", "*.md"))
        sources = {}
        for root, _, files in os.walk(legacy):
            for name in files:
                path = os.path.join(root, name)
                with open(path, "rb") as f:
                    sources[path] = f.read()

        first = json.loads(refwright.migrate_project(project, legacy, args.dialect))["files"]
        migrated = {}
        for path in sources:
            with open(path, "rb") as f:
                migrated[path] = f.read()
        second = json.loads(refwright.migrate_project(project, legacy, args.dialect))["files"]

        failures = []
        parsed_first = {r["file"] for r in first if r["error"] is None}
        parsed_second = {r["file"] for r in second if r["error"] is None}
        if parsed_first != parsed_second:
            for report in second:
                if report["error"] is not None and os.path.relpath(report["file"], project) in parsed_first:
                    failures.append(f"parsed once but not twice: {report['error']}")
        again = sum(len(r["replacements"]) for r in second)
        if again:
            failures.append(f"{again} replacement(s) in the second run")
        for path in sources:
            with open(path, "rb") as f:
                if f.read() != migrated[path]:
                    failures.append(f"second run changed {path}")
        # Outside the replaced names, the text is the source's.
        ref = re.compile(rb"\{\{ ref\('+[^']*'+\) \}\}")  # quotes doubled inside string bodies
        for report in first:
            if report["error"] is None and report["replacements"]:
                path = os.path.join(project, report["file"])
                pieces = ref.split(migrated[path])
                src = sources[path]
                pos = 0
                for piece in pieces:
                    found = src.find(piece, pos)
                    if found < 0:
                        failures.append(f"text outside the names changed in {report['file']}")
                        break
                    pos = found + len(piece)
        total = len(first)
        replaced = sum(len(r["replacements"]) for r in first)
        print(f"{args.dialect}: {len(parsed_first)}/{total} files migrated, {replaced} replacement(s), "
              f"{sum(len(r['warnings']) for r in first)} warning(s), "
              f"{sum(len(r['conflicts']) for r in first)} conflict(s); second run: {again} replacement(s)")
        for failure in failures[:20]:
            print("FAIL", failure)
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
