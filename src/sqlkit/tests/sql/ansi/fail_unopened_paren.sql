-- A bracket closed that was never opened.
SELECT a + b)
FROM sales.orders;
