-- DuckDB's friendly SQL: prefix aliases, FROM first, PIVOT and UNPIVOT, star modifiers, COLUMNS,
-- BY NAME, the joins and samples DuckDB adds, macros, and file names and table functions in FROM.
SELECT total: price * qty, name: upper(n) FROM shop.items;

FROM shop.items;

FROM shop.items SELECT name WHERE price > 1;

FROM shop.items i JOIN shop.cats c USING (cat_id) SELECT * EXCLUDE (cat_id);

INSERT OR REPLACE INTO shop.items VALUES (1, 'a');

INSERT OR IGNORE INTO shop.items SELECT * FROM shop.staging;

INSERT INTO shop.items BY NAME SELECT 1 AS id, 'a' AS name;

INSERT INTO shop.items BY POSITION VALUES (1, 'a');

INSERT INTO shop.items (id, name) VALUES (1, 'a') ON CONFLICT (id) DO UPDATE SET name = excluded.name RETURNING *;

PIVOT shop.sales ON year USING sum(amount) GROUP BY region;

PIVOT shop.sales ON year IN (2020, 2021) USING sum(amount) AS total, max(amount) AS best ORDER BY region LIMIT 10;

UNPIVOT shop.wide ON jan, feb, mar INTO NAME month VALUE amount;

UNPIVOT shop.wide ON COLUMNS(* EXCLUDE (id)) INTO NAME k VALUE v;

SELECT * FROM (PIVOT shop.sales ON year USING sum(amount));

WITH p AS (PIVOT shop.sales ON year USING sum(amount)) SELECT * FROM p;

PIVOT_WIDER shop.sales ON year USING sum(amount);

PIVOT_LONGER shop.wide ON jan, feb INTO NAME month VALUE amount;

SELECT * FROM shop.sales PIVOT (sum(amount) FOR year IN (2020, 2021) GROUP BY region);

SELECT * FROM shop.wide UNPIVOT INCLUDE NULLS (amount FOR month IN (jan, feb));

SELECT * EXCLUDE (a, b), * REPLACE (a + 1 AS a), * RENAME (a AS b), t.* EXCLUDE c FROM t;

SELECT COLUMNS('price_.*'), COLUMNS(c -> c LIKE 'x%'), COLUMNS(* EXCLUDE id), *COLUMNS('a.*'), max(COLUMNS(*)), COLUMNS(lambda c: c LIKE 'y%') FROM t;

SELECT a, sum(b) FROM t GROUP BY ALL ORDER BY ALL DESC;

SELECT * FROM a UNION BY NAME SELECT * FROM b UNION ALL BY NAME SELECT * FROM c;

SELECT * FROM a POSITIONAL JOIN b;

SELECT * FROM a ASOF JOIN b ON a.id = b.id AND a.ts >= b.ts;

SELECT * FROM a ASOF LEFT JOIN b USING (id, ts);

SELECT * FROM a SEMI JOIN b ON a.id = b.id ANTI JOIN c USING (id);

SELECT * FROM a LEFT SEMI JOIN b ON a.id = b.id;

SELECT * FROM shop.items USING SAMPLE 10%;

SELECT * FROM shop.items USING SAMPLE 10 PERCENT (bernoulli, 42);

SELECT * FROM shop.items TABLESAMPLE reservoir(50 ROWS) REPEATABLE (100);

SELECT * FROM shop.items USING SAMPLE reservoir(10%);

CREATE MACRO add(a, b) AS a + b;

CREATE OR REPLACE TEMP MACRO add_default(a, b := 5) AS a + b;

CREATE MACRO shop.recent(n) AS TABLE SELECT * FROM shop.items ORDER BY ts DESC LIMIT n;

CREATE FUNCTION twice(x) AS x * 2;

CREATE MACRO m(a INTEGER, b VARCHAR) AS a || b;

CREATE MACRO overloaded(a) AS a, (a, b) AS a + b;

DROP MACRO add;

DROP MACRO TABLE shop.recent;

SELECT * FROM read_csv('a.csv', header := true, columns := {'a': 'INT'}, delim = ',');

SELECT * FROM read_parquet(['a.parquet', 'b.parquet'], hive_partitioning = true);

SELECT * FROM 'data/*.parquet';

SELECT * FROM 'x.csv' AS x JOIN "y.parquet" y ON x.id = y.id;

SELECT a, row_number() OVER w AS rn FROM t WINDOW w AS (PARTITION BY b ORDER BY c) QUALIFY rn = 1;

SELECT count(*) FILTER (WHERE a > 1), count(*) FILTER (a > 2) FROM t;

SELECT #1, #2 FROM t ORDER BY #1;

SELECT x.* FROM (SELECT {'a': 1} AS s) t, unnest([1, 2]) AS x(v);

SELECT * FROM range(10) t(i), generate_series(1, 3);

SELECT * FROM t1 NATURAL JOIN t2 CROSS JOIN t3;

SELECT * FROM t LIMIT 10%;

SELECT * FROM t OFFSET 5 LIMIT 3;

SELECT DISTINCT ON (a) a, b FROM t ORDER BY a, b DESC NULLS LAST;

SELECT a FROM t ORDER BY a USING <;

WITH RECURSIVE r(n) USING KEY (n) AS (SELECT 1 UNION SELECT n + 1 FROM r WHERE n < 3) SELECT * FROM r;

WITH x AS MATERIALIZED (SELECT 1) SELECT * FROM x;

SELECT * FROM t1, LATERAL (SELECT t1.a + 1) s;

SELECT * FROM t AT (VERSION => 3);

FROM t SELECT a, b GROUP BY ALL HAVING count(*) > 1 QUALIFY row_number() OVER () = 1 ORDER BY ALL LIMIT 5;

-- Trailing commas, sampling forms, joins DuckDB adds, nested values and the operators on them.
SELECT a, b, FROM shop.items;

SELECT * FROM shop.items LIMIT 10 PERCENT;

SELECT count() FROM shop.items;

SELECT s.* FROM (SELECT {'a': 1, 'b': 2} AS s);

SELECT COLUMNS(*)::VARCHAR FROM shop.items;

SELECT 'x' IN ['a', 'x'], list_contains([1], 1), arr[-1], str[2:3], j->>'$.a', j->'a'->>0 FROM shop.items;

SELECT * FROM read_json('x.json', columns = {a: 'INT', b: 'VARCHAR'}, format = 'array');

SELECT * FROM glob('data/*.csv');

SELECT try(1 / 0), if(a > 1, 'x', 'y'), a::VARCHAR[], [1, 2]::INTEGER[2] FROM shop.v;

SELECT * FROM shop.v WHERE x BETWEEN 1 AND 2 QUALIFY x = 1;

SELECT x AS 'quoted alias', y AS "other" FROM shop.v;

WITH cte AS NOT MATERIALIZED (SELECT 1) SELECT * FROM cte;

SELECT * FROM shop.a ANTI JOIN shop.b USING (id);

SELECT * FROM shop.a, shop.b WHERE a.id = b.id;

SELECT * FROM shop.a JOIN shop.b USING (id) JOIN LATERAL (SELECT 1) c ON true;

SELECT list_aggregate([1, 2], 'sum'), array_length([1]), len('abc'), 'abc'.len() FROM shop.a;

SELECT a.* EXCLUDE (x), b.* REPLACE (1 AS y) FROM shop.a a, shop.b b;

SELECT * FROM shop.a UNION ALL BY NAME FROM shop.b;

SELECT x FROM (FROM shop.a) sub;

SELECT x FROM shop.a WHERE x IN (FROM shop.b SELECT y);

SELECT DISTINCT ON (x) x FROM shop.a;

SELECT * FROM shop.a GROUP BY CUBE (x, y);

SELECT * FROM shop.a GROUP BY GROUPING SETS ((x), ());

SELECT * FROM shop.a WINDOW w AS (ORDER BY x) ORDER BY x;

SELECT first(x ORDER BY y), arg_max(x, y), list(x) FILTER (x > 1), string_agg(x, ',' ORDER BY x) FROM shop.a;

SELECT x, sum(y) OVER (PARTITION BY x ORDER BY y ROWS BETWEEN 1 PRECEDING AND 1 FOLLOWING EXCLUDE CURRENT ROW) FROM shop.a;

SELECT * FROM shop.a SEMI JOIN shop.b ON (a.id = b.id);

SELECT * FROM shop.a NATURAL ASOF JOIN shop.b;

SELECT * FROM (VALUES (1, 2)) t(a, b) POSITIONAL JOIN shop.c;

SELECT * FROM range(1, 10, 2) r(i) CROSS JOIN unnest(['a', 'b']) u(s);

SELECT * FROM shop.a USING SAMPLE 5 ROWS;

SELECT * FROM shop.a TABLESAMPLE 10%;

SELECT * FROM shop.a USING SAMPLE 20% (system);

FROM shop.a USING SAMPLE 10;

SELECT x // 2, x % 2, x << 1, x >> 1, x & 1, x | 1, xor(x, 1), ~x, !x, x ^ 2, sqrt(x), @x FROM shop.a;

SELECT 'a' ~~ 'b', 'a' ~~~ 'b', 'a' !~~ 'b', 'a' SIMILAR TO 'b', 'a' ~ 'b', 'a' !~ 'b', 'a' ^@ 'b', 'a' <-> 'b' FROM shop.a;

-- Statements that return rows read as queries, FROM-first everywhere a query stands, table macros.
SELECT * FROM (SUMMARIZE shop.items);

FROM (DESCRIBE shop.items);

SELECT * FROM (SHOW TABLES);

CREATE TABLE shop.copy AS (FROM shop.items);

INSERT INTO shop.copy FROM shop.items;

COPY (FROM shop.items WHERE price > 1) TO 'x.csv';

EXPLAIN ANALYZE FROM shop.items;

SELECT x FROM shop.items GROUP BY ROLLUP (x);

SELECT * FROM shop.items ORDER BY x LIMIT 1 OFFSET 1;

CREATE MACRO shop.m2(x) AS TABLE FROM shop.items WHERE price > x;

SELECT * FROM shop.m2(3);

WITH x AS (FROM shop.items) FROM x;

SELECT a FROM shop.items UNION FROM shop.other;

DESCRIBE FROM shop.items;

SUMMARIZE FROM shop.items;

SELECT * FROM shop.items WHERE name LIKE ANY (['a%', 'b%']);

SELECT sum(x) AS total, total * 2 AS double FROM shop.items;

SELECT * FROM shop.items i(a, b);

CREATE VIEW shop.vw AS FROM shop.items;

-- Multi-column PIVOT and UNPIVOT, ASOF LEFT JOIN, table macros with named arguments, COLUMNS in
-- predicates and with renaming aliases, JSON paths and nested-value functions.
SELECT * FROM query('SELECT 1'), query_table('shop.t');

PIVOT shop.sales ON (region, year) USING sum(amount);

PIVOT shop.sales ON region || '_' || year USING sum(amount);

UNPIVOT shop.wide ON (jan_a, jan_b) AS jan, (feb_a, feb_b) AS feb INTO NAME month VALUE a, b;

SELECT * FROM shop.trades t ASOF LEFT JOIN shop.prices p ON t.sym = p.sym AND t.ts >= p.ts;

SELECT * FROM shop.t ORDER BY id LIMIT 10 OFFSET 5;

CREATE OR REPLACE MACRO shop.m3(a, b := 1) AS TABLE SELECT a + b AS c;

SELECT * FROM shop.m3(1, b := 2);

SELECT x->>'a' AS a, x->'$.b[0]' AS b, json_extract(x, '$.c'), x::JSON FROM shop.docs;

SELECT struct_insert({'a': 1}, b := 2), list_pack(1, 2), [1, 2] || [3], list_concat([1], [2]);

SELECT * FROM (SELECT 1 AS a) t1 NATURAL JOIN (SELECT 1 AS a) t2;

SELECT CAST(ts AS TIMESTAMP WITH TIME ZONE), ts::TIMESTAMPTZ, make_date(2024, 1, 1), strftime(ts, '%Y') FROM shop.t;

SELECT * FROM shop.t WHERE id IN (SELECT unnest([1, 2, 3]));

SELECT count(DISTINCT id) FILTER (WHERE id > 1) OVER (PARTITION BY ref) FROM shop.t;

SELECT histogram(id), approx_count_distinct(id), quantile_cont(id, [0.25, 0.5]) FROM shop.t;

SELECT * EXCLUDE (shop.t.id) FROM shop.t;

SELECT * FROM shop.t t WHERE COLUMNS(*) IS NOT NULL;

SELECT min(COLUMNS(* EXCLUDE (id))) FROM shop.t;

SELECT COLUMNS('(a|b)_(.*)') AS '\2_\1' FROM shop.t;
