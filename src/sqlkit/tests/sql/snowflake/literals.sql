-- Literals and identifiers in Snowflake.
SELECT 'it''s', 'it\'s', $$dollar 'quoted'$$, X'1F', 42, -3.5, 1.2e3, TRUE, NULL,
       '2024-02-29'::DATE, TO_TIMESTAMP('2024-02-29 10:00:00'), INTERVAL '2 hours',
       [1, 2, 3], {'a': 1}, PARSE_JSON('{"a": 1}'):a, $1, :bind_var, ?,
       "Mixed Case", "quote""inside", name$with$dollars,
       ARRAY_AGG(x) WITHIN GROUP (ORDER BY x)
FROM "SHOP"."PUBLIC"."Order Lines" AS l, IDENTIFIER('shop.public.orders') o;

SELECT 1 // slash comment
+ 2 -- dash comment
/* block */;
