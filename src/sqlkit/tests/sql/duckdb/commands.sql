-- DuckDB's statements: databases, files, secrets, extensions, settings, DDL and transactions.
ATTACH 'shop.db' AS shop (READ_ONLY);

ATTACH DATABASE IF NOT EXISTS 'md:' AS md (TYPE motherduck);

ATTACH OR REPLACE 'x.db';

DETACH shop;

DETACH DATABASE IF EXISTS shop;

USE shop.main;

COPY shop.items TO 'items.parquet' (FORMAT parquet, COMPRESSION zstd, PARTITION_BY (year, month));

COPY shop.items FROM 'items.csv' (HEADER, DELIMITER ',');

COPY (SELECT * FROM shop.items) TO 'out.csv' WITH (HEADER true);

COPY FROM DATABASE shop TO backup;

EXPORT DATABASE 'target_dir' (FORMAT parquet);

IMPORT DATABASE 'target_dir';

SUMMARIZE shop.items;

SUMMARIZE SELECT * FROM shop.items;

DESCRIBE shop.items;

DESCRIBE SELECT * FROM shop.items;

SHOW TABLES;

SHOW ALL TABLES;

SHOW shop.items;

SHOW DATABASES;

CREATE SECRET my_s3 (TYPE s3, KEY_ID 'x', SECRET 'y', REGION 'us-east-1');

CREATE PERSISTENT SECRET IF NOT EXISTS s2 IN local (TYPE gcs, PROVIDER credential_chain);

DROP SECRET my_s3;

INSTALL httpfs;

INSTALL spatial FROM community;

FORCE INSTALL httpfs;

LOAD httpfs;

SET threads = 4;

SET GLOBAL memory_limit = '4GB';

SET SESSION search_path TO 'a,b';

RESET threads;

RESET GLOBAL memory_limit;

PRAGMA table_info('shop.items');

PRAGMA enable_progress_bar;

PRAGMA threads = 4;

CREATE TABLE shop.t (id INTEGER PRIMARY KEY, name VARCHAR DEFAULT 'x', tags VARCHAR[], s STRUCT(a INT), m MAP(VARCHAR, INT), total AS (id * 2), u UNION(a INT, b VARCHAR));

CREATE OR REPLACE TABLE shop.t2 AS FROM shop.t;

CREATE TABLE IF NOT EXISTS shop.t3 AS SELECT * FROM read_csv_auto('x.csv');

CREATE TYPE mood AS ENUM ('a', 'b');

CREATE TYPE pt AS STRUCT(x DOUBLE, y DOUBLE);

CREATE SEQUENCE s START 1;

CREATE VIEW v AS FROM shop.t SELECT id;

CREATE INDEX idx ON shop.t (name);

ALTER TABLE shop.t ADD COLUMN c INTEGER DEFAULT 0;

ALTER TABLE shop.t RENAME COLUMN c TO d;

ALTER TABLE shop.t ALTER COLUMN d SET DATA TYPE BIGINT;

UPDATE shop.t SET name = s.name FROM shop.src s WHERE t.id = s.id;

DELETE FROM shop.t USING shop.gone g WHERE t.id = g.id;

TRUNCATE shop.t;

CHECKPOINT;

FORCE CHECKPOINT;

VACUUM ANALYZE shop.t;

ANALYZE;

EXPLAIN ANALYZE SELECT 1;

CALL pragma_version();

BEGIN TRANSACTION;

COMMIT;

ROLLBACK;

SELECT * FROM duckdb_tables();

SELECT $1, $name, ? FROM t;

PREPARE q AS SELECT * FROM shop.t WHERE id = $1;

EXECUTE q(1);

DEALLOCATE q;

SELECT current_setting('threads');

CREATE TABLE t4 (j JSON, b BLOB, bits BIT, h HUGEINT, u UUID, ts TIMESTAMPTZ, ivl INTERVAL);

-- Variables, extensions, files, secrets and the DDL forms of DuckDB's statement reference.
SET VARIABLE cutoff = DATE '2024-01-01';

SELECT * FROM shop.orders WHERE placed_at > getvariable('cutoff');

RESET VARIABLE cutoff;

DESCRIBE TABLE shop.items;

SHOW TABLES FROM shop;

COPY shop.items FROM 'f.csv' (AUTO_DETECT true);

COPY shop.items TO 's3://bucket/items' (FORMAT parquet, PARTITION_BY (year), OVERWRITE_OR_IGNORE);

CREATE OR REPLACE SECRET (TYPE s3, PROVIDER credential_chain);

CREATE TYPE u AS UNION(num INTEGER, str VARCHAR);

CREATE TABLE shop.v (x INTEGER CHECK (x > 0), y INTEGER GENERATED ALWAYS AS (x + 1) VIRTUAL, z VARCHAR COLLATE nocase, PRIMARY KEY (x));

ALTER TABLE shop.v ADD PRIMARY KEY (x);

ALTER TABLE shop.v ALTER z SET DEFAULT 'a';

ALTER TABLE shop.v DROP z;

ALTER VIEW shop.vv RENAME TO vv2;

UPDATE EXTENSIONS;

UPDATE EXTENSIONS (httpfs);

LOAD 'path/to/ext.duckdb_extension';

CALL duckdb_settings();

CREATE VIEW shop.wv AS WITH x AS (SELECT 1 AS a) SELECT * FROM x;

CREATE SCHEMA IF NOT EXISTS db.shop;

DROP SCHEMA shop CASCADE;

DROP TABLE IF EXISTS shop.v;

DROP VIEW IF EXISTS shop.wv;

DROP TYPE u;

DROP SEQUENCE IF EXISTS s;

COMMENT ON TABLE shop.v IS 'x';

COMMENT ON COLUMN shop.v.x IS 'y';

SELECT struct_extract(s, 'a'), s.a, s['a'], map_extract(m, 'k'), m['k'] FROM shop.v;

SELECT * FROM shop.v t(a, b);

CREATE TABLE shop.t1 (x INT, y STRUCT(a INT)[], z INT[][], m MAP(VARCHAR, INT[]));

SELECT current_database(), current_schema(), version();

SELECT * FROM shop.items WHERE x IS NOT DISTINCT FROM NULL;

INSERT INTO shop.items VALUES (1) ON CONFLICT DO NOTHING;

INSERT OR REPLACE INTO shop.items BY NAME SELECT 1 AS id;

SELECT * FROM read_csv('a.csv', auto_detect = true, types = {'a': 'INTEGER'}) USING SAMPLE 10;

ATTACH 'sqlite:x.db' AS lite (TYPE sqlite);

SELECT * FROM lite.main.users;

COPY shop.items FROM 'x.json' (FORMAT json, ARRAY true);

SET memory_limit TO '1GB';

SELECT unnest([{'a': 1}], recursive := true);

SELECT * FROM shop.items LIMIT 5 PERCENT;

CREATE SEQUENCE IF NOT EXISTS shop.s2 START WITH 10 INCREMENT BY 2 MAXVALUE 100 CYCLE;

SELECT nextval('shop.s2'), currval('shop.s2');

CREATE TABLE shop.t2 (id INTEGER PRIMARY KEY DEFAULT nextval('shop.s2'), u UUID DEFAULT gen_random_uuid());

ALTER TABLE shop.t2 RENAME TO t3;

DROP TABLE shop.t3 CASCADE;

CREATE INDEX vidx ON shop.emb USING HNSW (vec) WITH (metric = 'cosine');

CREATE TEMP TABLE tmp_t (id INTEGER, ref INTEGER, FOREIGN KEY (ref) REFERENCES shop.t (id));

CREATE TYPE shop.name_t AS VARCHAR;

CREATE VIEW shop.v3 (a, b) AS SELECT 1, 2;

ALTER TABLE shop.t ADD COLUMN IF NOT EXISTS z INTEGER;

ALTER TABLE shop.t DROP COLUMN IF EXISTS z;

ALTER TABLE shop.t ALTER COLUMN ref TYPE BIGINT USING ref::BIGINT;

ALTER TABLE shop.t ALTER COLUMN ref SET NOT NULL;

ALTER TABLE shop.t ALTER COLUMN ref DROP NOT NULL;
