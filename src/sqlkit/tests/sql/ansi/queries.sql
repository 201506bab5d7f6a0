-- Queries and their clauses, in the standard's own forms.
SELECT DISTINCT c.region, COUNT(*) AS orders_placed
FROM sales.customers AS c
INNER JOIN sales.orders o ON o.customer_id = c.id
LEFT OUTER JOIN sales.returns r USING (order_id)
WHERE o.placed_at >= DATE '2024-01-01'
  AND c.region IN (SELECT region FROM ref.active_regions)
GROUP BY c.region
HAVING COUNT(*) > 10
ORDER BY orders_placed DESC NULLS LAST
OFFSET 5 ROWS FETCH FIRST 20 ROWS ONLY;

WITH RECURSIVE reports (id, manager_id, depth) AS (
  SELECT id, manager_id, 1 FROM hr.employees WHERE manager_id IS NULL
  UNION ALL
  SELECT e.id, e.manager_id, r.depth + 1
  FROM hr.employees e JOIN reports r ON e.manager_id = r.id
)
SELECT * FROM reports;

WITH recent AS (SELECT * FROM sales.orders WHERE placed_at > CURRENT_DATE - INTERVAL '7' DAY)
SELECT a.id FROM recent a
EXCEPT
SELECT b.id FROM archive.orders b
INTERSECT
SELECT id FROM recent;

SELECT p.name,
       SUM(l.amount) OVER (PARTITION BY p.category ORDER BY l.day
                           ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS running,
       CASE WHEN p.price > 100 THEN 'high' WHEN p.price > 10 THEN 'mid' ELSE 'low' END AS band
FROM catalog.products p
CROSS JOIN calendar.days d
NATURAL JOIN ledger.lines l
WHERE EXISTS (SELECT 1 FROM catalog.stock s WHERE s.product_id = p.id)
  AND p.price BETWEEN 1 AND 1000
  AND p.name LIKE 'A%' ESCAPE '!'
  AND CAST(p.code AS VARCHAR(10)) <> ''
  AND COALESCE(p.discontinued, FALSE) IS NOT TRUE;

SELECT x.n FROM (VALUES (1), (2), (3)) AS x (n)
FULL JOIN LATERAL (SELECT n * 2 AS m FROM numbers.small) y ON TRUE;

VALUES (1, 'one'), (2, 'two');

-- An explicit table: TABLE t is SELECT * FROM t, a query wherever one stands.
TABLE sales.archive;
TABLE sales.current UNION ALL SELECT * FROM (TABLE sales.archive) AS a;

-- The query expression: SEARCH and CYCLE, FETCH and OFFSET forms, named windows, MATCH_RECOGNIZE,
-- CORRESPONDING, lateral and collection derived tables, system-versioned tables.
WITH RECURSIVE parts (id, parent) AS (SELECT id, parent FROM inv.parts WHERE parent IS NULL UNION ALL SELECT p.id, p.parent FROM inv.parts p JOIN parts q ON p.parent = q.id) SEARCH BREADTH FIRST BY id SET ord CYCLE id SET cyc TO 'Y' DEFAULT 'N' USING pth SELECT * FROM parts ORDER BY ord;

WITH RECURSIVE r (n) AS (VALUES (1) UNION ALL SELECT n + 1 FROM r WHERE n < 5) CYCLE n SET c USING p SELECT n FROM r;

SELECT * FROM inv.parts ORDER BY id OFFSET 10 ROWS FETCH FIRST 5 ROWS ONLY;

SELECT * FROM inv.parts OFFSET 1 ROW FETCH NEXT 1 ROW ONLY;

SELECT a, sum(b) OVER w FROM t WINDOW w AS (PARTITION BY c ORDER BY d ROWS BETWEEN 2 PRECEDING AND 2 FOLLOWING EXCLUDE CURRENT ROW), w2 AS (w RANGE UNBOUNDED PRECEDING);

SELECT * FROM sales.ticks MATCH_RECOGNIZE (PARTITION BY sym ORDER BY ts MEASURES FIRST(a.price) AS start_price, LAST(b.price) AS low, MATCH_NUMBER() AS mno, CLASSIFIER() AS cls ONE ROW PER MATCH AFTER MATCH SKIP PAST LAST ROW PATTERN (a b+ c*) SUBSET u = (b, c) DEFINE b AS b.price < PREV(b.price), c AS c.price > PREV(c.price)) AS m;

SELECT a FROM t1 INTERSECT DISTINCT SELECT a FROM t2 EXCEPT ALL SELECT a FROM t3 UNION CORRESPONDING BY (a) SELECT a FROM t4 UNION ALL CORRESPONDING SELECT a FROM t5;

SELECT * FROM t1 NATURAL JOIN t2 JOIN t3 USING (a) LEFT OUTER JOIN t4 ON t1.a = t4.a CROSS JOIN t5 FULL JOIN t6 ON TRUE;

SELECT * FROM t1, LATERAL (SELECT * FROM t2 WHERE t2.a = t1.a) AS x, UNNEST(t1.arr) WITH ORDINALITY AS u(v, n), TABLE(f(1)) AS tf;

SELECT a, count(*) FROM t GROUP BY GROUPING SETS ((a), ()), ROLLUP (b), CUBE (c) HAVING count(*) > 1;

SELECT * FROM t, JSON_TABLE(t.j, '$.items[*]' COLUMNS (id INTEGER PATH '$.id', NESTED PATH '$.tags[*]' COLUMNS (tag VARCHAR(10) PATH '$'))) AS jt;

TABLE inv.parts;

SELECT * FROM (VALUES (1), (2)) AS v (x);

SELECT * FROM inv.parts FOR SYSTEM_TIME AS OF TIMESTAMP '2020-01-01 00:00:00';

SELECT * FROM inv.parts FOR SYSTEM_TIME BETWEEN TIMESTAMP '2020-01-01 00:00:00' AND CURRENT_TIMESTAMP;

SELECT a FROM t ORDER BY a DESC NULLS LAST, b ASC NULLS FIRST;

SELECT DISTINCT a FROM t WHERE a IN (1, 2) AND b NOT IN (SELECT c FROM u);

SELECT * FROM t TABLESAMPLE BERNOULLI (10) REPEATABLE (1);

SELECT a FROM t WHERE a = (SELECT MAX(a) FROM t) AND b > SOME (VALUES 1);

SELECT t.*, u.a AS "Quoted Name" FROM t AS t (a, b) INNER JOIN u ON t.a = u.a;

SELECT NEXT VALUE FOR inv.seq FROM t;

SELECT a FROM t FOR UPDATE OF a;

-- Row pattern recognition: every clause of MATCH_RECOGNIZE, anchors and quantifiers in the pattern,
-- and a query in DEFINE whose table is found.
SELECT * FROM sales.ticks MATCH_RECOGNIZE (PARTITION BY sym ORDER BY ts MEASURES FINAL LAST(b.price) AS low, RUNNING COUNT(*) AS n, MATCH_NUMBER() AS mno, CLASSIFIER() AS cls ALL ROWS PER MATCH OMIT EMPTY MATCHES AFTER MATCH SKIP TO LAST b PATTERN (^ a {- b* -} c+? d{1,} e{,2} PERMUTE(f, g) $) SUBSET u = (b, c) DEFINE b AS b.price < PREV(b.price), c AS c.price > NEXT(c.price) AND c.v IN (SELECT v FROM sales.allowed)) AS m;

-- Grouping, ordering, windows, lateral and nested joins, read-only and updatable cursors' queries.
SELECT * FROM t ORDER BY a FETCH FIRST 10 PERCENT ROWS WITH TIES;

SELECT a FROM t GROUP BY DISTINCT ROLLUP (a, b);

TABLE t ORDER BY 1;

VALUES ROW (1, 2), ROW (3, 4);

SELECT * FROM UNNEST(ARRAY[1, 2]) WITH ORDINALITY AS u (a, n);

SELECT LISTAGG(DISTINCT a, ',' ON OVERFLOW TRUNCATE '...' WITH COUNT) WITHIN GROUP (ORDER BY a) FROM t;

SELECT a FROM t WHERE a = ANY (VALUES 1) AND EXISTS (TABLE u);

SELECT a FROM t WHERE a IS NOT DISTINCT FROM (SELECT MAX(b) FROM u);

SELECT a FROM t WINDOW w AS (PARTITION BY b), w2 AS (w ORDER BY c GROUPS BETWEEN 1 PRECEDING AND 1 FOLLOWING EXCLUDE TIES);

SELECT ROW_NUMBER() OVER (PARTITION BY a ORDER BY b DESC NULLS FIRST ROWS UNBOUNDED PRECEDING) FROM t;

SELECT a FROM t AS x (a) CROSS JOIN LATERAL (SELECT x.a) AS y (b);

SELECT * FROM t1 LEFT JOIN (t2 JOIN t3 ON t2.a = t3.a) ON t1.a = t2.a;

SELECT * FROM t1 INNER JOIN t2 USING (a) AS j;

SELECT a FROM t WHERE a BETWEEN SYMMETRIC 10 AND 1;

SELECT a FROM t FOR READ ONLY;

SELECT a FROM t FOR UPDATE OF a, b;
