-- CTE scopes in DuckDB, FROM-first queries included: a CTE is in scope after its own body unless
-- the WITH is RECURSIVE; names compare ignoring case, quoted or not.
WITH customers AS (FROM customers)
FROM customers;

WITH c AS (FROM c SELECT *) FROM c SELECT *;

WITH RECURSIVE walk AS (SELECT 1 AS n UNION ALL FROM walk SELECT n + 1 WHERE n < 5)
FROM walk;

WITH "Orders" AS (SELECT 1) FROM orders;

WITH recent AS (SELECT 1) FROM recent;
FROM recent;

WITH staged AS (FROM raw.orders) INSERT INTO staged FROM staged;
