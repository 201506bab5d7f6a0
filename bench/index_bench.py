#!/usr/bin/env python3
"""Cost of indexing a large dbt project: 5,000 model files, no SQL file to migrate.

Prints the wall time of whole runs (reading dbt_project.yml, walking the model folders, building
the index, writing nothing) through the installed module and through the console command.

    python bench/index_bench.py [--models 5000] [--repeat 7]
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import sysconfig
import tempfile
import time
from pathlib import Path

import refwright


def make_project(root: Path, models: int) -> None:
    domains = ["finance", "sales", "marketing", "ops", "hr", "product", "support", "logistics"]
    layers = ["staging", "intermediate", "marts"]
    settings = ["models:", "  bench:", "    +database: analytics"]
    for layer in layers:
        settings += [f"    {layer}:", f"      +schema: {layer}"]
        for domain in domains:
            settings += [f"      {domain}:", f"        +schema: {layer}_{domain}"]
    (root / "dbt_project.yml").write_text("name: bench\nmodel-paths: [models]\n" + "\n".join(settings) + "\n")
    for i in range(models):
        folder = root / "models" / layers[i % 3] / domains[i % 8] / f"group_{i % 25}"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / f"model_{i}.sql").write_text(f"select {i} as id\n")
    (root / "legacy").mkdir()


def timed(run, repeat: int) -> list:
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return times


def describe(label: str, times: list) -> None:
    print(f"{label:<34} min {min(times) * 1000:8.1f} ms   median {statistics.median(times) * 1000:8.1f} ms")


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--models", type=int, default=5000)
    parser.add_argument("--repeat", type=int, default=7)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="refwright-bench-") as tmp:
        root = Path(tmp) / "project"
        root.mkdir()
        start = time.perf_counter()
        make_project(root, args.models)
        print(f"project of {args.models} model files generated in {time.perf_counter() - start:.2f} s")

        def module_run():
            report = refwright.migrate_project(str(root), str(root / "legacy"))
            assert json.loads(report) == {"files": []}

        describe("migrate_project (in process)", timed(module_run, args.repeat))

        command = shutil.which("refwright") or str(Path(sysconfig.get_path("scripts")) / "refwright")
        env = {k: v for k, v in os.environ.items() if not k.startswith("REFWRIGHT_")}

        def command_run():
            subprocess.run([command, "--project-dir", str(root), "--sql-path", str(root / "legacy"),
                            "--report-dir", str(Path(tmp) / "reports")],
                           check=True, stdout=subprocess.DEVNULL, env=env)

        if Path(command).exists():
            describe("refwright command (new process)", timed(command_run, args.repeat))

        def startup_only():
            subprocess.run([sys.executable, "-c", "import refwright"], check=True)

        describe("python -c 'import refwright'", timed(startup_only, args.repeat))


if __name__ == "__main__":
    main()
