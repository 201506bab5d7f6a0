-- Objects in GoogleSQL (BigQuery).
CREATE SCHEMA IF NOT EXISTS shop OPTIONS (location = 'EU');

CREATE OR REPLACE TABLE shop.orders (
  id INT64 NOT NULL,
  customer STRUCT<id INT64, name STRING>,
  items ARRAY<STRUCT<sku STRING, qty INT64>>,
  ts TIMESTAMP,
)
PARTITION BY DATE(ts)
CLUSTER BY id
OPTIONS (description = 'orders');

CREATE TEMP TABLE recent AS SELECT * FROM shop.orders WHERE ts > TIMESTAMP '2024-01-01';

CREATE TABLE shop.orders_copy COPY shop.orders;

CREATE TABLE shop.orders_clone CLONE shop.orders;

CREATE TABLE shop.orders_yesterday CLONE shop.orders
FOR SYSTEM_TIME AS OF TIMESTAMP_SUB(CURRENT_TIMESTAMP(), INTERVAL 1 DAY)
OPTIONS (expiration_timestamp = TIMESTAMP '2030-01-01');

CREATE MATERIALIZED VIEW shop.daily AS SELECT DATE(ts) AS day, COUNT(*) AS n FROM shop.orders GROUP BY 1;

CREATE TEMP FUNCTION add_tax(x FLOAT64) RETURNS FLOAT64 AS (x * 1.25);

CREATE OR REPLACE FUNCTION shop.js_upper(s STRING) RETURNS STRING LANGUAGE js AS r"""
  return s.toUpperCase();
""";

CREATE OR REPLACE TABLE FUNCTION shop.orders_of(cid INT64) AS
SELECT * FROM shop.orders WHERE customer.id = cid;

-- A table function names its result's columns after RETURNS TABLE; it creates no table.
CREATE TABLE FUNCTION IF NOT EXISTS analytics-prod.shop.big_orders(min_amount FLOAT64)
RETURNS TABLE<id INT64, amount FLOAT64>
OPTIONS (description = 'orders above a floor')
AS (SELECT id, amount FROM shop.orders WHERE amount >= min_amount);

ALTER TABLE shop.orders ADD COLUMN IF NOT EXISTS note STRING;
ALTER TABLE shop.orders SET OPTIONS (expiration_timestamp = TIMESTAMP '2030-01-01');
ALTER VIEW shop.daily_view SET OPTIONS (description = 'daily');

DROP TABLE IF EXISTS shop.orders_copy;

GRANT `roles/bigquery.dataViewer` ON TABLE shop.orders TO 'user:analyst@example.com';
REVOKE `roles/bigquery.dataViewer` ON TABLE shop.orders FROM 'user:analyst@example.com';
