-- Changing data.
INSERT INTO sales.orders (id, customer_id, placed_at)
VALUES (1, 10, CURRENT_TIMESTAMP), (2, 11, DEFAULT);

INSERT INTO archive.orders SELECT * FROM sales.orders WHERE placed_at < DATE '2020-01-01';

INSERT INTO sales.counters DEFAULT VALUES;

UPDATE sales.orders
SET status = 'shipped', shipped_at = CURRENT_TIMESTAMP
WHERE id IN (SELECT order_id FROM logistics.shipments);

DELETE FROM sales.orders WHERE status = 'cancelled';

MERGE INTO warehouse.stock AS t
USING staging.stock_delta AS s
ON t.sku = s.sku
WHEN MATCHED AND s.qty = 0 THEN DELETE
WHEN MATCHED THEN UPDATE SET qty = s.qty
WHEN NOT MATCHED THEN INSERT (sku, qty) VALUES (s.sku, s.qty);

TRUNCATE TABLE staging.stock_delta;
