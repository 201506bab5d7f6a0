-- Expressions in Snowflake: operators by precedence, then the other forms.
SELECT
  -- element access and casts bind tightest, then unary operators
  o.payload:customer.name::STRING, o.payload['items'][0]:sku, o.payload:"Quoted Key", o.tags[1],
  o.qty::NUMBER(10, 2), -o.qty, +o.qty,
  -- multiplication, addition, concatenation
  o.qty * o.price / 2 % 7 + 1 - 3, o.code || '-' || o.sku,
  -- comparisons, then NOT, AND, OR
  o.qty = 1 OR o.qty <> 2 AND NOT o.qty != 3, o.qty < 1, o.qty <= 1, o.qty > 1, o.qty >= 1,
  o.price BETWEEN 1 AND 10, o.price NOT BETWEEN 1 + 1 AND 10 * 2,
  o.status IN ('new', 'paid'), o.status NOT IN (SELECT status FROM shop.public.closed_states),
  o.code LIKE 'A%' ESCAPE '!', o.code NOT ILIKE 'b%', o.code RLIKE '[A-Z]+', o.code REGEXP '^x',
  o.code LIKE ANY ('A%', 'B%'), o.code ILIKE ALL ('%a%', '%b%') ESCAPE '^',
  o.note IS NULL, o.note IS NOT NULL, o.a IS DISTINCT FROM o.b, o.a IS NOT DISTINCT FROM o.b,
  o.qty > ALL (SELECT qty FROM shop.public.limits), o.qty = ANY (SELECT qty FROM shop.public.limits),
  EXISTS (SELECT 1 FROM shop.public.refunds r WHERE r.order_id = o.id)
FROM shop.public.orders AS o;

-- Conditional expressions, casts and the functions with a grammar of their own.
SELECT
  CASE o.status WHEN 'new' THEN 1 ELSE 0 END, CASE WHEN o.qty > 10 THEN 'bulk' END,
  IFF(o.qty > 1, 'many', 'one'), NVL(o.note, ''), DECODE(o.status, 'new', 1, 0),
  CAST(o.qty AS VARCHAR), TRY_CAST(o.code AS INT), o.ts::DATE,
  COLLATE(o.code, 'en-ci'), o.code COLLATE 'en-ci' = 'abc',
  ILIKE(o.code, 'a%'), LIKE(o.code, 'A!_%', '!'),
  EXTRACT(YEAR FROM o.ts), DATEADD(day, -1, o.ts), INTERVAL '1 day, 3 hours',
  TRANSFORM(o.prices, p NUMBER -> p * 1.25), FILTER(o.prices, p -> p > 0),
  ROUND(EXPR => o.price, SCALE => 2), OBJECT_CONSTRUCT(*), [o.a, o.b], {'qty': o.qty},
  churn_model!PREDICT(INPUT_DATA => OBJECT_CONSTRUCT(*)), $1, :bind_name, ?
FROM shop.public.orders AS o;

-- Hierarchical queries: PRIOR names the parent row, CONNECT_BY_ROOT the root of the chain.
SELECT e.id, e.title, CONNECT_BY_ROOT e.title AS root_title,
       SYS_CONNECT_BY_PATH(e.title, ' > ') AS path, LEVEL
FROM shop.public.employees e
START WITH e.manager_id IS NULL
CONNECT BY PRIOR e.id = e.manager_id
ORDER BY path;

SELECT id FROM shop.public.parts
CONNECT BY NOCYCLE parent_id = PRIOR id START WITH parent_id IS NULL;

-- (+) after a column of a join written in WHERE keeps the other side's rows.
SELECT o.id, r.amount
FROM shop.public.orders o, shop.public.refunds r
WHERE o.id = r.order_id(+);
