-- Queries and their clauses in DuckDB.
SELECT * EXCLUDE (internal_id) REPLACE (lower(email) AS email), COLUMNS('^amount_.*')
FROM shop.customers c
POSITIONAL JOIN shop.scores s
WHERE c.created_at >= DATE '2024-01-01'
QUALIFY row_number() OVER (PARTITION BY c.email ORDER BY c.created_at DESC) = 1
ORDER BY ALL
LIMIT 10;

FROM shop.orders SELECT id, total WHERE total > 100;

FROM shop.orders;

SELECT o.id, p.price
FROM shop.orders o
ASOF JOIN shop.prices p ON o.sku = p.sku AND o.ts >= p.ts;

SELECT * FROM read_parquet('data/orders/*.parquet', hive_partitioning = true) t
JOIN 'data/customers.csv' c ON c.id = t.customer_id;

WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 5)
SELECT list(n) FROM seq;

SELECT region, sum(total) FROM shop.orders GROUP BY ALL HAVING sum(total) > 0
UNION ALL BY NAME
SELECT region, 0 AS total FROM shop.regions;

SELECT * FROM shop.orders USING SAMPLE 10% (bernoulli);

PIVOT shop.sales ON quarter USING sum(amount) GROUP BY region;

UNPIVOT shop.sales_wide ON q1, q2, q3, q4 INTO NAME quarter VALUE amount;

TABLE shop.regions;

DESCRIBE shop.orders;

SUMMARIZE shop.orders;

EXPLAIN ANALYZE SELECT count(*) FROM shop.orders;

SELECT region, sum(total) AS total, FROM shop.orders GROUP BY region;

SELECT id, total, WHERE total > 0 ORDER BY id;

WITH moves(dx, dy) AS (VALUES (0, 1), (1, 0),)
SELECT m.dx, m.dy, FROM moves m, shop.grid g
UNION ALL
SELECT 0, 0,
ORDER BY 1;

-- a line that opens with a dot inside a statement chains a call, it is no dot command
SELECT o.tags
    .list_concat(['new'])
    .list_sort()
FROM shop.orders o;
.timer off
SELECT 1;

-- VALUES names a column or a table alias like any column-name keyword
SELECT values.n FROM range(3) values(n) JOIN shop.orders o ON o.id = values.n;

SELECT a.update, update FROM shop.audit a WHERE a.update > 0;

SELECT revenue: o.price * o.qty, label: 'sale'
FROM o: shop.order_lines
JOIN c: shop.customers ON c.id = o.customer_id;

SELECT o.note NOT NULL AS has_note FROM shop.orders o WHERE o.paid_at NOT NULL AND o.total > 0;

WITH q AS (SELECT * FROM shop.sales WHERE year = 2024)
PIVOT q ON quarter IN ('q1', 'q2') USING sum(amount) AS total, count(*) GROUP BY region ORDER BY region;

SELECT p.* FROM (UNPIVOT shop.sales_wide ON COLUMNS(* EXCLUDE (region)) INTO NAME quarter VALUE amount) p
JOIN shop.regions r ON r.name = p.region;

SELECT * FROM (SELECT * FROM shop.orders LIMIT 10%) s LIMIT 20 % 7;

SELECT COLUMNS('amount_(\d+)') AS 'total_\1', o.id AS 'order id' FROM shop.orders o;

SELECT * LIKE 'amount_%' FROM shop.orders;

SELECT * SIMILAR TO 'q[1-4]' FROM shop.sales_wide UNION ALL BY NAME SELECT * GLOB 'q*' FROM shop.sales_old;
