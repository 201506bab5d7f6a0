-- Queries and their clauses in PostgreSQL.
SELECT DISTINCT ON (c.region) c.region, o.id, o.total::numeric(12, 2)
FROM shop.customers c
JOIN LATERAL (SELECT * FROM shop.orders o WHERE o.customer_id = c.id ORDER BY o.placed_at DESC LIMIT 1) o ON true
WHERE c.tags @> ARRAY['vip'] AND c.profile->>'country' = 'NL'
ORDER BY c.region, o.placed_at DESC
LIMIT 10 OFFSET 0
FOR UPDATE OF c SKIP LOCKED;

WITH RECURSIVE tree AS MATERIALIZED (
  SELECT id, parent_id FROM catalog.categories WHERE parent_id IS NULL
  UNION
  SELECT c.id, c.parent_id FROM catalog.categories c JOIN tree t ON c.parent_id = t.id
), moved AS (
  DELETE FROM catalog.stale RETURNING *
)
SELECT * FROM tree, moved;

SELECT g.n, count(*) FILTER (WHERE e.kind = 'click') AS clicks,
       string_agg(e.page, ',' ORDER BY e.at) AS path
FROM generate_series(1, 10) AS g(n)
LEFT JOIN ONLY web.events e ON e.bucket = g.n
GROUP BY ROLLUP (g.n)
WINDOW w AS (ORDER BY g.n);

SELECT * FROM ROWS FROM (unnest(ARRAY[1, 2]), generate_series(1, 2)) WITH ORDINALITY AS r(a, b, i);

TABLE shop.customers;

VALUES (1, 'a'), (2, 'b') ORDER BY 1;

SELECT FROM shop.customers;

EXPLAIN (ANALYZE, BUFFERS) SELECT * FROM shop.orders WHERE id = $1;

SELECT o.id
FROM shop.orders o
JOIN shop.tags t ON t.ids OPERATOR(pg_catalog.@>) ARRAY[o.id]
WHERE (o.note OPERATOR(pg_catalog.||) '!') <> '' AND OPERATOR(pg_catalog.-) o.total < 0;

SELECT is(count(*), 3::bigint, 'three orders') FROM shop.orders WHERE note IS NOT NULL;

SELECT like(o.note, 'x%'), o.note LIKE 'y%' FROM shop.orders o;

-- UPDATE is an unreserved keyword: a column name; FOR UPDATE still locks
SELECT a.update, update FROM shop.audit a WHERE a.update > 0 FOR UPDATE;

SELECT JSON_OBJECT('id': o.id, 'note' VALUE o.note ABSENT ON NULL WITH UNIQUE KEYS RETURNING jsonb),
       JSON_ARRAYAGG(o.total ORDER BY o.id RETURNING jsonb),
       JSON_ARRAY(o.id, o.doc FORMAT JSON NULL ON NULL)
FROM shop.orders o
WHERE o.doc IS JSON OBJECT WITH UNIQUE KEYS;

SELECT xmlelement(NAME item, xmlattributes(o.id AS id), o.note),
       xmlserialize(CONTENT o.doc AS text), xmlparse(DOCUMENT o.raw),
       xmlroot(o.doc, VERSION '1.0', STANDALONE YES), xmlpi(NAME php, 'echo 1'),
       xmlexists('//item' PASSING BY VALUE o.doc), o.name
FROM shop.orders o;

SELECT xt.*
FROM shop.feeds f,
     XMLTABLE('//item' PASSING BY REF f.body
              COLUMNS id int PATH '@id' NOT NULL, title text PATH 'title' DEFAULT 'untitled',
                      pos FOR ORDINALITY) AS xt;

-- Grouping sets, window frames, sampling, table functions, row locking and set operations.
SELECT a, b, sum(c) FROM t GROUP BY GROUPING SETS ((a, b), (a), ()), CUBE (a, b), ROLLUP (b);

SELECT a, GROUPING(a, b) FROM t GROUP BY DISTINCT ROLLUP (a, b), CUBE ((a, b), c);

SELECT sum(x) OVER (PARTITION BY a ORDER BY b GROUPS BETWEEN 1 PRECEDING AND CURRENT ROW EXCLUDE TIES), avg(x) OVER (ORDER BY b RANGE BETWEEN interval '1 day' PRECEDING AND UNBOUNDED FOLLOWING EXCLUDE CURRENT ROW), count(*) OVER (w ROWS UNBOUNDED PRECEDING EXCLUDE GROUP), first_value(x) OVER (ROWS 3 PRECEDING EXCLUDE NO OTHERS) FROM t WINDOW w AS (PARTITION BY a);

SELECT * FROM shop.orders TABLESAMPLE SYSTEM (10) REPEATABLE (42), shop.items AS i TABLESAMPLE BERNOULLI (5);

SELECT * FROM ROWS FROM (json_to_recordset(x) AS (a int, b text), generate_series(1, 3)) WITH ORDINALITY AS r;

SELECT * FROM generate_series(1, 5) WITH ORDINALITY AS g(n, ord), LATERAL unnest(ARRAY[1, 2]) u, LATERAL (SELECT 1) s;

SELECT * FROM t ORDER BY a FETCH FIRST 5 ROWS WITH TIES;

SELECT * FROM t OFFSET 10 ROWS FETCH NEXT ROW ONLY;

SELECT * FROM t FETCH FIRST ROWS ONLY;

SELECT * FROM a JOIN b ON a.id = b.id FOR NO KEY UPDATE OF a NOWAIT FOR SHARE OF b SKIP LOCKED FOR KEY SHARE;

SELECT ARRAY[1, 2], ARRAY[[1, 2], [3, 4]], ARRAY[]::int[], ARRAY(SELECT id FROM shop.orders), ROW(1, 'a'), ROW(), (1, 2), (x).field, (arr)[1], arr[1:2], arr[:2], arr[2:], (row(1,2)).*, (t.c).* FROM t;

SELECT * FROM a CROSS JOIN b, c LEFT JOIN d USING (x) RIGHT JOIN e ON true;

SELECT DISTINCT a FROM t UNION ALL (SELECT b FROM u) INTERSECT SELECT c FROM v EXCEPT ALL SELECT d FROM w ORDER BY 1 LIMIT ALL;

WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 10) SEARCH DEPTH FIRST BY n SET ordercol CYCLE n SET is_cycle USING path SELECT * FROM r;

WITH x AS NOT MATERIALIZED (SELECT 1) SELECT * FROM x;

SELECT * FROM t WHERE (a, b) IN ((1, 2), (3, 4)) AND (a, b) > (1, 2) AND ROW(a, b) IS NOT NULL;

SELECT * FROM t1 WHERE EXISTS (SELECT FROM t2 WHERE t2.a = t1.a);

SELECT xmlagg(x ORDER BY y), xmlforest(a, b AS c), xmlconcat(a, b), a IS DOCUMENT FROM t;

SELECT t.*::text, t::text, (SELECT 1)::int, ARRAY[1]::int[][], '{}'::int[3] FROM t;

SELECT count(*) FROM t AS x (a, b) WHERE x.a = ANY ('{1,2}');

SELECT * FROM shop.orders* o;

-- Subqueries, row comparisons, set-returning functions in FROM and other everyday queries.
SELECT * FROM shop.orders WHERE total > (SELECT avg(total) FROM shop.orders) AND id = ANY ($1::bigint[]);

SELECT o.* FROM shop.orders o WHERE (o.customer_id, o.placed_at) IN (SELECT customer_id, max(placed_at) FROM shop.orders GROUP BY 1);

SELECT count(*) AS n, sum(total) FILTER (WHERE status = 'paid') paid FROM shop.orders GROUP BY GROUPING SETS (status, ());

SELECT id, lag(total) OVER w, lead(total, 2, 0) OVER w FROM shop.orders WINDOW w AS (PARTITION BY customer_id ORDER BY placed_at ROWS BETWEEN CURRENT ROW AND 3 FOLLOWING);

SELECT * FROM shop.orders o, jsonb_to_recordset(o.items) AS x(sku text, qty int), unnest(o.tags, o.ids) AS u(tag, i);

SELECT * FROM shop.orders o LEFT JOIN LATERAL jsonb_array_elements(o.items) e ON true;

SELECT * FROM shop.orders WHERE placed_at BETWEEN now() - '1 week'::interval AND now();

SELECT DISTINCT ON (customer_id) * FROM shop.orders ORDER BY customer_id, placed_at DESC;

SELECT id::text || ':' || total::text AS label FROM shop.orders;

SELECT (SELECT max(id) FROM shop.orders) AS m, ARRAY(SELECT id FROM shop.items) AS items;

SELECT * FROM shop.orders ORDER BY total USING >, id;

SELECT x FROM generate_series('2024-01-01'::date, '2024-12-31', '1 month') x;

SELECT date_trunc('month', placed_at) AT TIME ZONE 'UTC' FROM shop.orders;

SELECT CAST(total AS numeric(10, 2)) FROM shop.orders;

SELECT E'\\x', U&'d\0061t\+000061' UESCAPE '\' FROM shop.orders;

SELECT 1 WHERE 'a' = ALL ('{a,a}'::text[]);

SELECT * FROM (SELECT 1) AS s, (VALUES (1)) v, LATERAL ROWS FROM (generate_series(1, 2)) r;

WITH RECURSIVE t(n) AS (VALUES (1) UNION ALL SELECT n + 1 FROM t WHERE n < 5) CYCLE n SET is_cycle USING path SELECT * FROM t;

-- Grouping by (), row fields and subscripts, time zones, collations, join aliases, casts to arrays.
SELECT 1 FROM public.t GROUP BY ();

SELECT * FROM public.t LIMIT $1 OFFSET $2;

SELECT (a).b.c, a[1][2], a[1:2][3] FROM public.t;

SELECT CURRENT_TIMESTAMP AT TIME ZONE 'UTC' AT TIME ZONE 'Europe/Amsterdam', INTERVAL '1 day' * 2, '2020-01-01'::date + 1;

SELECT x FROM public.t ORDER BY x COLLATE "C" DESC;

SELECT count(*) OVER (), string_agg(DISTINCT x, ','), array_agg(x) FILTER (WHERE x IS NOT NULL) OVER (PARTITION BY y) FROM public.t;

SELECT $$a$$ || $tag$b$tag$;

TRUNCATE ONLY public.t;

SELECT ALL a FROM public.t;

SELECT * FROM public.t NATURAL LEFT JOIN public.u;

SELECT * FROM public.t1 JOIN public.t2 USING (a) AS j WHERE j.a = 1;

SELECT * FROM ONLY (public.t);

INSERT INTO public.t (a) SELECT 1 ON CONFLICT DO NOTHING;

SELECT x FROM public.t WHERE x = ANY(ARRAY(SELECT y FROM public.u));

SELECT * FROM public.t WHERE a ~ '^x' AND b !~* 'y' AND c SIMILAR TO 'z' ESCAPE '#';

SELECT '1'::"char", x::regclass, 1::pg_catalog.int4, 'a'::public.e, '{1}'::int ARRAY, 'x'::varchar ARRAY[3] FROM public.t;

SELECT * FROM public.t WHERE (a, b) OVERLAPS (c, d);

ALTER TABLE public.t ALTER CONSTRAINT fk DEFERRABLE INITIALLY IMMEDIATE;

SELECT * FROM public.t t1 WHERE NOT EXISTS (TABLE public.u);

SELECT 1 UNION (VALUES (2)) ORDER BY 1;

SELECT * FROM (SELECT 1) AS s (a), LATERAL generate_series(1, s.a) AS g;

SELECT * FROM xmltable('/r' PASSING '<r/>' COLUMNS a int);
