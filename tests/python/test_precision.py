"""Precision of the migration across dialects, with dbt's own reading as the judge.

Each case is migrated, compared byte for byte with the text expected, migrated again (nothing may
change), and the expected text is rendered by Jinja with a `ref` function as dbt would render a
model: a ref that dbt could not compile (escaped quotes, a template torn apart) fails the test.
"""

import json

import jinja2
import pytest

import refwright

MODELS = ["staging/orders.sql", "staging/customers.sql"]


def migrate(tmp_path, sql, dialect):
    project = tmp_path / "proj"
    (project / "legacy").mkdir(parents=True, exist_ok=True)
    (project / "dbt_project.yml").write_text(
        "name: shop\nmodels:\n  shop:\n    staging:\n      +schema: staging\n")
    for model in MODELS:
        path = project / "models" / model
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text("select 1\n")
    source = project / "legacy" / "load.sql"
    source.write_text(sql)
    report = json.loads(refwright.migrate_project(str(project), str(project / "legacy"), dialect))
    (entry,) = report["files"]
    assert entry["error"] is None, entry
    return source.read_text(), entry


def render_as_dbt(text):
    """The text dbt would hand to the database, each ref('m') standing as <m>."""
    env = jinja2.Environment(undefined=jinja2.StrictUndefined)
    return env.from_string(text).render(ref=lambda name: f"<{name}>")


# (dialect, legacy SQL, migrated SQL, replaced names, names reported as warnings)
CASES = [
    # A ref inside quoted SQL is written as dbt reads it, whatever the string's escapes.
    pytest.param(
        "postgres",
        "CREATE FUNCTION n() RETURNS bigint AS 'SELECT count(*) FROM orders WHERE s = ''x''' "
        "LANGUAGE sql;",
        "CREATE FUNCTION n() RETURNS bigint AS 'SELECT count(*) FROM {{ ref('orders') }} "
        "WHERE s = ''x''' LANGUAGE sql;",
        ["orders"], [], id="postgres-quoted-body"),
    pytest.param(
        "bigquery",
        "EXECUTE IMMEDIATE 'DELETE FROM staging.orders WHERE s = \\'x\\'';",
        "EXECUTE IMMEDIATE 'DELETE FROM {{ ref('orders') }} WHERE s = \\'x\\'';",
        ["staging.orders"], [], id="bigquery-backslash-body"),
    pytest.param(
        "snowflake",
        "CREATE PROCEDURE p() RETURNS INT LANGUAGE SQL AS 'BEGIN DELETE FROM customers; "
        "RETURN 1; END';",
        "CREATE PROCEDURE p() RETURNS INT LANGUAGE SQL AS 'BEGIN DELETE FROM "
        "{{ ref('customers') }}; RETURN 1; END';",
        ["customers"], [], id="snowflake-quoted-body"),
    # Constant dynamic SQL is read in every dialect; SQL built at run time is left alone.
    pytest.param(
        "mssql",
        "EXEC('SELECT * FROM orders WHERE s = ''x''');\n"
        "EXEC sp_executesql N'SELECT * FROM customers WHERE id = @id', N'@id int', @id = 1;\n"
        "EXEC('SELECT * FROM ' + @table);\nEXEC('no SQL here ((');\n",
        "EXEC('SELECT * FROM {{ ref('orders') }} WHERE s = ''x''');\n"
        "EXEC sp_executesql N'SELECT * FROM {{ ref('customers') }} WHERE id = @id', N'@id int', "
        "@id = 1;\nEXEC('SELECT * FROM ' + @table);\nEXEC('no SQL here ((');\n",
        ["orders", "customers"], [], id="mssql-exec-and-executesql"),
    pytest.param(
        "mysql",
        "PREPARE s FROM 'SELECT * FROM orders';\nPREPARE t FROM @text;\n",
        "PREPARE s FROM 'SELECT * FROM {{ ref('orders') }}';\nPREPARE t FROM @text;\n",
        ["orders"], [], id="mysql-prepare"),
    pytest.param(
        "snowflake",
        "EXECUTE IMMEDIATE 'INSERT INTO orders SELECT * FROM customers';",
        "EXECUTE IMMEDIATE 'INSERT INTO {{ ref('orders') }} SELECT * FROM {{ ref('customers') }}';",
        ["orders", "customers"], [], id="snowflake-execute-immediate"),
    # Client variables: a qualifier holding one resolves through the table's name; a table
    # named by one is reported, as sqlcmd's $(x) is.
    pytest.param(
        "mssql",
        "SELECT * FROM $(db).staging.orders JOIN $(tbl) t ON 1 = 1",
        "SELECT * FROM {{ ref('orders') }} JOIN $(tbl) t ON 1 = 1",
        ["$(db).staging.orders"], ["$(tbl)"], id="sqlcmd-variables"),
    pytest.param(
        "snowflake",
        "SELECT * FROM &{db}.staging.orders JOIN &db.staging.customers c ON 1 = 1 "
        "JOIN &tbl t ON 1 = 1",
        "SELECT * FROM {{ ref('orders') }} JOIN {{ ref('customers') }} c ON 1 = 1 "
        "JOIN &tbl t ON 1 = 1",
        ["&{db}.staging.orders", "&db.staging.customers"], ["&tbl"], id="snowsql-variables"),
    pytest.param(
        "postgres",
        "\\set s staging\nSELECT * FROM :s.orders JOIN :\"s\".customers c ON true;\n",
        "\\set s staging\nSELECT * FROM {{ ref('orders') }} JOIN {{ ref('customers') }} c ON true;\n",
        [":s.orders", ":\"s\".customers"], [], id="psql-variables"),
    # CTE scoping, correlated array paths and the other table positions.
    pytest.param(
        "postgres",
        "WITH customers AS (SELECT * FROM customers) SELECT * FROM customers",
        "WITH customers AS (SELECT * FROM {{ ref('customers') }}) SELECT * FROM customers",
        ["customers"], ["customers"], id="import-cte"),
    pytest.param(
        "bigquery",
        "SELECT li.sku FROM staging.orders AS o, o.line_items AS li",
        "SELECT li.sku FROM {{ ref('orders') }} AS o, o.line_items AS li",
        ["staging.orders"], [], id="correlated-path"),
    pytest.param(
        "postgres",
        "COMMENT ON TABLE orders IS 'all orders';\nLOCK TABLE customers;\n",
        "COMMENT ON TABLE {{ ref('orders') }} IS 'all orders';\nLOCK TABLE {{ ref('customers') }};\n",
        ["orders", "customers"], [], id="table-positions"),
]


@pytest.mark.parametrize("dialect,source,expected,replaced,warnings", CASES)
def test_migrated_text_is_what_dbt_compiles(tmp_path, dialect, source, expected, replaced,
                                            warnings):
    rendered = render_as_dbt(expected)
    assert "{{" not in rendered and rendered.count("<") >= len(replaced)
    migrated, entry = migrate(tmp_path, source, dialect)
    assert migrated == expected
    assert [r["original"] for r in entry["replacements"]] == replaced
    assert [w["original"] for w in entry["warnings"]] == warnings
    again, entry = migrate(tmp_path, expected, dialect)
    assert again == expected and entry["replacements"] == []


def test_escaped_refs_are_what_dbt_rejects():
    # The judge itself: the shapes an escaping printer would write do not compile.
    for broken in ("'{{ ref(''orders'') }}'", "'{{ ref(\\'orders\\') }}'"):
        with pytest.raises(jinja2.TemplateSyntaxError):
            render_as_dbt(broken)
