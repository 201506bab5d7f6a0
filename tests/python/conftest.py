"""Shared fixtures: a small dbt project and a runner for the command in a child process."""

from __future__ import annotations

import os
import subprocess
import sys
from pathlib import Path

import pytest

# The command runs in a child process: help, version and usage errors end the whole process.
CLI_SCRIPT = "import sys, refwright; sys.argv[0] = 'refwright'; sys.exit(refwright.cli_main())"


@pytest.fixture
def project(tmp_path: Path) -> Path:
    """A dbt project with one model, orders, and an empty folder of legacy SQL."""
    root = tmp_path / "proj"
    (root / "models" / "staging").mkdir(parents=True)
    (root / "dbt_project.yml").write_text("name: demo\nmodels:\n  demo:\n    +schema: staging\n")
    (root / "models" / "staging" / "orders.sql").write_text("select 1 as id\n")
    (root / "legacy").mkdir()
    return root


def clean_environment() -> dict:
    """This process's environment without the refwright settings."""
    return {k: v for k, v in os.environ.items() if not k.startswith("REFWRIGHT_")}


def run_cli(*args: str, cwd: Path, env: dict | None = None) -> subprocess.CompletedProcess:
    child_env = clean_environment()
    child_env.update(env or {})
    return subprocess.run(
        [sys.executable, "-c", CLI_SCRIPT, *args],
        cwd=cwd,
        env=child_env,
        capture_output=True,
        text=True,
        timeout=120,
    )
