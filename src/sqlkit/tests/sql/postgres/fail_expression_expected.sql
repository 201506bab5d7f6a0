-- WHERE with no condition.
SELECT *
FROM shop.orders
WHERE
ORDER BY id;
