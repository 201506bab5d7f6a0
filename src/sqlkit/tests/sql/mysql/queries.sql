-- Queries and their clauses in MySQL.
SELECT SQL_CALC_FOUND_ROWS c.id, c.`name`, COUNT(o.id) AS orders
FROM shop.customers AS c
LEFT JOIN shop.orders o USE INDEX (idx_customer) ON o.customer_id = c.id
STRAIGHT_JOIN shop.regions r ON r.code = c.region
WHERE c.created_at > NOW() - INTERVAL 30 DAY AND c.email REGEXP '@example\\.com$'
GROUP BY c.id WITH ROLLUP
HAVING orders > 1
ORDER BY orders DESC
LIMIT 5, 10
FOR SHARE;

WITH RECURSIVE seq (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 10)
SELECT n FROM seq;

SELECT * FROM (shop.items AS i, shop.prices AS p) JOIN shop.taxes t ON t.item_id = i.id
WHERE i.id = p.item_id;

SELECT a.id, b.id FROM shop.items a CROSS JOIN shop.items b ON a.id < b.id
CROSS JOIN shop.taxes t USING (region) CROSS JOIN shop.regions;

SELECT id FROM shop.orders WHERE total <=> NULL
UNION DISTINCT
SELECT id FROM shop.order_archive
INTO OUTFILE '/tmp/ids.txt';

SELECT doc->>'$.name', JSON_EXTRACT(doc, '$.tags[0]') FROM shop.documents;

TABLE shop.regions ORDER BY code LIMIT 3;

VALUES ROW(1, 'a'), ROW(2, 'b');

EXPLAIN FORMAT=JSON SELECT * FROM shop.orders WHERE id = 1;
DESCRIBE shop.orders;
DESC shop.customers;

-- OFFSET is no reserved word: a column may bear it.
SELECT tz.offset, offset FROM shop.timezones AS tz WHERE offset = 0 ORDER BY offset LIMIT 5 OFFSET 10;

-- SOUNDS LIKE compares the SOUNDEX codes; a column may still be named sounds.
SELECT c.name, c.sounds FROM shop.customers AS c WHERE c.name SOUNDS LIKE 'Smith' AND c.sounds = 1;

-- A VALUES query in brackets, as a derived table and in IN.
SELECT v.column_0, v.column_1 FROM (VALUES ROW(1, 'a'), ROW(2, 'b')) AS v
WHERE v.column_0 IN (VALUES ROW(1)) AND v.column_0 IN (SELECT id FROM shop.orders);

-- Named windows, JSON_TABLE with nested paths, optimizer and index hints, partitions, variables.
SELECT /*+ MAX_EXECUTION_TIME(1000) BKA(o) NO_ICP(o idx_status) */
       o.id, SUM(o.total) OVER w, ROW_NUMBER() OVER (w ORDER BY o.created_at),
       FIRST_VALUE(o.total) OVER (w ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW),
       @rank := @rank + 1, @`quoted var`, @'single', @"double", @a.b, @@session.sql_mode, @@GLOBAL.max_connections
FROM shop.orders PARTITION (p2024, p2025) AS o
FORCE INDEX FOR JOIN (idx_customer) IGNORE INDEX FOR ORDER BY (idx_created) USE KEY FOR GROUP BY (idx_status)
WINDOW w AS (PARTITION BY o.customer_id), w2 AS (w ORDER BY o.total DESC);

SELECT jt.*
FROM shop.documents AS d,
     JSON_TABLE(d.body, '$.lines[*]' COLUMNS (
         line FOR ORDINALITY,
         sku VARCHAR(20) PATH '$.sku' DEFAULT '"none"' ON EMPTY ERROR ON ERROR,
         has_tax INT EXISTS PATH '$.tax',
         NESTED PATH '$.parts[*]' COLUMNS (part VARCHAR(20) PATH '$')
     )) AS jt;

SELECT id FROM shop.orders FOR UPDATE OF orders SKIP LOCKED;
SELECT id FROM shop.orders LOCK IN SHARE MODE;
SELECT id INTO @first_id FROM shop.orders ORDER BY id LIMIT 1;
SELECT id, total INTO OUTFILE '/tmp/orders.csv' FIELDS TERMINATED BY ',' FROM shop.orders;
TABLE shop.regions UNION TABLE shop.old_regions;

-- ODBC's outer-join escape around a join.
SELECT c.name, o.id FROM { OJ shop.customers c LEFT OUTER JOIN shop.orders o ON o.customer_id = c.id }, shop.regions r;
