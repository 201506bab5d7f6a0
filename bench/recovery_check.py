#!/usr/bin/env python3
"""What a run keeps of files it cannot wholly read: per corpus folder, the files that fail on their
encoding and the files that fail to parse, with `on_parse_error: skip_file` (the default) and with
`skip_statement`, the share of statements kept in the files that still hold a skipped one (from
the statement counts of the corpus manifest), and the time of each run.

    python3 bench/recovery_check.py ../shared/corpus [--folders tsql,mysql]

Runs on copies in copy mode; prints one line per folder and run.
"""

import argparse
import csv
import json
import logging
import os
import shutil
import tempfile
import time

import refwright

DIALECTS = {"ansi": "ansi", "tsql": "mssql", "postgres": "postgres", "mysql": "mysql",
            "bigquery": "bigquery", "snowflake": "snowflake", "duckdb": "duckdb"}


class SkipCounter(logging.Handler):
    def __init__(self):
        super().__init__(logging.WARNING)
        self.per_script = {}

    def emit(self, record):
        text = record.getMessage()
        if "statement left as it is" in text:
            script = text.split(":", 1)[0]
            self.per_script[script] = self.per_script.get(script, 0) + 1


def statement_counts(corpus):
    with open(os.path.join(corpus, "MANIFEST.tsv"), newline="") as f:
        return {row["file"]: int(row["statements"] or 0)
                for row in csv.DictReader(f, delimiter="\t")}


def run(project, legacy, dialect, config_text):
    config = os.path.join(project, "cfg.yml")
    with open(config, "w") as f:
        f.write("output_mode: copy\nmultithreading: true\n" + config_text)
    start = time.perf_counter()
    files = json.loads(refwright.migrate_project(project, legacy, dialect, config))["files"]
    return files, time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("corpus")
    parser.add_argument("--folders", default=",".join(DIALECTS))
    args = parser.parse_args()
    counts = statement_counts(args.corpus)
    counter = SkipCounter()
    logging.getLogger("refwright").addHandler(counter)
    logging.getLogger("refwright").setLevel(logging.WARNING)
    for folder in args.folders.split(","):
        with tempfile.TemporaryDirectory(prefix="refwright-recovery-") as tmp:
            project = os.path.join(tmp, "project")
            os.makedirs(os.path.join(project, "models"))
            with open(os.path.join(project, "dbt_project.yml"), "w") as f:
                f.write("name: check\n")
            legacy = os.path.join(project, "legacy")
            shutil.copytree(os.path.join(args.corpus, folder), legacy,
                            ignore=shutil.ignore_patterns("*.json"))
            for mode in ("skip_file", "skip_statement"):
                counter.per_script.clear()
                files, seconds = run(project, legacy, DIALECTS[folder], f"on_parse_error: {mode}\n")
                io = sum(1 for r in files if (r["error"] or "").startswith("Error I/O"))
                failed = sum(1 for r in files if r["error"] is not None)
                line = (f"{folder:10} {mode:15} files {len(files):4}  encoding errors {io:3}  "
                        f"with an error {failed:3}  {seconds:.2f} s")
                if mode == "skip_statement" and counter.per_script:
                    total = skipped = 0
                    for script, n in counter.per_script.items():
                        name = folder + "/" + os.path.basename(script)
                        total += max(counts.get(name, 0), n)
                        skipped += n
                    line += (f"  files with skipped statements {len(counter.per_script)}: "
                             f"{total - skipped}/{total} statements kept")
                print(line, flush=True)


if __name__ == "__main__":
    main()
