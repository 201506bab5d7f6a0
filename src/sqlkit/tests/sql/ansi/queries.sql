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
