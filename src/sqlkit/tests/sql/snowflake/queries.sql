-- Queries and their clauses in Snowflake.
SELECT c.id, c.name, v.value:sku::string AS sku, src:customer.address.city AS city
FROM shop.public.customers c,
     LATERAL FLATTEN(input => c.items) v
WHERE c.created_at >= DATEADD(day, -30, CURRENT_DATE())
QUALIFY ROW_NUMBER() OVER (PARTITION BY c.email ORDER BY c.created_at DESC) = 1;

SELECT o.id, p.amount
FROM shop.public.orders o
ASOF JOIN shop.public.prices p MATCH_CONDITION (o.ts >= p.ts) ON o.sku = p.sku;

SELECT * FROM shop.public.orders SAMPLE (10) SEED (42);

WITH RECURSIVE chain (id, parent) AS (
  SELECT id, parent FROM shop.public.nodes WHERE parent IS NULL
  UNION ALL
  SELECT n.id, n.parent FROM shop.public.nodes n JOIN chain ON n.parent = chain.id
)
SELECT * FROM chain;

SELECT * FROM shop.public.quarterly
PIVOT (SUM(amount) FOR quarter IN ('Q1', 'Q2')) AS p
ORDER BY 1;

SELECT * FROM shop.public.wide UNPIVOT (amount FOR month IN (jan, feb, mar));

SELECT * FROM TABLE(RESULT_SCAN(LAST_QUERY_ID()));

SELECT id FROM shop.public.orders AT (OFFSET => -60 * 5) WHERE id > 1
MINUS
SELECT id FROM shop.public.orders_archive
LIMIT 10;

SELECT * FROM @shop.public.my_stage/orders/ (FILE_FORMAT => 'csv_format');

-- TOP <n> takes an integer constant; elsewhere top is a plain name.
SELECT TOP 5 id, amount FROM shop.public.orders ORDER BY amount DESC;
SELECT top, id FROM shop.public.rankings;

-- TABLE t is short for SELECT * FROM t.
TABLE shop.public.orders;
SELECT * FROM (TABLE shop.public.orders_archive) AS a;

-- * EXCLUDE and RENAME, with or without brackets around one column.
SELECT * EXCLUDE (note, created_by) RENAME id AS order_id FROM shop.public.orders;
SELECT * EXCLUDE note RENAME (id AS order_id, ts AS ordered_at) FROM shop.public.orders;

-- ->> pipes each statement's result into the next, read there as $1, $2 ...
SELECT o.id, o.amount FROM shop.public.orders o JOIN shop.public.refunds r ON o.id = r.order_id
  ->> SELECT * FROM $1 WHERE amount > 100
  ->> SELECT COUNT(*) FROM $2;

-- model!method(...) calls a method of a model object.
SELECT c.id, churn_model!PREDICT(INPUT_DATA => OBJECT_CONSTRUCT(*)) AS prediction
FROM shop.public.customers c;
SELECT * FROM TABLE(shop.ml.forecaster!FORECAST(FORECASTING_PERIODS => 7));

-- RESAMPLE fills the gaps of a time series.
SELECT * FROM shop.public.sensor_readings r
RESAMPLE (USING ts INCREMENT BY INTERVAL '5 minutes' PARTITION BY device_id, site
          METADATA_COLUMNS IS_GENERATED() AS generated, BUCKET_START())
ORDER BY ts;

-- SEMANTIC_VIEW reads a semantic view by its metrics, facts and dimensions.
SELECT * FROM SEMANTIC_VIEW(
  shop.public.sales_model
  DIMENSIONS customer.region AS region, orders.order_date
  METRICS orders.total_amount
  WHERE customer.region <> 'EU'
) ORDER BY region;

-- db..name is the object in the database's PUBLIC schema, functions too.
SELECT util..normalize_phone(phone) FROM crm..contacts;

-- LIKE, ILIKE and RLIKE have function forms besides their operator forms.
SELECT name FROM shop.public.products
WHERE ILIKE(name, 'tea%') OR LIKE(sku, 'T!_%', '!') OR RLIKE(sku, '[0-9]+') OR name NOT ILIKE 'x%';

-- MATCH_RECOGNIZE finds row patterns; ^ and $ anchor a pattern at the partition's ends.
SELECT * FROM shop.public.prices
MATCH_RECOGNIZE (
  PARTITION BY sku
  ORDER BY ts
  MEASURES FIRST(ts) AS start_ts, FINAL LAST(price) AS top, MATCH_NUMBER() AS n
  ONE ROW PER MATCH
  AFTER MATCH SKIP PAST LAST ROW
  PATTERN (^ start_row up{2,} (down | flat)* $)
  DEFINE up AS price > PREV(price), down AS price < PREV(price), flat AS price = PREV(price)
) AS m
WHERE m.n > 1;

SELECT * FROM shop.public.prices
MATCH_RECOGNIZE (ORDER BY ts ALL ROWS PER MATCH WITH UNMATCHED ROWS
                 AFTER MATCH SKIP TO LAST up PATTERN (up+) DEFINE up AS price > 0);

-- CHANGES reads a table's changes over an interval that AT or BEFORE opens and END closes.
SELECT * FROM shop.public.orders
CHANGES (INFORMATION => DEFAULT)
AT (TIMESTAMP => '2024-01-01 00:00:00'::TIMESTAMP_LTZ)
END (TIMESTAMP => '2024-01-02 00:00:00'::TIMESTAMP_LTZ);

-- IDENTIFIER names an object by a string, or by a variable known only when the statement runs.
INSERT INTO IDENTIFIER('shop.public.order_log') SELECT * FROM IDENTIFIER($source_table);
UPDATE IDENTIFIER('shop.public.orders') SET status = 'void' WHERE id = 1;
DELETE FROM IDENTIFIER(:target) WHERE id = 1;
CREATE OR REPLACE TABLE IDENTIFIER('shop.public.orders_copy') AS SELECT * FROM shop.public.orders;
