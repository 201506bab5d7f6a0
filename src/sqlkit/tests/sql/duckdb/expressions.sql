-- DuckDB's expressions and operators: nested literals, slices, lambdas, list comprehensions,
-- casts to nested types and the operators DuckDB adds.
SELECT {'a': 1, 'b': [1, 2]}, [1, 2, 3], MAP {'k': 1}, MAP(['a'], [1]), {'x': {'y': 2}}.x.y, struct_pack(a := 1), [] FROM t;

SELECT l[1:3], l[1:3:2], l[:-1], l[:-:2], l[-1], 'abc'[2:], s['key'], s.key FROM t;

SELECT list_transform(l, x -> x * 2), list_filter(l, (x, i) -> x > i), list_reduce(l, lambda a, b: a + b), apply(l, lambda x: x + 1) FROM t;

SELECT [x * 2 FOR x IN l IF x > 1], [x FOR x IN [1, 2, 3]] FROM t;

SELECT * FROM t WHERE a NOT NULL AND b IS NOT NULL;

SELECT 'abc' ^@ 'a', [1, 2] @> [1], [1] <@ [1, 2], 7 // 2, 2 ** 3, 2 ^ 3, a && b, 'a' || 'b', l1 <-> l2, l1 <=> l2 FROM t;

SELECT x::INT[], x::STRUCT(a INT, b VARCHAR), x::MAP(VARCHAR, INT), x::UNION(a INT, b VARCHAR), x::INT[3], CAST(x AS DECIMAL(10, 2)[]), TRY_CAST(x AS INT) FROM t;

SELECT a IS DISTINCT FROM b, a SIMILAR TO 'b', a GLOB 'x*', a LIKE ANY (['a%']), a ILIKE 'b', a ~~ 'c', a !~~* 'd', a BETWEEN 1 AND 2 FROM t;

SELECT list_value(1, 2), list_sum([1, 2]), l.list_sum(), 'abc'.upper(), (1).add(2) FROM t;

SELECT unnest(s, recursive := true), unnest([[1], [2]], max_depth := 2) FROM t;

SELECT j->'a', j->>'$.b', j['c'] FROM t4;

SELECT date_trunc('day', ts), ts::DATE, INTERVAL 1 DAY, INTERVAL '1' MONTH, now() - INTERVAL (n) HOUR FROM t;

SELECT 1_000, 0x10, 0b11, 1e3, .5, 'a''b', E'x\n', $$raw$$, e'\t' FROM t;

SELECT * FROM t WHERE x IN [1, 2];

SELECT a FROM t WHERE a ILIKE '%x%' ESCAPE '\';

-- Nested values, typed literals and method chains with lambdas.
SELECT map_from_entries([('a', 1)]), ROW(1, 2), {'a': 1}::STRUCT(a INT), TIMESTAMPTZ '2020-01-01', TIMESTAMP_NS '2020-01-01', TIME '10:00' FROM shop.items;

SELECT l.list_transform(y -> y + 1).list_filter(y -> y > 2), s.upper().lower() FROM shop.items;
