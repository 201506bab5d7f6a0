-- Expressions in GoogleSQL (BigQuery): operators by precedence, then the other forms.
SELECT
  -- field and element access bind tightest, then unary operators
  o.customer.address.city, o.items[OFFSET(0)].sku, o.items[SAFE_ORDINAL(2)], o.tags[1],
  o.doc['key'], o.doc.list[0].name, -o.qty, ~o.flags, +o.qty,
  -- multiplication, addition, shifts, bitwise and, xor, or, concatenation
  o.qty * o.price / 2 + 1 - 3, o.flags << 2 >> 1, o.flags & 3 ^ 1 | 8, o.code || '-' || o.sku,
  -- comparisons, then NOT, AND, OR
  o.qty = 1 OR o.qty <> 2 AND NOT o.qty != 3, o.qty < 1, o.qty <= 1, o.qty > 1, o.qty >= 1,
  o.price BETWEEN 1 AND 10, o.price NOT BETWEEN 1 + 1 AND 10 * 2,
  o.status IN ('new', 'paid'), o.status NOT IN (SELECT status FROM shop.closed_states),
  o.sku IN UNNEST(o.skus), o.sku NOT IN UNNEST(['a', 'b']),
  o.code LIKE 'A%', o.code NOT LIKE 'B%',
  o.code LIKE ANY ('A%', 'B%'), o.code NOT LIKE ALL ('C%', 'D%'), o.code LIKE SOME UNNEST(o.patterns),
  o.note IS NULL, o.note IS NOT NULL, o.paid IS TRUE, o.paid IS NOT FALSE, o.paid IS UNKNOWN,
  o.a IS DISTINCT FROM o.b, o.a IS NOT DISTINCT FROM o.b,
  EXISTS (SELECT 1 FROM shop.refunds r WHERE r.order_id = o.id)
FROM shop.orders AS o;

-- Conditional expressions and the functions with a grammar of their own.
SELECT
  CASE o.status WHEN 'new' THEN 1 WHEN 'paid' THEN 2 ELSE 0 END,
  CASE WHEN o.qty > 10 THEN 'bulk' END,
  IF(o.qty > 1, 'many', 'one'), IFNULL(o.note, ''), NULLIF(o.qty, 0), COALESCE(o.a, o.b, 0),
  CAST(o.qty AS STRING), SAFE_CAST(o.code AS INT64), CAST(o.ts AS STRING FORMAT 'YYYY-MM-DD'),
  SAFE.PARSE_DATE('%Y%m%d', o.day), `shop.fn_tax`(o.price), analytics-prod.shop.fn_tax(o.price),
  EXTRACT(DAYOFWEEK FROM o.ts), EXTRACT(DATE FROM o.ts AT TIME ZONE 'Europe/Oslo'),
  DATE_TRUNC(o.day, WEEK(MONDAY)), DATE_DIFF(o.day, o.first_day, ISOWEEK),
  INTERVAL 3 DAY, INTERVAL '1-2' YEAR TO MONTH, INTERVAL o.qty HOUR,
  COLLATE(o.code, 'und:ci'), o.code COLLATE 'und:ci' = 'abc'
FROM shop.orders AS o;

-- Aggregate and window calls, with their argument clauses.
SELECT
  COUNT(*), COUNT(DISTINCT o.customer_id), ANY_VALUE(o.sku HAVING MAX o.qty),
  ARRAY_AGG(DISTINCT o.sku IGNORE NULLS ORDER BY o.sku LIMIT 5),
  STRING_AGG(o.sku, ',' ORDER BY o.ts DESC), APPROX_QUANTILES(o.price, 4)[OFFSET(2)],
  SUM(o.amount) OVER (PARTITION BY o.customer_id ORDER BY o.ts
                      ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW),
  LAST_VALUE(o.amount IGNORE NULLS) OVER (w RANGE BETWEEN 7 PRECEDING AND CURRENT ROW)
FROM shop.orders AS o
GROUP BY o.customer_id, o.sku, o.price, o.amount, o.ts
WINDOW w AS (ORDER BY UNIX_DATE(DATE(o.ts)));

-- Array, struct and subquery expressions.
SELECT
  ARRAY(SELECT sku FROM UNNEST(o.items) ORDER BY sku), ARRAY<INT64>[1, 2], [1, 2][OFFSET(1)],
  STRUCT(1 AS a, 'x' AS b), STRUCT<id INT64, tags ARRAY<STRING>>(1, ['t']), (1, 'pair'),
  (SELECT AS STRUCT o.id, o.qty), (SELECT MAX(amount) FROM shop.payments p WHERE p.order_id = o.id),
  o.id = ANY (SELECT order_id FROM shop.flags), @threshold, @@time_zone, ?
FROM shop.orders AS o;
