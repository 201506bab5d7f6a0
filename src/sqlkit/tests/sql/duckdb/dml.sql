-- Changing and moving data in DuckDB.
INSERT INTO shop.orders BY NAME SELECT 1 AS id, 9.99 AS total;

INSERT INTO shop.orders (id, total) VALUES (2, 5.0) ON CONFLICT (id) DO UPDATE SET total = excluded.total
RETURNING *;

UPDATE shop.orders SET status = 'paid' FROM shop.payments p WHERE p.order_id = orders.id;

DELETE FROM shop.sessions USING shop.expired e WHERE e.id = sessions.id;

MERGE INTO shop.stock AS t
USING shop.stock_delta AS s ON t.sku = s.sku
WHEN MATCHED THEN UPDATE SET qty = s.qty
WHEN NOT MATCHED THEN INSERT (sku, qty) VALUES (s.sku, s.qty);

TRUNCATE shop.stock_delta;

COPY shop.orders FROM 'orders.csv' (HEADER, DELIMITER ',');

COPY (SELECT * FROM shop.orders WHERE total > 100) TO 'big_orders.parquet' (FORMAT parquet);

EXPORT DATABASE 'backup_dir' (FORMAT parquet);

IMPORT DATABASE 'backup_dir';

INSERT OR REPLACE INTO shop.stock (sku, qty) VALUES ('a-1', 3);

INSERT OR IGNORE INTO shop.stock BY NAME SELECT sku, qty FROM shop.stock_delta;

-- MERGE on USING (columns) with whole-row actions, RETURNING, DEFAULT VALUES and file sources.
MERGE INTO shop.stock s USING shop.delta d USING (sku) WHEN MATCHED THEN UPDATE SET qty = d.qty WHEN NOT MATCHED THEN INSERT BY NAME WHEN NOT MATCHED BY SOURCE THEN DELETE RETURNING *;

MERGE INTO shop.stock USING shop.delta ON stock.sku = delta.sku WHEN MATCHED THEN UPDATE SET * WHEN NOT MATCHED THEN INSERT *;

UPDATE shop.v SET x = 1 RETURNING *;

INSERT INTO shop.v DEFAULT VALUES;

INSERT INTO shop.v SELECT * FROM read_csv('a.csv');

SELECT * FROM shop.v ORDER BY x NULLS LAST, y ASC;

-- INSERT BY NAME of a bracketed query, conflict updates with a condition, RETURNING.
INSERT INTO shop.t BY NAME (SELECT 1 AS id);

INSERT INTO shop.t (id) VALUES (1) ON CONFLICT DO UPDATE SET ref = EXCLUDED.ref WHERE ref IS NULL;

INSERT INTO shop.t VALUES (1, 2) RETURNING id AS new_id;

DELETE FROM shop.t RETURNING *;
