-- Weekly segment snapshot, run from cron with psql.
CREATE TEMPORARY TABLE recent_orders AS
SELECT customer_id, order_date, status
FROM public.orders
WHERE order_date >= now() - interval '90 days';

WITH spend AS (
    SELECT o.customer_id, sum(l.quantity * l.unit_price)::numeric(12, 2) AS total
    FROM recent_orders o
    JOIN public.order_lines l USING (order_id)
    GROUP BY o.customer_id
)
INSERT INTO "sales"."customer_lifetime_value" (customer_id, lifetime_value)
SELECT s.customer_id, s.total
FROM spend s
ON CONFLICT (customer_id) DO UPDATE SET lifetime_value = EXCLUDED.lifetime_value;
