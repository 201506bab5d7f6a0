-- CTE scopes in standard SQL. A CTE is in scope after its own body: in the CTEs listed after it
-- and in its statement; unquoted names fold to upper case, quoted ones keep their letters.
WITH customers AS (SELECT * FROM customers)
SELECT * FROM customers;

WITH a AS (SELECT * FROM b), b AS (SELECT * FROM a)
SELECT * FROM a JOIN b ON a.id = b.id;

-- RECURSIVE puts every name of the list in scope in every body.
WITH RECURSIVE walk (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM walk WHERE n < 5),
  early AS (SELECT * FROM late), late AS (SELECT * FROM walk)
SELECT * FROM early;

-- A nested WITH: its names stay inside it; the outer names are seen through it.
WITH x AS (SELECT 1 AS v)
SELECT * FROM (WITH y AS (SELECT * FROM x) SELECT * FROM y) s, y;

-- Out of the statement the name is a table again.
SELECT * FROM customers;

-- The target of a data change is a table.
WITH staged AS (SELECT * FROM raw.orders) INSERT INTO staged SELECT * FROM staged;

WITH "Totals" AS (SELECT 1 AS n), TOTALS2 AS (SELECT 2 AS n)
SELECT * FROM totals, "TOTALS2", "Totals", totals2;
