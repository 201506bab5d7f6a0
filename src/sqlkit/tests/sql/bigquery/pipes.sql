-- Pipe query syntax in GoogleSQL (BigQuery): a query, or FROM alone, then |> operators in any
-- order, each working on the table the steps before it return.
FROM shop.orders;

FROM shop.orders
|> WHERE status = 'paid'
|> AGGREGATE SUM(amount) AS revenue, COUNT(*) AS orders GROUP BY customer_id
|> WHERE revenue > 100
|> ORDER BY revenue DESC
|> LIMIT 10 OFFSET 5;

SELECT id, amount, customer_id FROM shop.orders
|> EXTEND amount * 0.2 AS tax, ROUND(amount) AS rounded
|> SET amount = amount + tax
|> DROP rounded
|> RENAME tax AS vat, customer_id customer
|> AS o
|> SELECT DISTINCT o.customer, o.amount;

-- Grouping keys may order the output too; aggregates may carry an order of their own.
FROM shop.payments
|> AGGREGATE SUM(amount) AS total DESC GROUP AND ORDER BY method, DATE(ts) AS day ASC
|> AGGREGATE COUNT(*)
|> DISTINCT;

-- Joins take the table so far as their left side; its alias (|> AS) names it.
FROM shop.orders
|> AS o
|> JOIN shop.customers AS c ON c.id = o.customer_id
|> LEFT JOIN shop.refunds USING (order_id)
|> CROSS JOIN UNNEST(o.items) AS item WITH OFFSET AS pos
|> WHERE pos < 3;

-- Set operations append bracketed queries, pipes inside them too.
FROM shop.orders_2023
|> UNION ALL (SELECT * FROM shop.orders_2024), (FROM shop.orders_2025 |> WHERE amount > 0)
|> INTERSECT DISTINCT (SELECT * FROM shop.valid_orders)
|> EXCEPT DISTINCT BY NAME (FROM shop.cancelled_orders);

-- A table function over the table so far; a WITH whose names the following steps see.
FROM shop.orders
|> CALL shop.top_rows(5) AS top
|> WITH recent AS (SELECT id FROM shop.orders WHERE ts > '2024-01-01')
|> JOIN recent USING (id)
|> WINDOW SUM(amount) OVER (ORDER BY ts) AS running
|> TABLESAMPLE SYSTEM (10 PERCENT);

FROM shop.sales
|> PIVOT (SUM(amount) FOR quarter IN ('Q1', 'Q2')) AS p
|> UNPIVOT (amount FOR quarter IN (Q1, Q2)) AS u;

-- Pipes end any query, in subqueries, CTEs and the statements that take a query.
WITH paid AS (FROM shop.orders |> WHERE status = 'paid')
SELECT * FROM (FROM paid |> SELECT id) AS p
WHERE p.id IN (FROM shop.flags |> SELECT order_id);

CREATE OR REPLACE VIEW shop.big_orders AS
FROM shop.orders
|> WHERE amount > 1000;

INSERT INTO shop.order_archive
FROM shop.orders
|> WHERE ts < '2020-01-01';

-- | alone is still the bitwise or.
SELECT flags | 4 AS with_bit FROM shop.orders |> WHERE with_bit > 0;
