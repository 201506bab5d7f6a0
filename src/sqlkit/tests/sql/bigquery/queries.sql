-- Queries and their clauses in GoogleSQL (BigQuery).
SELECT * EXCEPT (internal_id) REPLACE (UPPER(name) AS name)
FROM `my-project.shop.customers` AS c
WHERE c.signup_date >= DATE_SUB(CURRENT_DATE(), INTERVAL 30 DAY)
QUALIFY ROW_NUMBER() OVER (PARTITION BY c.email ORDER BY c.signup_date DESC) = 1;

SELECT o.id, item.sku, item.qty
FROM my-project.shop.orders AS o, UNNEST(o.items) AS item WITH OFFSET AS pos
LEFT JOIN shop.products p ON p.sku = item.sku
WHERE _TABLE_SUFFIX BETWEEN '20240101' AND '20240131';

SELECT event_name, COUNT(*) FROM `analytics.events_*` GROUP BY ALL ORDER BY 2 DESC LIMIT 10;

WITH daily AS (
  SELECT DATE(ts) AS day, SUM(amount) AS total FROM shop.payments GROUP BY day
)
SELECT day, total, AVG(total) OVER w AS avg_week
FROM daily
WINDOW w AS (ORDER BY UNIX_DATE(day) RANGE BETWEEN 6 PRECEDING AND CURRENT ROW);

SELECT * FROM shop.sales
PIVOT (SUM(amount) FOR quarter IN ('Q1', 'Q2', 'Q3', 'Q4'));

SELECT * FROM shop.sales_wide
UNPIVOT (amount FOR quarter IN (q1, q2, q3, q4));

SELECT * FROM ML.PREDICT(MODEL `shop.churn_model`, TABLE shop.features);

SELECT AS STRUCT 1 AS a, 'x' AS b;

SELECT * FROM shop.orders FOR SYSTEM_TIME AS OF TIMESTAMP_SUB(CURRENT_TIMESTAMP(), INTERVAL 1 HOUR)
TABLESAMPLE SYSTEM (10 PERCENT);

-- A project id's dashed parts may be digits; a-1.5 stays arithmetic.
SELECT o.id, o.qty-1.5 AS short FROM analytics-prod-123456.shop.orders o;
INSERT INTO warehouse-2024.shop.order_copy SELECT * FROM shop.orders;

-- BigQuery does not reserve output: it is a plain alias there.
SELECT COUNT(*) output, status FROM shop.orders GROUP BY status;

-- UNNEST ... WITH OFFSET may be joined on a condition like any other item.
SELECT o.id, item.sku, pos
FROM shop.orders AS o
JOIN UNNEST(o.items) AS item WITH OFFSET AS pos ON pos < o.max_items
LEFT JOIN UNNEST(o.tags) AS tag WITH OFFSET ON TRUE;
