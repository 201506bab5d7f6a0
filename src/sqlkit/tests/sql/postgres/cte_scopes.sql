-- CTE scopes in PostgreSQL: a CTE is in scope after its own body unless the WITH is RECURSIVE;
-- the target of a data change is always a table; unquoted names fold to lower case.
WITH customers AS (SELECT * FROM customers)
SELECT * FROM customers;

WITH RECURSIVE parts (id) AS (
  SELECT id FROM inventory.parts WHERE parent IS NULL
  UNION ALL
  SELECT p.id FROM inventory.parts p JOIN parts ON p.parent = parts.id
)
SELECT * FROM parts;

-- Data-modifying CTEs.
WITH d AS (DELETE FROM t RETURNING *) INSERT INTO u SELECT * FROM d;

WITH d AS (DELETE FROM d RETURNING *) INSERT INTO d SELECT * FROM d;

WITH moved AS (UPDATE queue SET done = true RETURNING *), queue AS (SELECT * FROM moved)
SELECT * FROM queue;

-- A nested WITH hides an outer name of the same spelling only inside it.
WITH a AS (SELECT 1 AS v)
SELECT * FROM (WITH a AS (SELECT * FROM a) SELECT * FROM a) s, a;

WITH "Orders" AS (SELECT 1) SELECT * FROM orders, "Orders";

WITH orders AS (SELECT 1) SELECT * FROM "orders", "ORDERS", ORDERS;

WITH recent AS (SELECT 1) SELECT * FROM recent;
SELECT * FROM recent;
