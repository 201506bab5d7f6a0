-- CROSS JOIN joins every row with every row: it takes no ON.
SELECT * FROM shop.orders CROSS JOIN shop.customers ON customers.id = orders.customer_id;
