-- Literals and identifiers in DuckDB.
SELECT 'it''s', E'line\nbreak', $$dollar$$, $tag$tagged$tag$, 42, 1_000_000, 0x1F, 0b101, 3.5, 1e-3,
       TRUE, NULL, DATE '2024-02-29', TIMESTAMP '2024-02-29 10:00:00', INTERVAL 3 DAY,
       [1, 2, 3], {'a': 1, 'b': 'x'}, '2024-02-29'::DATE, 7 // 2,
       "Mixed Case", "quote""inside", $1, ?
FROM "Shop"."Order Lines" AS l, shop.plain;

SELECT 1 /* outer /* nested */ still */ + 2;

SELECT MAP {'eu': 0.2, 'us': 0.07}, MAP {}, map(['k'], [1]), {'name': 'x', 'tags': ['a', 'b']}
FROM shop.regions;

SELECT o.tags[:-:2], o.tags[2:-:3], o.tags[:-1], o.tags[-2:] FROM shop.orders o;
