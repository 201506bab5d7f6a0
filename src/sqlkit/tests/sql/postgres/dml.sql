-- Changing data in PostgreSQL.
INSERT INTO shop.orders AS o (id, customer_id, total)
VALUES (1, 2, 9.99)
ON CONFLICT (id) DO UPDATE SET total = EXCLUDED.total WHERE o.total <> EXCLUDED.total
RETURNING o.id;

INSERT INTO shop.order_archive SELECT * FROM shop.orders WHERE placed_at < now() - interval '1 year';

UPDATE shop.orders o SET status = 'paid'
FROM billing.payments p
WHERE p.order_id = o.id
RETURNING o.*;

UPDATE shop.stock SET (qty, updated_at) = (SELECT sum(q), now() FROM shop.moves) WHERE sku = 'A1';

DELETE FROM shop.orders o USING shop.blocked b WHERE b.customer_id = o.customer_id;

DELETE FROM ONLY shop.carts WHERE CURRENT OF cart_cursor;

MERGE INTO shop.stock s
USING shop.stock_delta d ON s.sku = d.sku
WHEN MATCHED AND d.qty = 0 THEN DELETE
WHEN MATCHED THEN UPDATE SET qty = d.qty
WHEN NOT MATCHED THEN INSERT VALUES (d.sku, d.qty)
WHEN NOT MATCHED BY SOURCE THEN DO NOTHING;

TRUNCATE shop.stock_delta, ONLY shop.moves RESTART IDENTITY CASCADE;

COPY shop.orders (id, total) FROM STDIN WITH (FORMAT csv, HEADER true);

COPY (SELECT * FROM shop.orders WHERE total > 100) TO '/tmp/big_orders.csv' CSV HEADER;

WITH paid AS (
    WITH due (order_id, amount) AS (SELECT id, total FROM shop.invoices WHERE due_at < now())
    UPDATE shop.orders SET status = 'paid' FROM due WHERE orders.id = due.order_id
    RETURNING orders.id
)
SELECT count(*) FROM paid, due;

MERGE INTO shop.stock s
USING shop.stock_delta d ON s.sku = d.sku
WHEN MATCHED AND d.qty = 0 THEN DELETE
WHEN MATCHED THEN UPDATE SET qty = d.qty
WHEN NOT MATCHED THEN INSERT (sku, qty) VALUES (d.sku, d.qty)
RETURNING merge_action(), s.*;

-- Data-modifying statements inside WITH, and MERGE in all its forms.
WITH d AS (DELETE FROM shop.carts WHERE age > 30 RETURNING *) INSERT INTO shop.cart_archive SELECT * FROM d;

WITH u AS (UPDATE shop.stock SET qty = qty - 1 WHERE sku = 'a' RETURNING sku), i AS (INSERT INTO shop.log (sku) SELECT sku FROM u RETURNING id) SELECT * FROM i;

MERGE INTO shop.stock s USING shop.delta d ON s.sku = d.sku WHEN MATCHED THEN UPDATE SET qty = d.qty WHEN NOT MATCHED BY TARGET THEN INSERT DEFAULT VALUES WHEN NOT MATCHED BY SOURCE AND s.qty > 0 THEN UPDATE SET qty = 0 RETURNING merge_action(), old.qty, new.qty;

WITH m AS (MERGE INTO shop.stock s USING shop.delta d ON s.sku = d.sku WHEN MATCHED THEN DELETE RETURNING s.sku) SELECT * FROM m;

MERGE INTO shop.stock s USING (SELECT * FROM shop.delta) d ON s.sku = d.sku WHEN MATCHED THEN DO NOTHING WHEN NOT MATCHED THEN INSERT (sku) OVERRIDING SYSTEM VALUE VALUES (d.sku);
