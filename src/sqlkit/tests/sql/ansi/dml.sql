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

-- Data change: OVERRIDING, row assignments, application-time portions and MERGE.
INSERT INTO hr.emp (id, name) VALUES (1, 'a'), (2, DEFAULT);

INSERT INTO hr.emp OVERRIDING SYSTEM VALUE VALUES (1, 'a');

INSERT INTO hr.emp DEFAULT VALUES;

UPDATE hr.emp SET name = 'b', (a, b) = (1, 2) WHERE CURRENT OF c1;

UPDATE hr.emp FOR PORTION OF business_time FROM DATE '2020-01-01' TO DATE '2021-01-01' SET x = 1;

DELETE FROM hr.emp WHERE id IN (SELECT id FROM hr.gone);

DELETE FROM hr.emp FOR PORTION OF business_time FROM DATE '2020-01-01' TO DATE '2021-01-01';

MERGE INTO hr.emp AS e USING hr.new_emp AS n ON e.id = n.id WHEN MATCHED AND n.del = 1 THEN DELETE WHEN MATCHED THEN UPDATE SET name = n.name WHEN NOT MATCHED THEN INSERT (id, name) VALUES (n.id, n.name);

TRUNCATE TABLE hr.emp RESTART IDENTITY;

SELECT * FROM TABLE(hr.tf(1)) AS t;

SELECT e.*, d.name FROM hr.emp e LEFT JOIN hr.dept d ON e.dept = d.id WHERE e.sal > SOME (SELECT sal FROM hr.emp);
