-- An array literal never closed.
SELECT [1, 2
FROM shop.orders;
