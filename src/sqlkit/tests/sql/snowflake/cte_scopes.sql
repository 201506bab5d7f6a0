-- CTE scopes in Snowflake: recursion needs no keyword, so a CTE is in scope in its own body; a
-- data change's target is a table; unquoted names fold to upper case.
WITH customers AS (SELECT * FROM customers)
SELECT * FROM customers;

WITH early AS (SELECT * FROM late), late AS (SELECT * FROM raw.orders)
SELECT * FROM early;

WITH staged AS (SELECT * FROM raw.orders) INSERT INTO staged SELECT * FROM staged;

WITH "ORDERS" AS (SELECT 1), "orders2" AS (SELECT 2)
SELECT * FROM orders, "orders2", orders2;

WITH recent AS (SELECT 1) SELECT * FROM recent;
SELECT * FROM recent;

-- A path of a range variable is a table here (no array paths in FROM).
SELECT * FROM orders o, o.items;
