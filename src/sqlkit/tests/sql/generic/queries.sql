-- Queries in the generic dialect, which reads the common forms of many engines.
SELECT TOP 5 c.id, c.name, o.total::numeric
FROM sales.customers c
JOIN sales.orders o ON o.customer_id = c.id
LEFT JOIN `other`.`table` t ON t.id = c.id
WHERE c.active AND c.region = :region
ORDER BY o.total DESC;

WITH RECURSIVE nums AS (SELECT 1 AS n UNION ALL SELECT n + 1 FROM nums WHERE n < 3)
SELECT n FROM nums;

SELECT a.x INTO new_table FROM sales.a_table a;

SELECT * FROM sales.x
UNION
SELECT * FROM sales.y
EXCEPT
SELECT * FROM sales.z;

VALUES (1), (2);

EXPLAIN SELECT * FROM sales.orders;
