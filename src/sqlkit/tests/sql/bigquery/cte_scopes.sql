-- CTE scopes in BigQuery: a CTE is in scope after its own body unless the WITH is RECURSIVE; names
-- compare ignoring case, quoted or not.
WITH customers AS (SELECT * FROM customers)
SELECT * FROM customers;

WITH RECURSIVE walk AS (SELECT 1 AS n UNION ALL SELECT n + 1 FROM walk WHERE n < 5)
SELECT * FROM walk;

WITH Orders AS (SELECT 1 AS n) SELECT * FROM `orders`;

-- A path whose first part is a range variable of the same or an enclosing FROM is an array of
-- that row, not a table.
SELECT li.sku FROM sales.orders AS o, o.line_items AS li;

SELECT i.sku FROM sales.orders o JOIN o.items i ON TRUE, i.parts;

SELECT * FROM orders, orders.items;

SELECT * FROM `proj.sales.orders` AS O, o.items;

SELECT (SELECT COUNT(*) FROM o.items) AS n
FROM sales.orders o
WHERE EXISTS (SELECT 1 FROM o.items i WHERE i.qty > 1);

-- Not range variables: a dataset, or an alias of another query.
SELECT * FROM sales.orders, sales.customers;

SELECT * FROM sales.orders AS o, (SELECT * FROM sales.items) AS i, stock.items;

SELECT * FROM (SELECT * FROM sales.orders AS s) AS x, s.items;
