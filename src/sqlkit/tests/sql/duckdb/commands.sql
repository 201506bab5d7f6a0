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
