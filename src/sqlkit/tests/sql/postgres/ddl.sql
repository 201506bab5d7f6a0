-- Objects and their maintenance in PostgreSQL.
CREATE TABLE IF NOT EXISTS shop.orders (
  id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  customer_id integer NOT NULL REFERENCES shop.customers (id) ON DELETE RESTRICT,
  total numeric(12, 2) CHECK (total >= 0),
  tags text[] DEFAULT '{}',
  placed_at timestamptz NOT NULL DEFAULT now(),
  EXCLUDE USING gist (customer_id WITH =, tstzrange(placed_at, placed_at) WITH &&)
) PARTITION BY RANGE (placed_at);

CREATE TABLE shop.orders_2024 PARTITION OF shop.orders
  FOR VALUES FROM ('2024-01-01') TO ('2025-01-01');

CREATE UNLOGGED TABLE shop.scratch (LIKE shop.orders INCLUDING ALL);

CREATE TABLE shop.big_orders AS SELECT * FROM shop.orders WHERE total > 1000 WITH NO DATA;

CREATE INDEX CONCURRENTLY IF NOT EXISTS orders_customer_idx ON shop.orders USING btree (customer_id) WHERE total > 0;

CREATE MATERIALIZED VIEW shop.daily AS SELECT placed_at::date AS day, sum(total) FROM shop.orders GROUP BY 1;

CREATE OR REPLACE FUNCTION shop.order_total(p_id bigint) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT total FROM shop.orders WHERE id = p_id $$;

CREATE POLICY own_orders ON shop.orders FOR SELECT TO app_user USING (customer_id = current_setting('app.customer')::int);

ALTER TABLE shop.orders ADD COLUMN note text, ALTER COLUMN total SET NOT NULL;
ALTER TABLE IF EXISTS ONLY shop.scratch RENAME TO scratch_old;
ALTER VIEW shop.daily_view RENAME TO daily_totals_view;
ALTER POLICY own_orders ON shop.orders USING (true);

DROP TABLE IF EXISTS shop.scratch_old, shop.tmp CASCADE;

COMMENT ON TABLE shop.orders IS 'One row per order';
SECURITY LABEL FOR selinux ON TABLE shop.orders IS 'system_u:object_r:sepgsql_table_t:s0';
GRANT SELECT ON ALL TABLES IN SCHEMA shop TO reporting;
REVOKE ALL ON shop.orders FROM PUBLIC;
REASSIGN OWNED BY old_owner TO new_owner;
IMPORT FOREIGN SCHEMA remote_shop LIMIT TO (orders) FROM SERVER legacy_server INTO shop_import;

REFRESH MATERIALIZED VIEW CONCURRENTLY shop.daily;
VACUUM (VERBOSE, ANALYZE) shop.orders;
ANALYZE shop.orders (customer_id);
ANALYSE VERBOSE shop.customers;
REINDEX TABLE CONCURRENTLY shop.orders;
CLUSTER shop.orders USING orders_customer_idx;
CHECKPOINT;
