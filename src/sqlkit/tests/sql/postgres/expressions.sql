-- Expressions, operators and their precedence in PostgreSQL.
SELECT 2 + 3 * 4 ^ 2, -2 ^ 2, a IS DISTINCT FROM b, a IS NOT DISTINCT FROM b, a ISNULL, b NOTNULL,
       a BETWEEN SYMMETRIC 1 AND 2, a NOT BETWEEN 1 AND 2, a AT TIME ZONE 'UTC', a AT LOCAL,
       a COLLATE "C" < b, NOT a = b, a IS TRUE, a IS NOT UNKNOWN, @ -5, |/ 16, ||/ 27, ~ 5,
       'a' || 'b' || 1::text, (1 < 2) = true, a IN (1, 2) = false, a LIKE b = c
FROM calc.inputs;

SELECT a ~* 'x', a !~~ 'y', a <-> b, a && b, a -|- b, a # b, a ## b, a <@ b, a ?| b, a ?& b,
       a #>> '{a}', a @@ b, a @? '$.a', a OPERATOR(pg_catalog.+) b, OPERATOR(pg_catalog.~) c
FROM calc.inputs;

SELECT a LIKE b ESCAPE '!', a ILIKE ANY (ARRAY['x']), a NOT SIMILAR TO 'b', a = ANY (SELECT v FROM calc.allowed),
       a > ALL (ARRAY[1]), a < SOME (ARRAY[2]), a IS NORMALIZED, a IS NOT NFC NORMALIZED, normalize(a, NFKC),
       EXISTS (SELECT FROM calc.flags f WHERE f.a = i.a)
FROM calc.inputs i;

SELECT CASE WHEN a THEN 1 ELSE 2 END, CASE a WHEN 1 THEN 'x' END, COALESCE(a, b), NULLIF(a, b),
       GREATEST(a, b), LEAST(a, b), CAST(a AS int), a::text::int, int '1', interval '1' year,
       interval '2 hours' hour to minute, timestamp with time zone '2020-01-01',
       'x'::character varying(3), a::double precision, a::bit varying(3), a::time(3) with time zone
FROM calc.inputs;

SELECT ARRAY[1, 2], ARRAY[[1, 2], [3, 4]], ARRAY[]::int[], ARRAY(SELECT id FROM calc.ids), ROW(1, 'a'),
       ROW(), (1, 2), (x).field, (arr)[1], arr[1:2], arr[:2], arr[2:], (t.c).*, t.*::text, '{}'::int[3]
FROM calc.inputs t;

SELECT array_agg(x ORDER BY y DESC NULLS FIRST) FILTER (WHERE x > 0), percentile_cont(0.5) WITHIN GROUP (ORDER BY x),
       mode() WITHIN GROUP (ORDER BY x), count(DISTINCT x), f(VARIADIC ARRAY[1]), f(a => 1, b := 2),
       collation for (name), current_catalog, current_role, current_schema, session_user, system_user,
       current_time(3), localtimestamp(2)
FROM calc.inputs;

-- words PostgreSQL does not reserve are function names
SELECT replace(a, 'b', 'c'), format('%s', a), filter(a), over(a), json(a), value(a), year(a), zone(a),
       owner(a), options(a), content(a), names(a)
FROM calc.inputs;

SELECT JSON_EXISTS(doc, '$.a ? (@ > $x)' PASSING 1 AS x FALSE ON ERROR),
       JSON_QUERY(doc, '$.a' RETURNING jsonb WITH CONDITIONAL WRAPPER OMIT QUOTES ON SCALAR STRING EMPTY ARRAY ON EMPTY),
       JSON_VALUE(doc FORMAT JSON, '$.b' RETURNING int DEFAULT 0 ON EMPTY ERROR ON ERROR),
       doc IS JSON, doc IS NOT JSON ARRAY, doc IS JSON VALUE WITHOUT UNIQUE KEYS, JSON_OBJECTAGG(k VALUE v)
FROM docs.store;

SELECT jt.*
FROM docs.store d,
     JSON_TABLE(d.body, '$.items[*]' AS items PASSING 1 AS x
                COLUMNS (id FOR ORDINALITY,
                         name text PATH '$.name' DEFAULT 'n' ON EMPTY ERROR ON ERROR,
                         tags jsonb FORMAT JSON PATH '$.tags' WITH WRAPPER KEEP QUOTES,
                         has_x boolean EXISTS PATH '$.x',
                         NESTED PATH '$.sub[*]' COLUMNS (sub int PATH '$'))
                ERROR ON ERROR) AS jt;
