-- A triple-quoted string never closed.
SELECT '''open
FROM shop.orders;
