"""Migration of legacy SQL files end to end: output bytes, reports, modes and per-file errors."""

import json
import os
import subprocess
import sys

import pytest

import refwright

MODELS = {
    "staging/orders.sql": None,
    "staging/customers.sql": None,
    "marts/finance/Revenue.sql": None,
    "a/dup.sql": None,
    "b/dup.sql": None,
}


def make_project(root, models=MODELS):
    root.mkdir(parents=True, exist_ok=True)
    (root / "dbt_project.yml").write_text(
        "name: shop\nmodels:\n  shop:\n    staging:\n      +schema: staging\n"
    )
    for rel in models:
        path = root / "models" / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text("select 1\n")
    return root


def migrate(tmp_path, sql, dialect, config=None, name="load.sql"):
    project = make_project(tmp_path / "proj")
    legacy = project / "legacy"
    legacy.mkdir(exist_ok=True)
    source = legacy / name
    source.write_bytes(sql.encode() if isinstance(sql, str) else sql)
    config_path = None
    if config is not None:
        config_path = str(tmp_path / "cfg.yml")
        with open(config_path, "w") as f:
            f.write(config)
    report = json.loads(refwright.migrate_project(str(project), str(legacy), dialect, config_path))
    return source, report["files"]


# (dialect, source, expected output, replaced originals, warnings, conflicts)
CASES = [
    (
        "mssql",
        "-- load orders\r\nSELECT o.id, c.name\r\nFROM dbo.Orders o WITH (NOLOCK)\r\n"
        "JOIN [staging].[customers] AS c ON c.id = o.cid\r\nGO\r\n"
        "INSERT INTO #tmp SELECT * FROM legacy_only\r\nGO\r\n",
        "-- load orders\r\nSELECT o.id, c.name\r\nFROM {{ ref('orders') }} o WITH (NOLOCK)\r\n"
        "JOIN {{ ref('customers') }} AS c ON c.id = o.cid\r\nGO\r\n"
        "INSERT INTO #tmp SELECT * FROM legacy_only\r\nGO\r\n",
        ["dbo.Orders", "[staging].[customers]"],
        ["#tmp", "legacy_only"],
        [],
    ),
    (
        "postgres",
        "\ufeffWITH r AS (SELECT * FROM public.\"Revenue\")\n/* keep */ SELECT * FROM r JOIN dup d USING (id);\n",
        "\ufeffWITH r AS (SELECT * FROM {{ ref('Revenue') }})\n/* keep */ SELECT * FROM r JOIN dup d USING (id);\n",
        ['public."Revenue"'],
        ["r"],
        ["dup"],
    ),
    (
        "mysql",
        "UPDATE `orders` SET x = 1 WHERE id IN (SELECT id FROM customers);\n# done\n",
        "UPDATE {{ ref('orders') }} SET x = 1 WHERE id IN (SELECT id FROM {{ ref('customers') }});\n# done\n",
        ["`orders`", "customers"],
        [],
        [],
    ),
    (
        "snowflake",
        "MERGE INTO db.staging.orders t USING customers s ON t.id = s.id\n"
        "WHEN MATCHED THEN UPDATE SET t.v = s.v;\n",
        "MERGE INTO {{ ref('orders') }} t USING {{ ref('customers') }} s ON t.id = s.id\n"
        "WHEN MATCHED THEN UPDATE SET t.v = s.v;\n",
        ["db.staging.orders", "customers"],
        [],
        [],
    ),
    (
        "bigquery",
        "SELECT * FROM proj.staging.orders WHERE x > 1",
        "SELECT * FROM {{ ref('orders') }} WHERE x > 1",
        ["proj.staging.orders"],
        [],
        [],
    ),
    (
        "bigquery",
        "SELECT * FROM `my-proj.staging.orders` JOIN `my-proj`.staging.customers USING (id)",
        "SELECT * FROM {{ ref('orders') }} JOIN {{ ref('customers') }} USING (id)",
        ["`my-proj.staging.orders`", "`my-proj`.staging.customers"],
        [],
        [],
    ),
    (
        "duckdb",
        "DELETE FROM orders USING customers WHERE orders.c = customers.id;",
        "DELETE FROM {{ ref('orders') }} USING {{ ref('customers') }} WHERE orders.c = customers.id;",
        ["orders", "customers"],
        [],
        [],
    ),
    ("ansi", "", "", [], [], []),
    ("generic", "-- only a comment\n", "-- only a comment\n", [], [], []),
]


@pytest.mark.parametrize("dialect,source,expected,replaced,warnings,conflicts", CASES,
                         ids=[c[0] for c in CASES])
def test_output_keeps_everything_but_the_replaced_names(tmp_path, dialect, source, expected,
                                                        replaced, warnings, conflicts):
    path, files = migrate(tmp_path, source, dialect)
    assert len(files) == 1 and files[0]["error"] is None, files
    assert path.read_bytes() == expected.encode()
    assert [r["original"] for r in files[0]["replacements"]] == replaced
    assert [w["original"] for w in files[0]["warnings"]] == warnings
    assert [c["original"] for c in files[0]["conflicts"]] == conflicts
    # A second run finds nothing left to replace and changes no byte.
    _, again = migrate(tmp_path, expected, dialect)
    assert again[0]["replacements"] == [] and path.read_bytes() == expected.encode()


def test_conflict_candidates_and_rules(tmp_path):
    config = ("conflicts:\n  - script: legacy/load.sql\n    table: dup\n    model: dup_v2\n")
    path, files = migrate(tmp_path, "SELECT * FROM dup; SELECT * FROM Dup", "mssql", config)
    assert path.read_text() == "SELECT * FROM {{ ref('dup_v2') }}; SELECT * FROM {{ ref('dup_v2') }}"
    assert files[0]["replacements"] == [{"original": "dup", "model": "dup_v2"},
                                        {"original": "Dup", "model": "dup_v2"}]
    path, files = migrate(tmp_path, "SELECT * FROM dup", "mssql")
    assert files[0]["conflicts"] == [{"original": "dup", "candidates": [
        "dup (models/a/dup.sql)", "dup (models/b/dup.sql)"]}] or files[0]["conflicts"] == [
        {"original": "dup", "candidates": ["dup (models/b/dup.sql)", "dup (models/a/dup.sql)"]}]


def test_copy_mode_leaves_the_source(tmp_path):
    path, files = migrate(tmp_path, "SELECT * FROM orders", "mssql", "output_mode: copy\n")
    assert path.read_text() == "SELECT * FROM orders"
    assert (path.parent / "load.sql.migrated").read_text() == "SELECT * FROM {{ ref('orders') }}"


@pytest.mark.parametrize("dialect,content,error_start", [
    ("oracle", "SELECT 1", "Error : Unknown SQL dialect : oracle - use the dialect 'general'"),
    (" mssql", "SELECT 1", "Error : Unknown SQL dialect :  mssql - use"),
    ("MSSQL", b"SELECT \xff", "Error I/O at "),
    ("PostgreSQL", "SELECT FROM WHERE", "Error : Failed to parse SQL in the script legacy/load.sql: Expected: "),
])
def test_per_file_errors_keep_the_file(tmp_path, dialect, content, error_start):
    path, files = migrate(tmp_path, content, dialect)
    assert files[0]["error"].startswith(error_start), files[0]["error"]
    assert files[0]["file"].endswith("legacy/load.sql")
    assert path.read_bytes() == (content if isinstance(content, bytes) else content.encode())


def test_multithreading_gives_identical_reports(tmp_path):
    project = make_project(tmp_path / "proj")
    legacy = project / "legacy"
    legacy.mkdir()
    for i in range(40):
        (legacy / f"f{i}.sql").write_text(f"SELECT * FROM orders o{i} JOIN dup ON 1 = 1 JOIN nothing{i} n ON 1 = 1;\n")
    off = tmp_path / "off.yml"
    off.write_text("output_mode: copy\n")
    on = tmp_path / "on.yml"
    on.write_text("output_mode: copy\nmultithreading: true\n")
    a = refwright.migrate_project(str(project), str(legacy), "mssql", str(off))
    b = refwright.migrate_project(str(project), str(legacy), "mssql", str(on))
    assert a == b and len(json.loads(a)["files"]) == 40


def test_failed_write_leaves_the_source_intact(tmp_path):
    """A write cut short by the file size limit must not truncate the source."""
    project = make_project(tmp_path / "proj")
    legacy = project / "legacy"
    legacy.mkdir()
    source = legacy / "big.sql"
    original = ("SELECT * FROM orders;\n" * 2000).encode()
    source.write_bytes(original)
    code = (
        "import resource, signal, sys, json, refwright\n"
        "signal.signal(signal.SIGXFSZ, signal.SIG_IGN)\n"
        "resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))\n"
        "print(refwright.migrate_project(sys.argv[1], sys.argv[2]))\n"
    )
    out = subprocess.run([sys.executable, "-c", code, str(project), str(legacy)],
                         capture_output=True, text=True, check=True).stdout
    report = json.loads(out)["files"][0]
    assert report["error"].startswith("Failed to write dbt model : ")
    assert len(report["replacements"]) == 2000
    assert source.read_bytes() == original
    assert [p.name for p in legacy.iterdir()] == ["big.sql"]


@pytest.mark.parametrize("codec,mark,config", [
    ("utf-16-le", b"\xff\xfe", None),
    ("utf-16-be", b"\xfe\xff", "encoding: windows-1252\n"),  # a mark wins over the setting
    ("cp1252", b"", "encoding: windows-1252\n"),
])
def test_files_are_written_back_in_their_own_encoding(tmp_path, codec, mark, config):
    source = ("-- chargé par l'équipe\r\nSELECT 'été' AS saison FROM dbo.Orders\r\nGO\r\n"
              "INSERT INTO customers SELECT * FROM legacy_only\r\nGO\r\n")
    path, files = migrate(tmp_path, mark + source.encode(codec), "mssql", config)
    assert files[0]["error"] is None, files
    assert [r["original"] for r in files[0]["replacements"]] == ["dbo.Orders", "customers"]
    expected = source.replace("dbo.Orders", "{{ ref('orders') }}").replace(
        "INTO customers", "INTO {{ ref('customers') }}")
    assert path.read_bytes() == mark + expected.encode(codec)


def test_a_model_name_the_encoding_cannot_hold_is_a_write_error(tmp_path):
    project = make_project(tmp_path / "proj", {"staging/Ÿ.sql": None})
    legacy = project / "legacy"
    legacy.mkdir()
    source = legacy / "load.sql"
    source.write_bytes("SELECT * FROM ÿ".encode("latin1"))
    config = tmp_path / "cfg.yml"
    config.write_text("encoding: latin1\n")
    files = json.loads(refwright.migrate_project(str(project), str(legacy), "mssql",
                                                 str(config)))["files"]
    assert files[0]["error"] == ("Failed to write dbt model : the migrated text holds a character "
                                 "that latin1 cannot encode")
    assert source.read_bytes() == "SELECT * FROM ÿ".encode("latin1")


@pytest.mark.parametrize("dialect,source,expected,replaced,warnings", [
    ("postgres",
     "INSERT INTO tbl_${id} SELECT * FROM stage_${env}.orders WHERE d = '${ds}' LIMIT ${n};\n",
     "INSERT INTO tbl_${id} SELECT * FROM {{ ref('orders') }} WHERE d = '${ds}' LIMIT ${n};\n",
     ["stage_${env}.orders"], ["tbl_${id}"]),
    ("mssql",
     "SELECT <@p, sysname, @p1> FROM <db, sysname, x>.dbo.customers JOIN $(t) ON 1 = 1\r\nGO\r\n",
     "SELECT <@p, sysname, @p1> FROM {{ ref('customers') }} JOIN $(t) ON 1 = 1\r\nGO\r\n",
     ["<db, sysname, x>.dbo.customers"], ["$(t)"]),
    ("snowflake", "SELECT * FROM <% db %>.s.orders, <% db %>.s.<% t %>",
     "SELECT * FROM {{ ref('orders') }}, <% db %>.s.<% t %>",
     ["<% db %>.s.orders"], ["<% db %>.s.<% t %>"]),
])
def test_placeholders_of_other_tools_stay_as_written(tmp_path, dialect, source, expected,
                                                     replaced, warnings):
    path, files = migrate(tmp_path, source, dialect)
    assert files[0]["error"] is None, files
    assert path.read_bytes() == expected.encode()
    assert [r["original"] for r in files[0]["replacements"]] == replaced
    assert [w["original"] for w in files[0]["warnings"]] == warnings


def test_skip_statement_migrates_the_rest_of_a_file(tmp_path):
    source = ("CREATE PROCEDURE load_orders AS\r\nBEGIN\r\n  INSERT INTO orders SELECT * FROM staging.raw;\r\n"
              "  MERGE INTO customers USING WITH nonsense;\r\n  DELETE FROM customers;\r\nEND\r\nGO\r\n")
    path, files = migrate(tmp_path, source, "mssql", "on_parse_error: skip_statement\n")
    assert files[0]["error"] == ("Error : Failed to parse SQL in the script legacy/load.sql: "
                                 "Expected: a table name, found: WITH at Line: 4, Column: 30")
    assert [r["original"] for r in files[0]["replacements"]] == ["orders", "customers"]
    assert path.read_bytes() == source.replace("INTO orders", "INTO {{ ref('orders') }}").replace(
        "DELETE FROM customers", "DELETE FROM {{ ref('customers') }}").encode()
    # The default keeps the whole file as it was.
    path, files = migrate(tmp_path, source, "mssql")
    assert files[0]["error"].startswith("Error : Failed to parse SQL") and path.read_bytes() == source.encode()


def test_a_file_without_replacements_is_not_rewritten(tmp_path):
    path, files = migrate(tmp_path, "SELECT * FROM legacy_only;\n", "postgres")
    assert files[0]["warnings"] == [{"original": "legacy_only"}]
    os.utime(path, ns=(1_000_000_000, 1_000_000_000))
    before = path.stat()
    project = path.parent.parent
    refwright.migrate_project(str(project), str(path.parent), "postgres")
    after = path.stat()
    assert (after.st_ino, after.st_mtime_ns) == (before.st_ino, 1_000_000_000)
