-- Objects, extensions and databases in DuckDB.
CREATE TABLE shop.orders (
  id INTEGER PRIMARY KEY,
  total DECIMAL(12, 2),
  tags VARCHAR[],
  address STRUCT(city VARCHAR, zip VARCHAR),
  attrs MAP(VARCHAR, INTEGER),
  created_at TIMESTAMP DEFAULT current_timestamp,
);

CREATE OR REPLACE TABLE shop.big_orders AS SELECT * FROM shop.orders WHERE total > 1000;

CREATE TEMP TABLE scratch AS FROM shop.orders LIMIT 0;

CREATE VIEW shop.v_orders AS SELECT id, total FROM shop.orders;

CREATE INDEX orders_total_idx ON shop.orders (total);

CREATE SEQUENCE shop.order_ids START 1;

CREATE TYPE mood AS ENUM ('sad', 'ok', 'happy');

CREATE MACRO add_tax(x) AS x * 1.25;

CREATE MACRO recent_orders(n) AS TABLE SELECT * FROM shop.orders ORDER BY created_at DESC LIMIT n;

ALTER TABLE shop.orders ADD COLUMN note VARCHAR;
ALTER TABLE shop.orders RENAME TO orders_v2;
ALTER VIEW shop.v_orders RENAME TO v_orders_old;

DROP TABLE IF EXISTS shop.big_orders;

COMMENT ON TABLE shop.orders IS 'orders';

INSTALL httpfs;
LOAD httpfs;
ATTACH 'warehouse.duckdb' AS wh (READ_ONLY);
USE wh;
DETACH wh;
PRAGMA table_info('shop.orders');
CHECKPOINT;
VACUUM ANALYZE shop.orders;
ANALYZE;

FORCE CHECKPOINT shop;

FORCE INSTALL spatial FROM core_nightly;
