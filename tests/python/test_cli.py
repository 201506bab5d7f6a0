"""The refwright command end to end: options, exit statuses, error lines, reports, logging."""

import importlib.metadata
import re
import shutil
import subprocess
import sys
import sysconfig
from pathlib import Path

import pytest

from conftest import clean_environment, run_cli

SUMMARY_ZERO = "Finished : 0 replacement(s), 0 warning(s), 0 conflict(s)\n"
EMPTY_JSON = '{\n  "files": []\n}'
CSV_HEADER = "File,Type,Original_Table,Target_Or_Candidates\n"
# The build writes the version into the package's metadata and into the command alike.
VERSION = importlib.metadata.version("refwright")


def test_help_lists_the_options_in_order(tmp_path):
    result = run_cli("--help", cwd=tmp_path)
    assert result.returncode == 0 and result.stderr == ""
    out = result.stdout
    assert "Migrate Legacy SQL codebase to dbt models" in out
    expected = [
        ("--project-dir PROJECT_DIR", "Path to the root of the dbt project (who contains dbt_project.yml)"),
        ("--sql-path SQL_PATH", "File .sql or directory with .sql files to migrate"),
        ("--config CONFIG", "Optional config file (migrate_config.yml)"),
        ("--dialect DIALECT",
         'SQL Dialect used for the migration (used if absent from the config, default = "mssql")'),
        ("--report-dir REPORT_DIR", "Output folder used for the reports (JSON + CSV)"),
    ]
    positions = [out.index(option) for option, _ in expected]
    assert positions == sorted(positions)
    for _, help_text in expected:
        assert help_text in out
    assert "-h,--help" in out and "-V,--version" in out


@pytest.mark.parametrize("flag", ["-V", "--version"])
def test_version(tmp_path, flag):
    assert re.fullmatch(r"\d+\.\d+\.\d+", VERSION), VERSION
    result = run_cli(flag, cwd=tmp_path)
    assert (result.returncode, result.stdout, result.stderr) == (0, f"refwright {VERSION}\n", "")


def test_console_script_is_installed(tmp_path):
    script = shutil.which("refwright") or str(Path(sysconfig.get_path("scripts")) / "refwright")
    result = subprocess.run([script, "--version"], capture_output=True, text=True, cwd=tmp_path)
    assert (result.returncode, result.stdout) == (0, f"refwright {VERSION}\n")


@pytest.mark.parametrize(
    "args",
    [
        [],
        ["--project-dir", "proj"],
        ["--sql-path", "legacy"],
        ["--project-dir", "proj", "--sql-path", "legacy", "--dialect", "a", "--dialect", "b"],
        ["--project-dir", "proj", "--project-dir=proj", "--sql-path", "legacy"],
        ["--project-dir", "proj", "--sql-path", "legacy", "stray"],
        ["--project-dir", "proj", "--sql-path", "legacy", "--unknown", "x"],
        ["--project-dir", "proj", "--sql-path"],
    ],
    ids=["nothing", "no-sql-path", "no-project-dir", "twice", "twice-with-equals", "positional",
         "unknown-option", "missing-value"],
)
def test_usage_errors_exit_2_before_reading_anything(project, args):
    result = run_cli(*args, cwd=project.parent)
    assert result.returncode == 2
    assert result.stdout == ""
    assert "Usage: refwright" in result.stderr
    assert not (project.parent / "migration_report.json").exists()


def test_missing_project_prints_the_error_line(tmp_path):
    result = run_cli("--project-dir", "nope", "--sql-path", "legacy", cwd=tmp_path)
    assert result.returncode == 1
    assert result.stdout == ""
    assert result.stderr == "Error : Error : dbt_project.yml doesn't exist at nope\n"
    assert list(tmp_path.iterdir()) == []


def test_missing_config_prints_the_error_line(project):
    result = run_cli("--project-dir", "proj", "--sql-path", "proj/legacy", "--config", "cfg.yml",
                     cwd=project.parent)
    assert result.returncode == 1
    assert result.stdout == ""
    assert result.stderr.startswith("Error : Invalid configuration : Error I/O at cfg.yml: ")
    assert result.stderr.count("\n") == 1 and "os error 2" in result.stderr


def test_missing_sql_path_still_writes_both_reports(project):
    result = run_cli("--project-dir", str(project), "--sql-path", "no/such/dir", cwd=project)
    assert result.returncode == 0
    assert result.stdout == SUMMARY_ZERO
    assert (project / "migration_report.json").read_text() == EMPTY_JSON
    assert (project / "migration_report.csv").read_text() == CSV_HEADER
    # The one error record names the path, so that a typo does not pass unnoticed.
    assert result.stderr.count("\n") == 1
    assert "ERROR" in result.stderr and '"no/such/dir"' in result.stderr


@pytest.mark.parametrize(
    "report_args, report_dir",
    [
        ([], "."),
        (["--report-dir", "out/a/b"], "out/a/b"),
        (["--report-dir="], "."),
        (["--report-dir", ""], "."),
    ],
    ids=["default", "nested", "empty-joined", "empty-separate"],
)
def test_report_folder(project, report_args, report_dir):
    result = run_cli("--project-dir", ".", "--sql-path", "legacy", *report_args, cwd=project)
    assert (result.returncode, result.stdout, result.stderr) == (0, SUMMARY_ZERO, "")
    assert (project / report_dir / "migration_report.json").read_text() == EMPTY_JSON
    assert (project / report_dir / "migration_report.csv").read_text() == CSV_HEADER


@pytest.mark.parametrize("report_dir", ["taken", "taken/sub"])
def test_report_folder_that_cannot_be_made_stops_before_any_file(project, report_dir):
    (project / "taken").write_text("")
    source = project / "legacy" / "load.sql"
    source.write_text("SELECT * FROM orders")
    result = run_cli("--project-dir", ".", "--sql-path", "legacy", "--report-dir", report_dir,
                     cwd=project)
    assert result.returncode == 1
    assert result.stdout == ""
    assert result.stderr.startswith(f'Error : Failed to create directories "{report_dir}": ')
    assert result.stderr.count("\n") == 1
    assert source.read_text() == "SELECT * FROM orders"


def test_config_dialect_wins_over_the_option(project):
    (project / "legacy" / "a.sql").write_text("select 1\n")
    (project / "cfg.yml").write_text("dialect: NoSuchSql\n")
    result = run_cli("--project-dir", ".", "--sql-path", "legacy", "--dialect", "postgres",
                     "--config", "cfg.yml", cwd=project)
    assert (result.returncode, result.stdout) == (0, SUMMARY_ZERO)
    assert ("Error,Error : Unknown SQL dialect : nosuchsql - use the dialect 'general' if your "
            "database isn't already supported.,") in (project / "migration_report.csv").read_text()


def test_a_migration_through_the_command(project):
    """Totals come from the file reports; a filter on refwright::sql shows only the rewriter."""
    (project / "models" / "marts").mkdir()
    for model in ("customers.sql", "marts/customers.sql"):
        (project / "models" / model).write_text("select 1\n")
    (project / "legacy" / "load.sql").write_text(
        "SELECT * FROM dbo.Orders o\nJOIN customers c ON c.id = o.cid\nJOIN missing m ON m.id = o.mid;\n")
    result = run_cli("--project-dir", ".", "--sql-path", "legacy", cwd=project,
                     env={"REFWRIGHT_LOG": "refwright::sql=debug"})
    assert result.returncode == 0
    assert result.stdout == "Finished : 1 replacement(s), 1 warning(s), 1 conflict(s)\n"
    assert (project / "legacy" / "load.sql").read_text().startswith(
        "SELECT * FROM {{ ref('orders') }} o\n")
    records = result.stderr.splitlines()
    assert [("WARN" in r, "DEBUG" in r) for r in records] == [(True, False), (False, True)]
    assert all("refwright::sql::rewriter] legacy/load.sql: " in r for r in records)
    rows = (project / "migration_report.csv").read_text().splitlines()
    assert rows[1:3] == ["legacy/load.sql,Replacement,dbo.Orders,orders",
                         "legacy/load.sql,Warning,missing,"]
    file, kind, original, candidates = rows[3].split(",")
    assert (file, kind, original, len(rows)) == ("legacy/load.sql", "conflict", "customers", 4)
    # Candidates come in walking order, which the file system decides.
    assert sorted(candidates.split(" | ")) == [
        "customers (models/customers.sql)", "customers (models/marts/customers.sql)"]


INFO_RECORDS = ['Build the index resolution from "."', "1 model(s) indexed",
                "0 SQL file(s) to process", 'Reports written : "./migration_report.json", '
                '"./migration_report.csv"']


@pytest.mark.parametrize(
    "log_filter, shown",
    [
        (None, False),
        ("info", True),
        ("INFO", True),
        ("refwright=info", True),
        ("refwright::app=info", True),
        ("refwright::ap=info", False),
        ("refwright::sql=debug", False),
        ("info,refwright::app=warn", False),
        ("refwright::app=off,refwright::app=info", True),
    ],
)
def test_log_filter(project, log_filter, shown):
    env = {} if log_filter is None else {"REFWRIGHT_LOG": log_filter}
    result = run_cli("--project-dir", ".", "--sql-path", "legacy", cwd=project, env=env)
    assert (result.returncode, result.stdout) == (0, SUMMARY_ZERO)
    if not shown:
        assert result.stderr == ""
        return
    lines = result.stderr.splitlines()
    assert len(lines) == len(INFO_RECORDS)
    for line, message in zip(lines, INFO_RECORDS):
        assert "INFO" in line and "refwright::app" in line and line.endswith(message)


def test_malformed_log_directive_warns_once_and_is_skipped(project):
    result = run_cli("--project-dir", ".", "--sql-path", "legacy", cwd=project,
                     env={"REFWRIGHT_LOG": "loud,info", "REFWRIGHT_LOG_STYLE": "never"})
    assert result.returncode == 0
    lines = result.stderr.splitlines()
    assert "loud" in lines[0] and len(lines) == 1 + len(INFO_RECORDS)
    assert "\x1b[" not in result.stderr


def test_logger_is_installed_once_per_process(project):
    script = (
        "import os, sys, refwright\n"
        "sys.argv = ['refwright', '--project-dir', '.', '--sql-path', 'legacy']\n"
        "first = refwright.cli_main()\n"
        "os.environ['REFWRIGHT_LOG'] = 'info'\n"
        "sys.exit(first + refwright.cli_main())\n"
    )
    result = subprocess.run([sys.executable, "-c", script], cwd=project, capture_output=True,
                            text=True, env=clean_environment())
    assert (result.returncode, result.stdout, result.stderr) == (0, SUMMARY_ZERO * 2, "")
