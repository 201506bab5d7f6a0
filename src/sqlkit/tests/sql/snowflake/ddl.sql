-- Objects and account statements in Snowflake.
CREATE OR REPLACE TRANSIENT TABLE shop.public.orders (
  id NUMBER(38, 0) NOT NULL AUTOINCREMENT,
  total NUMBER(12, 2) DEFAULT 0,
  payload VARIANT,
  created_at TIMESTAMP_NTZ DEFAULT CURRENT_TIMESTAMP(),
  CONSTRAINT pk_orders PRIMARY KEY (id)
) CLUSTER BY (created_at) DATA_RETENTION_TIME_IN_DAYS = 1 COMMENT = 'orders';

CREATE TABLE shop.public.orders_clone CLONE shop.public.orders AT (TIMESTAMP => '2024-01-01 00:00:00'::timestamp_ltz);

CREATE TEMPORARY TABLE recent AS SELECT * FROM shop.public.orders WHERE created_at > '2024-01-01';

CREATE OR REPLACE SECURE VIEW shop.public.v_orders COPY GRANTS AS SELECT id, total FROM shop.public.orders;

CREATE OR REPLACE DYNAMIC TABLE shop.public.daily TARGET_LAG = '1 hour' WAREHOUSE = transform_wh
AS SELECT DATE(created_at) AS day, SUM(total) AS total FROM shop.public.orders GROUP BY 1;

CREATE STAGE IF NOT EXISTS shop.public.my_stage FILE_FORMAT = (TYPE = CSV);
CREATE OR REPLACE FILE FORMAT shop.public.csv_format TYPE = CSV FIELD_DELIMITER = ',';

ALTER TABLE shop.public.orders ADD COLUMN note VARCHAR;
ALTER TABLE shop.public.orders SWAP WITH shop.public.orders_clone;
ALTER WAREHOUSE transform_wh SET WAREHOUSE_SIZE = 'SMALL';
ALTER SESSION SET QUERY_TAG = 'nightly';
ALTER SESSION UNSET QUERY_TAG;

DROP TABLE shop.public.orders_clone;
UNDROP TABLE shop.public.orders_clone;

GRANT SELECT ON ALL TABLES IN SCHEMA shop.public TO ROLE analyst;
REVOKE SELECT ON TABLE shop.public.orders FROM ROLE analyst;
COMMENT ON TABLE shop.public.orders IS 'orders, one row each';

USE WAREHOUSE transform_wh;
USE SCHEMA shop.public;
SHOW TABLES LIKE 'ORD%' IN SCHEMA shop.public;
DESCRIBE TABLE shop.public.orders;
DESCRIBE EXTERNAL TABLE shop.public.ext_orders TYPE = COLUMNS;
DESC VIEW shop.public.v_orders;
EXPLAIN USING TEXT SELECT * FROM shop.public.orders;

-- references is not reserved: a database may bear the name, and REFERENCES still opens a key.
CREATE TABLE references.lookups.stores (id INT PRIMARY KEY, region_id INT REFERENCES references.lookups.regions (id));
CREATE OR REPLACE TASK references..refresh_stores WAREHOUSE = transform_wh SCHEDULE = '60 MINUTE'
AS INSERT INTO references.lookups.stores SELECT id, region_id FROM references.lookups.stores_raw;

-- A semantic view reads its logical tables; relationships, facts, dimensions and metrics name
-- them by alias only.
CREATE OR REPLACE SEMANTIC VIEW IF NOT EXISTS shop.public.sales_model
  TABLES (
    orders AS shop.public.orders PRIMARY KEY (id) WITH SYNONYMS = ('purchases') COMMENT = 'one row per order',
    customer AS shop.public.customers PRIMARY KEY (id) UNIQUE (email),
    shop.public.regions
  )
  RELATIONSHIPS (
    order_customer AS orders (customer_id) REFERENCES customer,
    customer (region_id) REFERENCES regions (id)
  )
  FACTS (orders.net AS amount - discount)
  DIMENSIONS (customer.region AS customer.region_name WITH SYNONYMS ('area'), orders.order_date AS DATE(ts))
  METRICS (PRIVATE orders.raw_total AS SUM(orders.amount), orders.avg_net AS AVG(orders.net) COMMENT = 'mean')
  COMMENT = 'sales'
  COPY GRANTS;
