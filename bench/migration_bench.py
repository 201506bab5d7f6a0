#!/usr/bin/env python3
"""Benchmark of a whole migration run: prints wall time with one worker and with the pool's
default size, the speed-up, and the peak memory of each run.

Generates a legacy codebase (default: 2,000 SQL Server files of about 10 kB each, about 20 MB,
mixed statements) and a dbt project (default: 200 models) in a temporary folder, then runs the
installed `refwright` command on fresh copies, once per setting.

    python3 bench/migration_bench.py [--files 2000] [--models 200] [--threads 2] [--fsync]
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

STATEMENTS = [
    "SELECT o.order_id, c.name, SUM(l.amount) AS total\nFROM dbo.{a} o\n"
    "JOIN [dbo].[{b}] c ON c.id = o.customer_id\nLEFT JOIN {c} l WITH (NOLOCK) ON l.order_id = o.order_id\n"
    "WHERE o.status IN ('open', 'late') AND l.amount > 10\nGROUP BY o.order_id, c.name\n"
    "HAVING SUM(l.amount) > 100\nORDER BY total DESC;\n",
    "INSERT INTO staging.{a} (id, amount, loaded_at)\nSELECT id, CAST(amount AS DECIMAL(18, 2)), GETDATE()\n"
    "FROM raw.{b}\nWHERE NOT EXISTS (SELECT 1 FROM staging.{a} s WHERE s.id = raw.{b}.id);\n",
    "UPDATE t SET t.total = x.total\nFROM dbo.{a} t\nINNER JOIN (SELECT id, SUM(v) AS total FROM {b} GROUP BY id) x\n"
    "  ON x.id = t.id;\n",
    "WITH recent AS (\n  SELECT TOP 100 * FROM dbo.{a} ORDER BY created_at DESC\n)\n"
    "SELECT r.*, p.label FROM recent r CROSS JOIN {b} p WHERE r.kind = p.kind;\n",
    "DELETE FROM {a} WHERE created_at < DATEADD(day, -30, GETDATE());\n",
    "-- nightly clean-up of the {a} table\nTRUNCATE TABLE stage_{a};\n",
    "MERGE INTO dbo.{a} AS tgt\nUSING {b} AS src ON tgt.id = src.id\n"
    "WHEN MATCHED THEN UPDATE SET tgt.v = src.v\nWHEN NOT MATCHED THEN INSERT (id, v) VALUES (src.id, src.v);\n",
    "SELECT CASE WHEN a.x > 0 THEN 'pos' WHEN a.x < 0 THEN 'neg' ELSE 'zero' END AS sign,\n"
    "       COALESCE(a.y, b.y, 0) AS y, ROW_NUMBER() OVER (PARTITION BY a.k ORDER BY a.t) AS rn\n"
    "FROM {a} a LEFT OUTER JOIN unknown_schema.{b} b ON a.k = b.k;\n",
]


def make_project(root, models):
    os.makedirs(root)
    with open(os.path.join(root, "dbt_project.yml"), "w") as f:
        f.write("name: bench\nmodel-paths: [models]\nmodels:\n  bench:\n    staging:\n      +schema: staging\n")
    names = []
    for i in range(models):
        folder = os.path.join(root, "models", "staging" if i % 2 else "marts", f"area{i % 7}")
        os.makedirs(folder, exist_ok=True)
        name = f"table_{i}"
        names.append(name)
        with open(os.path.join(folder, name + ".sql"), "w") as f:
            f.write("select 1 as id\n")
    return names


def make_legacy(root, files, names, target_bytes):
    rng = random.Random(42)
    os.makedirs(root)
    total = 0
    for i in range(files):
        folder = os.path.join(root, f"batch{i % 20}")
        os.makedirs(folder, exist_ok=True)
        parts = []
        size = 0
        while size < target_bytes:
            a, b, c = (rng.choice(names + ["not_a_model", "legacy_only"]) for _ in range(3))
            text = rng.choice(STATEMENTS).format(a=a, b=b, c=c)
            if rng.random() < 0.2:
                text += "GO\n"
            parts.append(text)
            size += len(text)
        data = "".join(parts)
        total += len(data)
        with open(os.path.join(folder, f"proc_{i}.sql"), "w") as f:
            f.write(data)
    return total


def run(project, legacy, multithreading, threads, fsync):
    config = os.path.join(os.path.dirname(project), f"config_{multithreading}.yml")
    with open(config, "w") as f:
        f.write(f"multithreading: {'true' if multithreading else 'false'}\n")
        if fsync:
            f.write("fsync: true\n")
    env = dict(os.environ)
    env["REFWRIGHT_NUM_THREADS"] = str(threads)
    report_dir = os.path.join(os.path.dirname(project), f"reports_{multithreading}")
    # The child reports its own peak, so each setting is measured alone.
    code = ("import sys, resource, refwright; status = refwright.cli_main(); "
            "print('PEAK', resource.getrusage(resource.RUSAGE_SELF).ru_maxrss, file=sys.stderr); "
            "sys.exit(status)")
    command = [sys.executable, "-c", code,
               "--project-dir", project, "--sql-path", legacy, "--config", config,
               "--report-dir", report_dir]
    start = time.perf_counter()
    result = subprocess.run(command, env=env, capture_output=True, text=True)
    elapsed = time.perf_counter() - start
    if result.returncode != 0:
        sys.exit(f"refwright failed: {result.stderr}")
    peak = [line for line in result.stderr.splitlines() if line.startswith("PEAK ")]
    return elapsed, int(peak[-1].split()[1]) if peak else 0, result.stdout.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--files", type=int, default=2000)
    parser.add_argument("--models", type=int, default=200)
    parser.add_argument("--bytes-per-file", type=int, default=10_000)
    parser.add_argument("--threads", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--fsync", action="store_true", help="run with `fsync: true`")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="refwright-bench-") as tmp:
        project = os.path.join(tmp, "project")
        names = make_project(project, args.models)
        pristine = os.path.join(tmp, "pristine")
        total = make_legacy(pristine, args.files, names, args.bytes_per_file)
        print(f"codebase: {args.files} files, {total / 1e6:.1f} MB, {args.models} models")
        results = {}
        for multithreading in (False, True):
            legacy = os.path.join(project, "legacy")
            if os.path.exists(legacy):
                shutil.rmtree(legacy)
            shutil.copytree(pristine, legacy)
            elapsed, peak_kb, summary = run(project, legacy, multithreading, args.threads, args.fsync)
            results[multithreading] = elapsed
            label = f"multithreading on ({args.threads} threads)" if multithreading else "multithreading off"
            print(f"{label:34s} wall {elapsed:7.3f} s  {total / 1e6 / elapsed:7.1f} MB/s  "
                  f"peak RSS {peak_kb / 1024:7.1f} MiB  [{summary}]")
        print(f"speed-up: {results[False] / results[True]:.2f}x")


if __name__ == "__main__":
    main()
