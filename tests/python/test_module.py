"""The refwright extension module: its attributes, argument rules, errors and results."""

import inspect
import json
import subprocess
import sys
from pathlib import Path

import pytest

import refwright
from conftest import clean_environment

MIGRATE_PROJECT_DOC = (
    "Migrates all `.sql` files found under `sql_path` to dbt `ref()` references,\n"
    "using metadata from `project_dir`.\n"
    "\n"
    "# Arguments\n"
    "* `project_dir` \u2014 root of the dbt project (contains `dbt_project.yml`).\n"
    "* `sql_path` \u2014 SQL file or directory to migrate.\n"
    "* `dialect` \u2014 default SQL dialect (e.g., `\"mssql\"`).\n"
    "* `config_path` \u2014 optional path to `migrate_config.yml`.\n"
    "\n"
    "Returns the migration report serialized as JSON."
)


def test_module_attributes():
    assert refwright.__all__ == ["migrate_project", "cli_main"]
    assert refwright.__doc__
    for function in (refwright.migrate_project, refwright.cli_main):
        assert function.__module__ == "refwright"


def test_docstrings_and_signatures():
    migrate = refwright.migrate_project
    assert migrate.__doc__ == MIGRATE_PROJECT_DOC
    assert migrate.__text_signature__ == "(project_dir, sql_path, dialect=..., config_path=None)"
    assert list(inspect.signature(migrate).parameters) == [
        "project_dir", "sql_path", "dialect", "config_path"]
    assert str(inspect.signature(refwright.cli_main)) == "()"
    assert "refwright" in refwright.cli_main.__doc__ and "console" in refwright.cli_main.__doc__


class Text(str):
    pass


@pytest.mark.parametrize(
    "args, kwargs, message",
    [
        (("p", "s", "mssql", None, "x"), {}, "migrate_project() takes at most 4 arguments (5 given)"),
        ((), {}, "migrate_project() missing required argument 'project_dir' (pos 1)"),
        (("p",), {}, "migrate_project() missing required argument 'sql_path' (pos 2)"),
        (("p", "s"), {"x": 1}, "migrate_project() got an unexpected keyword argument 'x'"),
        (("p", "s", "mssql"), {"dialect": "x"},
         "argument for migrate_project() given by name ('dialect') and position (3)"),
        ((Path("p"), "s"), {}, "migrate_project() argument 'project_dir' must be str, not PosixPath"),
        (("p", b"s"), {}, "migrate_project() argument 'sql_path' must be str, not bytes"),
        (("p", "s"), {"dialect": None}, "migrate_project() argument 'dialect' must be str, not None"),
        (("p", "s"), {"config_path": 3}, "migrate_project() argument 'config_path' must be str, not int"),
    ],
)
def test_argument_errors(args, kwargs, message):
    with pytest.raises(TypeError) as raised:
        refwright.migrate_project(*args, **kwargs)
    assert str(raised.value) == message


def test_missing_sql_path_gives_an_empty_report(project, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    missing = str(project / "nothing")
    calls = [
        refwright.migrate_project(str(project), missing),
        refwright.migrate_project(config_path=None, dialect="postgres", sql_path=missing,
                                  project_dir=Text(str(project))),
    ]
    assert calls == ['{"files":[]}'] * 2
    assert not (tmp_path / "migration_report.json").exists()


def test_unknown_dialect_is_a_per_file_error(project):
    sources = [project / "legacy" / "a.sql", project / "legacy" / "b.sql"]
    for source in sources:
        source.write_text("select 1\n")
    report = json.loads(refwright.migrate_project(str(project), str(project / "legacy"), "Nope"))
    # A file that fails before it is parsed is named by its path as collected.
    assert sorted(report["files"], key=lambda f: f["file"]) == [{
        "file": str(source), "replacements": [], "warnings": [], "conflicts": [],
        "error": "Error : Unknown SQL dialect : nope - use the dialect 'general' if your database "
                 "isn't already supported.",
    } for source in sources]


@pytest.mark.parametrize(
    "config_text, expected",
    [
        (None, "Error I/O at {cfg}: No such file or directory (os error 2)"),
        ("output_mode: Copy\n", "Error : Failed to parse YAML {cfg}: "),
    ],
    ids=["missing-config", "invalid-config"],
)
def test_configuration_errors_raise_runtime_error(project, config_text, expected):
    cfg = project / "cfg.yml"
    if config_text is not None:
        cfg.write_text(config_text)
    with pytest.raises(RuntimeError) as raised:
        refwright.migrate_project(str(project), str(project / "legacy"), config_path=str(cfg))
    assert str(raised.value).startswith(expected.format(cfg=cfg))


def test_missing_project_raises_runtime_error(tmp_path):
    with pytest.raises(RuntimeError) as raised:
        refwright.migrate_project(str(tmp_path / "none"), str(tmp_path))
    assert str(raised.value) == f"Error : dbt_project.yml doesn't exist at {tmp_path / 'none'}"


@pytest.mark.parametrize(
    "argv, message",
    [
        ("refwright --help", "Can't convert 'str' to 'list'"),
        (42, "sys.argv must be a sequence of str, not int"),
        (["refwright", b"--help"], "sys.argv[1] must be str, not bytes"),
    ],
)
def test_cli_main_rejects_a_bad_argument_vector(monkeypatch, argv, message):
    monkeypatch.setattr(sys, "argv", argv)
    with pytest.raises(TypeError) as raised:
        refwright.cli_main()
    assert str(raised.value).startswith(message)


def test_cli_main_returns_the_status(project, monkeypatch, capfd):
    monkeypatch.chdir(project)
    monkeypatch.setattr(sys, "argv", ["refwright", "--project-dir", "missing", "--sql-path", "x"])
    assert refwright.cli_main() == 1
    assert capfd.readouterr().err == "Error : Error : dbt_project.yml doesn't exist at missing\n"


def test_second_initialisation_raises_import_error():
    script = (
        "import sys, refwright\n"
        "del sys.modules['refwright']\n"
        "try:\n"
        "    import refwright\n"
        "except ImportError as error:\n"
        "    print(error)\n"
    )
    result = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                            env=clean_environment())
    assert result.returncode == 0
    assert "may only be initialized once per interpreter process" in result.stdout


@pytest.fixture
def many_files(project):
    """Twelve files that all fail the same way, so that no SQL parsing is involved."""
    for i in range(12):
        (project / "legacy" / f"f{i:02}.sql").write_text("select 1\n")
    (project / "multi.yml").write_text("multithreading: true\n")
    return project


@pytest.mark.parametrize("threads", [None, "1", "3", "0", "-2", "abc"])
def test_pool_size_changes_nothing_but_the_timing(many_files, monkeypatch, threads):
    args = (str(many_files), str(many_files / "legacy"), "nope")
    single = refwright.migrate_project(*args)
    if threads is None:
        monkeypatch.delenv("REFWRIGHT_NUM_THREADS", raising=False)
    else:
        monkeypatch.setenv("REFWRIGHT_NUM_THREADS", threads)
    assert refwright.migrate_project(*args, config_path=str(many_files / "multi.yml")) == single
    assert len(json.loads(single)["files"]) == 12


def test_a_pool_that_cannot_be_built_raises_the_panic_exception(many_files, monkeypatch):
    monkeypatch.setenv("REFWRIGHT_NUM_THREADS", "100000")
    with pytest.raises(BaseException) as raised:
        refwright.migrate_project(str(many_files), str(many_files / "legacy"),
                                  config_path=str(many_files / "multi.yml"))
    panic = raised.type
    assert panic.__name__ == "PanicException" and not issubclass(panic, Exception)
    assert str(raised.value).startswith("worker pool could not be built: ")
