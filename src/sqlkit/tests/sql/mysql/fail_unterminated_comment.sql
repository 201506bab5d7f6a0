-- A block comment never closed.
SELECT 1 /* open
FROM shop.orders;
