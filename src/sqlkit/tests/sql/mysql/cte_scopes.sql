-- CTE scopes in MySQL: a CTE is in scope after its own body unless the WITH is RECURSIVE; the
-- target of a data change is a table; names compare ignoring case.
WITH customers AS (SELECT * FROM customers)
SELECT * FROM customers;

WITH RECURSIVE walk (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM walk WHERE n < 5)
SELECT * FROM walk;

WITH `Totals` AS (SELECT 1 AS n) SELECT * FROM totals;

WITH stale AS (SELECT id FROM shop.orders WHERE total = 0)
DELETE FROM stale WHERE id IN (SELECT id FROM stale);

WITH recent AS (SELECT 1) SELECT * FROM recent;
SELECT * FROM recent;
