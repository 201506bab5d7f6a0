-- Changing data in GoogleSQL (BigQuery).
INSERT shop.orders (id, customer_id, amount) VALUES (1, 2, 9.5), (2, 3, 1.0);

INSERT INTO shop.order_archive SELECT * FROM shop.orders WHERE DATE(ts) < '2020-01-01';

UPDATE shop.orders o SET status = 'paid'
FROM shop.payments p
WHERE p.order_id = o.id;

UPDATE shop.customers SET address.city = 'Oslo' WHERE TRUE;

DELETE shop.sessions WHERE expires_at < CURRENT_TIMESTAMP();

DELETE FROM shop.orders WHERE id IN (SELECT order_id FROM shop.refunds);

MERGE shop.inventory T
USING shop.new_arrivals S
ON T.product = S.product
WHEN MATCHED THEN UPDATE SET quantity = T.quantity + S.quantity
WHEN NOT MATCHED BY TARGET THEN INSERT (product, quantity) VALUES (product, quantity)
WHEN NOT MATCHED BY SOURCE THEN DELETE;

TRUNCATE TABLE shop.staging_orders;

LOAD DATA INTO shop.imported_orders FROM FILES (format = 'CSV', uris = ['gs://bucket/orders/*.csv']);

EXPORT DATA OPTIONS (uri = 'gs://bucket/exports/*.csv', format = 'CSV', overwrite = true)
AS SELECT * FROM shop.orders;
