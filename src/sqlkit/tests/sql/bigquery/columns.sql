-- Column definitions, constraints and ALTER TABLE in BigQuery (CREATE TABLE, ALTER TABLE ...
-- COLUMN, ALTER TABLE ... CONSTRAINT).
CREATE TABLE `proj.shop.orders` (
  order_id INT64 NOT NULL OPTIONS (description = 'order key'),
  customer_id STRING COLLATE 'und:ci',
  placed_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP(),
  items ARRAY<STRUCT<sku STRING NOT NULL OPTIONS (description = 'stock unit'), qty INT64>>,
  total NUMERIC(12, 2),
  PRIMARY KEY (order_id) NOT ENFORCED,
  CONSTRAINT fk_customer FOREIGN KEY (customer_id) REFERENCES `proj.shop.customers` (id) NOT ENFORCED,
)
PARTITION BY DATE(placed_at)
OPTIONS (description = 'orders');

CREATE TABLE shop.order_ids (order_id INT64) AS SELECT order_id FROM shop.orders;

ALTER TABLE shop.orders ADD COLUMN IF NOT EXISTS note STRING OPTIONS (description = 'free text'),
  ADD COLUMN flags ARRAY<BOOL>;
ALTER TABLE shop.orders ADD CONSTRAINT fk_store FOREIGN KEY (store_id) REFERENCES shop.stores (id) NOT ENFORCED;
ALTER TABLE shop.orders ALTER COLUMN note SET OPTIONS (description = 'notes'),
  ALTER COLUMN total SET DATA TYPE NUMERIC(14, 2);
ALTER TABLE shop.orders DROP COLUMN IF EXISTS flags, DROP PRIMARY KEY;
ALTER TABLE shop.orders RENAME COLUMN note TO remark;
ALTER TABLE shop.orders RENAME TO orders_v2;
