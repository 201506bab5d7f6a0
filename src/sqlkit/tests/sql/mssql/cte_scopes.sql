-- CTE scopes in T-SQL: any WITH may be recursive, so a CTE is in scope in its own body and in the
-- CTEs before it; a CTE can be the target of a data change; names compare ignoring case.
WITH customers AS (SELECT * FROM customers)
SELECT * FROM customers;

WITH early AS (SELECT * FROM late), late AS (SELECT * FROM dbo.orders)
SELECT * FROM early;

WITH dupes AS (
  SELECT id, ROW_NUMBER() OVER (PARTITION BY id ORDER BY id) AS rn FROM dbo.orders
)
DELETE FROM dupes WHERE rn > 1;

WITH c AS (SELECT * FROM dbo.orders) UPDATE c SET total = 0;

WITH c AS (SELECT * FROM dbo.orders) INSERT INTO c (total) VALUES (1);

WITH src AS (SELECT * FROM staging.orders)
MERGE INTO dbo.orders AS t USING src ON t.id = src.id
WHEN MATCHED THEN UPDATE SET t.total = src.total;

WITH [Recent Orders] AS (SELECT 1 AS n) SELECT * FROM [recent orders];

-- Without ';' the next statement still ends the scope.
WITH recent AS (SELECT * FROM dbo.orders)
SELECT * FROM recent
SELECT * FROM recent
GO
SELECT * INTO recent FROM recent;
