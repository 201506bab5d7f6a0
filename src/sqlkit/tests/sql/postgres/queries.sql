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
