-- Changing and loading data in Snowflake.
INSERT INTO shop.public.orders (id, total) VALUES (1, 9.99), (2, 5.00);

INSERT OVERWRITE INTO shop.public.daily SELECT DATE(ts), SUM(total) FROM shop.public.orders GROUP BY 1;

INSERT ALL
  WHEN total > 100 THEN INTO shop.public.big_orders
  ELSE INTO shop.public.small_orders
SELECT * FROM shop.public.orders;

UPDATE shop.public.orders o SET status = 'paid'
FROM shop.public.payments p
WHERE p.order_id = o.id;

DELETE FROM shop.public.orders USING shop.public.blocked b WHERE b.customer_id = orders.customer_id;

MERGE INTO shop.public.stock t
USING (SELECT sku, qty FROM shop.public.stock_delta) s ON t.sku = s.sku
WHEN MATCHED AND s.qty = 0 THEN DELETE
WHEN MATCHED THEN UPDATE SET t.qty = s.qty
WHEN NOT MATCHED THEN INSERT (sku, qty) VALUES (s.sku, s.qty);

TRUNCATE TABLE IF EXISTS shop.public.stock_delta;

COPY INTO shop.public.orders FROM @shop.public.my_stage/orders/
FILE_FORMAT = (TYPE = CSV SKIP_HEADER = 1)
ON_ERROR = 'CONTINUE';

COPY INTO @shop.public.my_stage/export/ FROM (SELECT * FROM shop.public.orders)
FILE_FORMAT = (TYPE = PARQUET) HEADER = TRUE;

-- ALL BY NAME matches the source's columns to the target's by name.
MERGE INTO shop.public.customers t USING shop.staging.customers s ON t.id = s.id
WHEN MATCHED AND s.deleted THEN DELETE
WHEN MATCHED THEN UPDATE ALL BY NAME
WHEN NOT MATCHED THEN INSERT ALL BY NAME;
