-- A bracket opened and never closed.
SELECT (a + b
FROM sales.orders;
