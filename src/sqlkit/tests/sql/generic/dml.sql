-- Changing data in the generic dialect.
INSERT INTO sales.orders (id, total) VALUES (1, 2.5);
INSERT INTO sales.archive SELECT * FROM sales.orders;
UPDATE sales.orders SET total = total * 2 WHERE id = @id;
DELETE FROM sales.orders WHERE id = ?;
MERGE INTO sales.stock t USING sales.delta d ON t.id = d.id
WHEN MATCHED THEN UPDATE SET qty = d.qty
WHEN NOT MATCHED THEN INSERT (id, qty) VALUES (d.id, d.qty);
TRUNCATE TABLE sales.delta;
